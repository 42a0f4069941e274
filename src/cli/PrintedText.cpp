// SPDX-License-Identifier: MIT
#include "cli/PrintedText.h"

#include "platform/FileSystem.h"

namespace cli {

std::string printedText(const platform::FileSystem& fileSystem, std::string_view cp1252Text)
{
    std::string text = fileSystem.shownText(cp1252Text).str();
    for (std::size_t open = text.find('"'); open != std::string::npos;) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos)
            break;
        if (close > open + 1 && text[open + 1] == '/') {
            const std::string spelled = platform::FileSystem::spelled(
                std::string_view(text).substr(open + 1, close - open - 1));
            text.replace(open + 1, close - open - 1, spelled);
        }
        open = text.find('"', close + 1);
    }
    return text;
}

} // namespace cli
