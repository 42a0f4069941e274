// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>

namespace staging {

/// Removes the work files (".carinstaller-<pid>-...") that a killed run left in a host folder.
/// Those of a process that is still running are spared: it may be writing them right now.
/// Returns how many were removed.
int removeStaleTemporaries(const std::filesystem::path& hostFolder);
/// The same in a folder already opened (by a walk from the game folder, for instance): the
/// files go by name in it, never through a link.
int removeStaleTemporariesAt(int folderFd);
/// Removes the work files in an opened folder whose process id the predicate picks: regular
/// files only, by name. Returns how many were removed.
int removeWorkFilesAt(int folderFd, const std::function<bool(long owner)>& whose);

} // namespace staging
