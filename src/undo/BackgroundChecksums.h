// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace undo {

/// The checksums of many files, worked out on threads of their own while the caller goes on:
/// an installation hashes the old and the new content of every file it writes while it copies.
/// Each file is named in an opened folder and read as sha256OfFile reads it.
class BackgroundChecksums final
{
public:
    BackgroundChecksums() = default;
    ~BackgroundChecksums();
    BackgroundChecksums(const BackgroundChecksums&) = delete;
    BackgroundChecksums& operator=(const BackgroundChecksums&) = delete;

    /// Adds the file `name` of the opened folder `folderFd` before start(); the caller keeps
    /// the folder open until wait() returns. `shown` names the file in messages. Answers its
    /// place in the results.
    std::size_t add(int folderFd, std::string name, std::string shown);
    void start();
    /// Waits for every checksum: in the order added, NoFile for a file that has gone. Throws
    /// platform::InOutError for a file that could not be read.
    std::vector<std::string> wait();

private:
    struct File
    {
        int FolderFd;
        std::string Name;
        std::string Shown;
    };

    void work();
    void join();

    std::vector<File> m_files;
    std::vector<std::string> m_sums;
    std::vector<std::string> m_errors;
    std::atomic<std::size_t> m_next{0};
    std::vector<std::thread> m_threads;
};

} // namespace undo
