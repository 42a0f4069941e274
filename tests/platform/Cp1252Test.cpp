// SPDX-License-Identifier: MIT
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <set>
#include <string>

namespace {

const std::set<int> Undefined = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

// The C library's code page table serves as an independent reference for the defined bytes.
std::string systemUtf8(unsigned char byte)
{
    iconv_t cd = ::iconv_open("UTF-8", "CP1252");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const auto result = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    ::iconv_close(cd);
    if (result == static_cast<std::size_t>(-1))
        return {};
    return std::string(out, sizeof out - outLeft);
}

TEST(Cp1252, DefinedBytesMatchTheSystemCodePage)
{
    if (systemUtf8('A') != "A")
        GTEST_SKIP() << "no CP1252 converter on this system";
    for (int byte = 0; byte < 256; ++byte) {
        if (Undefined.count(byte))
            continue;
        const std::string text(1, static_cast<char>(byte));
        EXPECT_EQ(platform::cp1252ToUtf8(text), systemUtf8(static_cast<unsigned char>(byte)))
            << "byte " << std::hex << byte;
    }
}

TEST(Cp1252, UndefinedBytesBecomeTheirC1Controls)
{
    for (int byte : Undefined) {
        const std::string utf8 = {'\xC2', static_cast<char>(byte)};
        EXPECT_EQ(platform::cp1252ToUtf8(std::string(1, static_cast<char>(byte))), utf8);
        EXPECT_EQ(platform::utf8ToCp1252(utf8), std::string(1, static_cast<char>(byte)));
    }
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    bool lossy = true;
    EXPECT_EQ(platform::utf8ToCp1252(platform::cp1252ToUtf8(all), &lossy), all);
    EXPECT_FALSE(lossy);
}

TEST(Cp1252, UnmappableOrMalformedBecomesQuestionMark)
{
    struct Case
    {
        const char* Utf8;
        const char* Expected;
    };
    const Case cases[] = {
        {"\xC4\x80", "?"},                    // U+0100, not in the code page
        {"\xC2\x80", "?"},                    // a C1 control the code page puts € on
        {"a\xF0\x9F\x98\200b", "a?b"},        // four-byte character is one '?'
        {"\x80", "?"},                        // stray continuation byte
        {"x\xE2\x82", "x?"},                  // cut short at the end
        {"\xE2\x82x", "?x"},                  // cut short before ASCII
        {"\xC0\xAF", "??"},                   // overlong '/'
        {"\xED\xA0\x80", "???"},              // UTF-16 surrogate
        {"\xF4\x90\x80\x80", "????"},         // beyond U+10FFFF
        {"\xE2\x82\xAC\xC5\xB8", "\x80\x9F"}, // € Ÿ still convert after the cases above
    };
    for (const auto& c : cases) {
        bool lossy = false;
        EXPECT_EQ(platform::utf8ToCp1252(c.Utf8, &lossy), c.Expected) << c.Utf8;
        EXPECT_EQ(lossy, std::string(c.Expected).find('?') != std::string::npos) << c.Utf8;
    }
}

} // namespace
