// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace undo {

/// The checksums of files in opened folders, read on several threads at once: an undo reads
/// every file the quick check cannot pass. Each file is opened as a regular file that never
/// makes the reader wait (a named pipe put there meanwhile is not one).
class ReadChecksums final
{
public:
    /// Adds the file `name` of the opened folder `folderFd` (kept open by the caller until
    /// run() returns); answers its place in the results.
    std::size_t add(int folderFd, std::string name, std::string shownName);

    /// Reads every file added; per file its SHA-256, NoFile when it has gone, or "not a file"
    /// when something else is there now. Throws platform::InOutError naming the first file,
    /// in the order added, that could not be read.
    std::vector<std::string> run() const;

private:
    struct File
    {
        int FolderFd;
        std::string Name;
        std::string Shown;
    };
    std::vector<File> m_files;
};

/// How many threads read this many files at once: one per file, as many as the machine has
/// cores, and 8 at most.
std::size_t readingThreads(std::size_t files);

/// What ReadChecksums gives, and an undo takes, for an entry that is not a regular file.
inline constexpr std::string_view NotAFile = "not a file";

} // namespace undo
