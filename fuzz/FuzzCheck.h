// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzcheck {

// A property that does not hold is a finding like a crash: libFuzzer saves the input that broke it.
inline void require(bool holds, std::string_view what)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline std::string_view bytesOf(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Whether part lies inside whole, in order: true when every byte of part can be matched to a byte
// of whole with a later position than the one before. A reader that returns pieces of its input
// passes; one that makes up text does not.
inline bool isSubsequence(std::string_view part, std::string_view whole)
{
    std::size_t at = 0;
    for (const char c : part) {
        at = whole.find(c, at);
        if (at == std::string_view::npos)
            return false;
        ++at;
    }
    return true;
}

// UTF-16 of well-formed UTF-8 whose characters lie in the Basic Multilingual Plane, as
// Windows-1252 text converted to UTF-8 always is; with the byte-order mark when asked.
inline std::string utf16Of(std::string_view utf8, bool bigEndian, bool withMark)
{
    std::string out;
    if (withMark)
        out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const auto cont = [&](std::size_t k) {
            return static_cast<unsigned>(static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        };
        unsigned unit = lead;
        if (lead >= 0xE0) {
            unit = ((lead & 0x0Fu) << 12) | (cont(1) << 6) | cont(2);
            i += 3;
        } else if (lead >= 0xC0) {
            unit = ((lead & 0x1Fu) << 6) | cont(1);
            i += 2;
        } else {
            i += 1;
        }
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

} // namespace fuzzcheck
