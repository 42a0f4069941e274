// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace undo {

/// The SHA-256 of a file's content as 64 lower-case hex digits, or nothing when no file is
/// there. Throws platform::InOutError when the file exists but cannot be read.
std::optional<std::string> sha256OfFile(const std::filesystem::path& file);

/// The SHA-256 of what an open file holds from its offset on, read through the buffer (it is
/// sized when empty); answers 0 and the sum, or the errno of a read that failed.
int sha256OfDescriptor(int fd, std::string& buffer, std::string& sum);

/// The SHA-256 of bytes in memory, in the same form.
std::string sha256Of(std::string_view bytes);

} // namespace undo
