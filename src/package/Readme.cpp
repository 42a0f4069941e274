// SPDX-License-Identifier: MIT
#include "package/Readme.h"

#include "package/IniProfile.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"

namespace package {

std::vector<std::string> readmeLines(const IniProfile& readme, std::string_view language)
{
    std::vector<std::string> lines;
    for (int n = 1; n <= ReadmeLineCount; ++n) {
        std::string line = readme.value(language, std::to_string(n));
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> readReadme(const platform::FileSystem& fileSystem, std::string_view path,
                                    std::string_view language)
{
    std::string bytes;
    try {
        bytes = fileSystem.readFile(path);
    } catch (const platform::InOutError&) {
        // The viewer then stays empty; the readme is no reason to stop the wizard.
        return {};
    }
    return readmeLines(IniProfile(bytes), language);
}

} // namespace package
