// SPDX-License-Identifier: MIT
#include "package/AddonColorIni.h"

#include "package/TextFile.h"
#include "platform/Cp1252.h"

namespace package {

namespace {

constexpr std::size_t QuestionCount = 4;
constexpr std::string_view LineSeparator = "\xE2\x80\xA8"; // U+2028 in UTF-8

// The first four lines of UTF-8 text; nothing after them is looked at.
std::vector<std::string_view> firstLines(std::string_view text)
{
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);

    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    // Stops after the fourth line, so the rest of a long file is not scanned.
    while (i < text.size() && lines.size() < QuestionCount) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            ++i;
            // CR LF is one line end; without this step the LF would add an empty line and move the
            // later questions down.
            if (c == '\r' && i < text.size() && text[i] == '\n')
                ++i;
            start = i;
        } else if (text.substr(i, LineSeparator.size()) == LineSeparator) {
            lines.push_back(text.substr(start, i - start));
            i += LineSeparator.size();
            start = i;
        } else {
            ++i;
        }
    }
    // Takes a last line that has no line end. A text that ends with a line end adds no empty line
    // here.
    if (lines.size() < QuestionCount && start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

AddonColorQuestion splitQuestion(const std::string& line)
{
    const auto comma = line.find(',');
    if (comma == std::string::npos)
        return {};
    // The character after the comma is dropped whatever it is (in practice a blank).
    const std::size_t targetStart = comma + 2;
    // In "Roof?, roof.bmp" the comma is at 5 and the target starts at 7. The test keeps substr
    // from throwing when the comma is among the last characters.
    return {line.substr(0, comma),
            targetStart < line.size() ? line.substr(targetStart) : std::string()};
}

} // namespace

std::vector<AddonColorQuestion> parseAddonColorIni(std::string_view bytes)
{
    // The lines are views into this string, so it must live until the loop ends.
    const std::string text = textFileToUtf8(bytes);
    std::vector<AddonColorQuestion> questions;
    // Splitting comes before the conversion, because Windows-1252 has no U+2028 to split at.
    for (const std::string_view line : firstLines(text))
        questions.push_back(splitQuestion(platform::utf8ToCp1252(line)));
    return questions;
}

} // namespace package
