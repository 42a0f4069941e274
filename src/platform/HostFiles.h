// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// The folder of a host path ("/" for a file in the root).
std::string folderOf(const std::string& path);

/// Makes the names in a host folder durable; answers 0 or the errno.
int flushFolder(const std::string& folder);

/// Writes all of data; answers 0 or the errno.
int writeAll(int fd, std::string_view data);

/// Copies everything from one open file to another, from their current offsets: by the kernel
/// where it can (XFS and Btrfs then share the blocks), by reading and writing where it cannot.
/// Tells each step's bytes to `copied` when given. Answers 0 or the errno; readFailed tells
/// whether it was the reading that failed, not the writing.
int copyFileData(int in, int out, bool& readFailed,
                 const std::function<void(std::uint64_t)>& copied = {});

/// Copies a host file into a new file, which must not exist yet. Answers 0 or the errno.
int copyToNewFile(const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace platform
