// SPDX-License-Identifier: MIT
#include "package/TextFile.h"

#include "platform/Cp1252.h"
#include "platform/Utf8.h"

namespace package {

namespace {

constexpr std::string_view Utf16LeMark = "\xFF\xFE";
constexpr std::string_view Utf16BeMark = "\xFE\xFF";
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr char32_t Replacement = 0xFFFD;

// Decodes two bytes at a time and joins surrogate pairs before writing UTF-8. D83D DE00 gives
// 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    // Whole code units only: a last odd byte has no partner and is not read.
    const std::size_t units = bytes.size() / 2;
    const auto unit = [&](std::size_t i) -> char16_t {
        // Through unsigned char, because a signed char of 0x80 or more would spread its sign bits
        // over the other half of the unit.
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };

    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t u = unit(i);
        char32_t cp = u;
        if (u >= 0xD800 && u <= 0xDBFF) {
            // Zero stands in for the unit after the last one. It lies outside the low surrogates,
            // so a high surrogate at the end counts as unpaired.
            const char16_t next = i + 1 < units ? unit(i + 1) : char16_t{0};
            if (next >= 0xDC00 && next <= 0xDFFF) {
                cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (next - 0xDC00);
                ++i;
            } else {
                // The next unit is not consumed here: D83D 0041 becomes U+FFFD followed by "A".
                cp = Replacement;
            }
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            cp = Replacement;
        }
        platform::appendUtf8(out, cp);
    }
    return out;
}

} // namespace

std::string textFileToUtf8(std::string_view bytes)
{
    // The three marks differ in their first byte, so the order of these tests does not matter.
    if (bytes.starts_with(Utf16LeMark))
        return utf16ToUtf8(bytes.substr(Utf16LeMark.size()), false);
    if (bytes.starts_with(Utf16BeMark))
        return utf16ToUtf8(bytes.substr(Utf16BeMark.size()), true);
    if (bytes.starts_with(Utf8Mark))
        return std::string(bytes.substr(Utf8Mark.size()));
    return platform::cp1252ToUtf8(bytes);
}

std::string textFileToCp1252(std::string_view bytes)
{
    // Marked text goes through UTF-8 as the common form; unmarked bytes are in the code page
    // already.
    if (bytes.starts_with(Utf16LeMark) || bytes.starts_with(Utf16BeMark) ||
        bytes.starts_with(Utf8Mark))
        return platform::utf8ToCp1252(textFileToUtf8(bytes));
    return std::string(bytes);
}

} // namespace package
