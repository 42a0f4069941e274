// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace launchers {

/// What became of reading a launcher's file.
enum class ReadOutcome
{
    Read,
    Missing,
    /// Not a regular file (a FIFO, a device), far larger than any launcher writes, or not
    /// readable.
    Unreadable
};

/// Reads a launcher's own file whole, without blocking on a FIFO or a device under its name.
ReadOutcome readLauncherFile(const std::filesystem::path& file, std::string& content);

/// The same for a file of an opened folder (a descriptor), without walking the folder's path
/// again for each of many files.
ReadOutcome readLauncherFileAt(int folder, const char* name, std::string& content);

} // namespace launchers
