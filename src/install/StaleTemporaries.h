// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace install {

/// Removes the work files (".carinstaller-<pid>-...") that a killed run left in a host folder.
/// Those of a process that is still running are spared: it may be writing them right now.
/// Returns how many were removed.
int removeStaleTemporaries(const std::filesystem::path& hostFolder);

} // namespace install
