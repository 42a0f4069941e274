// SPDX-License-Identifier: MIT
#include "platform/Cp1252.h"

#include "platform/Utf8.h"

#include <array>
#include <cstdint>
#include <system_error>

namespace platform {

namespace {

// Code points of 0x80..0x9F; the five bytes the code page leaves undefined keep their C1 value.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

constexpr std::array<char16_t, 256> makeTable()
{
    std::array<char16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte)
        table[byte] = static_cast<char16_t>(byte);
    for (unsigned i = 0; i < HighControls.size(); ++i)
        table[0x80 + i] = HighControls[i];
    return table;
}

constexpr std::array<char16_t, 256> CodePoints = makeTable();

// The byte for a code point, or -1 when the code page has none.
int byteFor(char32_t cp)
{
    // Outside 0x80..0x9F the code page and Unicode agree up to 0xFF. Inside it the table decides:
    // U+20AC is entry 0 and so byte 0x80, while U+0081 finds itself and survives a round trip.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (unsigned i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == cp)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

} // namespace

std::string cp1252ToUtf8(std::string_view text)
{
    std::string out;
    // The extra quarter is just an estimate; text with many non-ASCII characters makes the string
    // grow further.
    out.reserve(text.size() + text.size() / 4);
    for (char c : text)
        appendUtf8(out, CodePoints[static_cast<unsigned char>(c)]);
    return out;
}

// Decodes strictly and looks each code point up with byteFor. lossy may be null; otherwise it is
// set on every call, to false too, and a '?' already in the text does not count as a loss.
std::string utf8ToCp1252(std::string_view text, bool* lossy)
{
    std::string out;
    out.reserve(text.size());
    bool lost = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // Each malformed stretch (the longest start of a valid sequence) becomes one '?'.
        int more = 0;
        // These bounds hold for the next continuation byte. Some leads narrow them to shut out
        // overlong forms (E0, F0), surrogates (ED) and values above U+10FFFF (F4).
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        char32_t cp = 0;
        // A lead that fits no branch, such as a stray continuation byte, C0 or F5, leaves more at
        // 0 and becomes a '?' by itself.
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            cp = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            cp = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        }
        ++i;
        bool complete = more > 0;
        for (int k = 0; k < more; ++k) {
            const auto next = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
            // The byte that breaks the sequence is not consumed, since it may start a character:
            // E2 82 41 gives "?A".
            if (i >= text.size() || next < low || next > high) {
                complete = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
            // Only the first continuation byte has narrowed bounds; later ones take the full
            // range.
            low = 0x80;
            high = 0xBF;
            ++i;
        }
        // A well-formed character that the code page lacks also ends as one '?'. E2 82 AC builds
        // 0x02, 0x82, then 0x20AC, which is byte 0x80.
        const int byte = complete ? byteFor(cp) : -1;
        if (byte < 0) {
            out += '?';
            lost = true;
        } else {
            out += static_cast<char>(byte);
        }
    }
    if (lossy)
        *lossy = lost;
    return out;
}

// The system's message is taken as UTF-8, and characters outside the code page turn into '?'
// without notice.
std::string errorText(int error)
{
    return utf8ToCp1252(std::generic_category().message(error));
}

} // namespace platform
