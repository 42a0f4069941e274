// SPDX-License-Identifier: MIT
#pragma once

#include "install/WrittenFile.h"

#include <string>
#include <vector>

namespace install {

/// What a committed run leaves for the bookkeeping.
struct InstallResult
{
    /// The texture names of the run, one per setup.ini texture line, empty lines included.
    std::vector<std::string> TextureList;
    /// Every file written, in the order of the run.
    std::vector<WrittenFile> Written;
};

} // namespace install
