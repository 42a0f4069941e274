// SPDX-License-Identifier: MIT
#include "package/AddonColorIni.h"

#include "package/TextFile.h"
#include "platform/Cp1252.h"
#include "platform/TextLines.h"

namespace package {

namespace {

constexpr std::size_t QuestionCount = 4;
constexpr std::string_view LineSeparator = "\xE2\x80\xA8"; // U+2028 in UTF-8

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
    const std::string text = textFileToUtf8(bytes);
    std::vector<AddonColorQuestion> questions;
    // The first four lines of UTF-8 text; nothing after them is looked at.
    for (const std::string_view line : platform::textLineViews(text, QuestionCount, LineSeparator))
        questions.push_back(splitQuestion(platform::utf8ToCp1252(line)));
    return questions;
}

std::size_t addonColorLineCount(std::string_view bytes)
{
    return platform::textLineViews(textFileToUtf8(bytes), SIZE_MAX, LineSeparator).size();
}

} // namespace package
