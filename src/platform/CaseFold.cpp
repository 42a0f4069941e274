// SPDX-License-Identifier: MIT
#include "platform/CaseFold.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

// Starts from the identity, so a byte without an upper-case partner folds to itself, then
// overwrites the lower-case letters.
constexpr std::array<unsigned char, 256> makeUpper()
{
    std::array<unsigned char, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte)
        table[byte] = static_cast<unsigned char>(byte);
    for (unsigned byte = 'a'; byte <= 'z'; ++byte)
        table[byte] = static_cast<unsigned char>(byte - 0x20);
    // 0xF7 is the division sign; minus 0x20 it would fold to the multiplication sign 0xD7. 0xFF
    // stays out of the range because its capital is at 0x9F, not 0xDF.
    for (unsigned byte = 0xE0; byte <= 0xFE; ++byte) {
        if (byte != 0xF7)
            table[byte] = static_cast<unsigned char>(byte - 0x20);
    }
    table[0x9A] = 0x8A;
    table[0x9C] = 0x8C;
    table[0x9E] = 0x8E;
    table[0xFF] = 0x9F;
    return table;
}

constexpr std::array<unsigned char, 256> Upper = makeUpper();

} // namespace

unsigned char upperCp1252(unsigned char byte)
{
    return Upper[byte];
}

std::string foldCp1252(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        c = static_cast<char>(Upper[static_cast<unsigned char>(c)]);
    return folded;
}

// Compares folded bytes, then lengths, then raw bytes: "AB" comes before "abc", and "ABC" before
// "abc" as 0x41 < 0x61. Identical texts give false both ways, as a sort or an ordered container
// requires.
bool lessCp1252NoCase(std::string_view a, std::string_view b)
{
    const auto byteAt = [](std::string_view s, std::size_t i) {
        return static_cast<unsigned char>(s[i]);
    };
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = Upper[byteAt(a, i)];
        const unsigned char y = Upper[byteAt(b, i)];
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // The lengths are equal here, so common spans both texts.
    for (std::size_t i = 0; i < common; ++i) {
        if (byteAt(a, i) != byteAt(b, i))
            return byteAt(a, i) < byteAt(b, i);
    }
    return false;
}

} // namespace platform
