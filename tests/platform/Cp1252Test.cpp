// SPDX-License-Identifier: MIT
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <set>
#include <string>

namespace {

// Checks the conversion between Windows-1252 and UTF-8 in both directions. Bytes that the code
// page defines are compared with what iconv gives; the five listed here have no character, so they
// are left out of that comparison and tested against the C1 controls of the same number. A round
// trip over all 256 bytes and a table of unmappable or malformed texts cover the way back and its
// lossy flag.
const std::set<int> Undefined = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

// The C library's code page table serves as an independent reference for the defined bytes.
std::string systemUtf8(unsigned char byte)
{
    iconv_t cd = ::iconv_open("UTF-8", "CP1252");
    // iconv_open reports failure as -1 cast to the handle type, not as null. The empty result
    // tells the caller that there is no converter.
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
    // Looked at only after the handle is closed, so that a failed conversion does not leak it.
    if (result == static_cast<std::size_t>(-1))
        return {};
    // iconv lowers outLeft by what it wrote, so the difference is the length: for byte 80, the
    // euro sign, 5 of 8 are left and the text has 3 bytes.
    return std::string(out, sizeof out - outLeft);
}

TEST(Cp1252, DefinedBytesMatchTheSystemCodePage)
{
    // Probes with a letter that any working converter maps to itself. Without this, a system
    // lacking the code page would fail on each byte instead of skipping.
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
        // For the code points 80 to BF the UTF-8 form is C2 followed by the same number, so 81
        // becomes C2 81.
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
    // Starts as true, so the check below passes only if the call clears the flag itself.
    bool lossy = true;
    EXPECT_EQ(platform::utf8ToCp1252(platform::cp1252ToUtf8(all), &lossy), all);
    EXPECT_FALSE(lossy);
}

struct Unmappable
{
    const char* name;
    const char* Utf8;
    const char* Expected;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const Unmappable& c, std::ostream* out)
{
    *out << c.name;
}

// A well-formed character that cannot be mapped gives one mark, and so does a sequence cut short;
// overlong forms, surrogates and values past the last code point give one for each byte. The octal
// \200 is byte 80: a hex escape would take the b behind it as another digit.
const Unmappable unmappables[] = {
    {"NotInTheCodePage", "\xC4\x80", "?"},
    {"TheC1ControlOfTheEuroSign", "\xC2\x80", "?"},
    {"FourByteCharacterIsOneMark", "a\xF0\x9F\x98\200b", "a?b"},
    {"StrayContinuationByte", "\x80", "?"},
    {"CutShortAtTheEnd", "x\xE2\x82", "x?"},
    {"CutShortBeforeAscii", "\xE2\x82x", "?x"},
    {"OverlongSlash", "\xC0\xAF", "??"},
    {"Utf16Surrogate", "\xED\xA0\x80", "???"},
    {"BeyondTheLastCharacter", "\xF4\x90\x80\x80", "????"},
    // € Ÿ: the characters of the code page beyond Latin-1 still convert.
    {"EuroAndYDiaeresis", "\xE2\x82\xAC\xC5\xB8", "\x80\x9F"},
};

class Unmappables : public ::testing::TestWithParam<Unmappable>
{
};

TEST_P(Unmappables, UnmappableOrMalformedBecomesQuestionMark)
{
    const Unmappable& c = GetParam();
    bool lossy = false;
    EXPECT_EQ(platform::utf8ToCp1252(c.Utf8, &lossy), c.Expected);
    // No input in the table contains a question mark of its own, so one in the expected text means
    // that something was replaced.
    EXPECT_EQ(lossy, std::string(c.Expected).find('?') != std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Texts, Unmappables, ::testing::ValuesIn(unmappables),
                         ::testing::PrintToStringParamName());

} // namespace
