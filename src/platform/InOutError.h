// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

/// The run-time input/output error: a folder that cannot be created, a file that cannot be
/// read or written. Its text names the path and the system's reason; the window layer shows
/// it in the default error box.
class InOutError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
