// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace app {

/// Hands an address (for example "mailto:...") to the desktop's default program.
/// Texts are Windows-1252. The outcome is not reported: the wizard ignores it.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual void open(const std::string& address) = 0;
};

} // namespace app
