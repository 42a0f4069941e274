// SPDX-License-Identifier: MIT
#include "platform/TextLines.h"

namespace platform {

std::vector<std::string> splitTextLines(std::string_view text)
{
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);

    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        ++i;
        // CR LF is one line end, so its LF is skipped as well; otherwise "a\r\nb" would give an
        // empty line between "a" and "b".
        if (c == '\r' && i < text.size() && text[i] == '\n')
            ++i;
        start = i;
    }
    // After a closing line end start equals the text's size, so "a\n" gives one line, while
    // "a\n\nb" keeps its empty middle line.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string joinTextLines(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace platform
