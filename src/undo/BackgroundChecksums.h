// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace undo {

/// The checksums of many files, worked out on threads of their own while the caller goes on:
/// an installation hashes the old and the new content of every file it writes while it copies.
class BackgroundChecksums final
{
public:
    BackgroundChecksums() = default;
    ~BackgroundChecksums();
    BackgroundChecksums(const BackgroundChecksums&) = delete;
    BackgroundChecksums& operator=(const BackgroundChecksums&) = delete;

    /// Adds a file before start(); answers its place in the results.
    std::size_t add(std::filesystem::path file);
    void start();
    /// Waits for every checksum: in the order added, NoFile for a file that has gone. Throws
    /// platform::InOutError for a file that could not be read.
    std::vector<std::string> wait();

private:
    void work();
    void join();

    std::vector<std::filesystem::path> m_files;
    std::vector<std::string> m_sums;
    std::vector<std::string> m_errors;
    std::atomic<std::size_t> m_next{0};
    std::vector<std::thread> m_threads;
};

} // namespace undo
