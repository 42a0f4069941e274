// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileSystem;
}

namespace package {

class IniProfile;

/// Highest line number of a readme section.
inline constexpr int ReadmeLineCount = 100;

/// The lines of a readme section: the values of keys "1" to "100" in number order, empty
/// values left out.
std::vector<std::string> readmeLines(const IniProfile& readme, std::string_view language);

/// readmeLines of the file at path. A file that cannot be read gives no lines.
std::vector<std::string> readReadme(const platform::FileSystem& fileSystem, std::string_view path,
                                    std::string_view language);

} // namespace package
