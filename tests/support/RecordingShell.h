// SPDX-License-Identifier: MIT
#pragma once

#include "app/Shell.h"

#include <string>
#include <vector>

namespace testsupport {

/// Records the addresses handed to the desktop.
class RecordingShell final : public app::Shell
{
public:
    void open(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

} // namespace testsupport
