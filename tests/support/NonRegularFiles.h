// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace testsupport {

/// Puts a named pipe in place of whatever is at the path; false when it cannot.
bool makeNamedPipe(const std::filesystem::path& path);
/// Puts a bound Unix socket (left without a listener) in place of whatever is at the path;
/// false when it cannot (a path too long for a socket's address included).
bool makeSocket(const std::filesystem::path& path);

} // namespace testsupport
