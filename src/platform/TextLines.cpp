// SPDX-License-Identifier: MIT
#include "platform/TextLines.h"

namespace platform {

// Cuts text into lines at CR, LF or CR LF, and joins lines back with CR LF. The cutting works on
// views into the caller's text; splitTextLines copies them into strings that outlive it.
std::vector<std::string> splitTextLines(std::string_view text)
{
    const std::vector<std::string_view> views = textLineViews(text);
    return {views.begin(), views.end()};
}

std::vector<std::string_view> textLineViews(std::string_view text, std::size_t most,
                                            std::string_view alsoEnds)
{
    // Whatever follows the first NUL is dropped.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);

    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size() && lines.size() < most) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            ++i;
            // CR LF is one line end, so "a\r\n\r\nb" gives "a", "" and "b".
            if (c == '\r' && i < text.size() && text[i] == '\n')
                ++i;
            start = i;
        } else if (!alsoEnds.empty() && text.substr(i, alsoEnds.size()) == alsoEnds) {
            lines.push_back(text.substr(start, i - start));
            i += alsoEnds.size();
            start = i;
        } else {
            ++i;
        }
    }
    // An unended last line counts, but "a\n" gives just "a", with no empty line after it.
    if (lines.size() < most && start < text.size())
        lines.push_back(text.substr(start));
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
        // The last line is ended too; no lines give an empty text.
        text += "\r\n";
    }
    return text;
}

} // namespace platform
