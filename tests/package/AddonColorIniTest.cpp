// SPDX-License-Identifier: MIT
#include "package/AddonColorIni.h"

#include "TableRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using package::parseAddonColorIni;

using Questions = std::vector<std::pair<std::string, std::string>>;

// Turns the parsed questions into pairs of strings, which googletest can compare and print as one
// list; the order and the empty entries stay as the parser gave them.
Questions parse(std::string_view bytes)
{
    Questions questions;
    for (const auto& q : parseAddonColorIni(bytes))
        questions.emplace_back(q.question, q.target);
    return questions;
}

// UTF-16 of an ASCII-or-Latin-1 text (every character below U+0100), after its mark.
std::string utf16(std::string_view latin1, bool bigEndian)
{
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : latin1) {
        // Every character is below U+0100, so its high byte is zero and goes before it in
        // big-endian order and after it in little-endian: 'a' becomes 00 61 or 61 00.
        if (bigEndian)
            out += '\0';
        out += c;
        if (!bigEndian)
            out += '\0';
    }
    return out;
}

struct EncodedFile
{
    const char* name;
    // A std::string, because the UTF-16 texts hold NUL bytes, which would end a C string.
    std::string bytes;

    friend void PrintTo(const EncodedFile& file, std::ostream* out)
    {
        *out << testsupport::caseName(file.name);
    }
};

class AddonColorIniEncodings : public ::testing::TestWithParam<EncodedFile>
{
};

// Gives the same two lines in four encodings. The Windows-1252 text also feeds utf16(), which
// works because \xE4 and \xFC have the same numbers in Unicode.
std::vector<EncodedFile> encodedFiles()
{
    const std::string cp1252 = "Farbe des D\xE4"
                               "chs?, roof.bmp\r\nSitzbez\xFCg?, seats.bmp\r\n";
    const std::string utf8 = "\xEF\xBB\xBF"
                             "Farbe des D\xC3\xA4"
                             "chs?, roof.bmp\r\nSitzbez\xC3\xBCg?, seats.bmp\r\n";
    return {
        {"Windows-1252", cp1252},
        {"UTF-8 with mark", utf8},
        {"UTF-16 LE", utf16(cp1252, false)},
        {"UTF-16 BE", utf16(cp1252, true)},
    };
}

TEST_P(AddonColorIniEncodings, SameQuestionsInEveryEncoding)
{
    // The questions come out in Windows-1252 whatever was read, so the UTF-8 pair C3 A4 must come
    // back as the one byte E4.
    const Questions expected = {{"Farbe des D\xE4"
                                 "chs?",
                                 "roof.bmp"},
                                {"Sitzbez\xFCg?", "seats.bmp"}};
    EXPECT_EQ(parse(GetParam().bytes), expected);
}

INSTANTIATE_TEST_SUITE_P(, AddonColorIniEncodings, ::testing::ValuesIn(encodedFiles()),
                         ::testing::PrintToStringParamName());

struct ParsedFile
{
    const char* name;
    std::string bytes;
    // One entry for each line that is read, with two empty strings for a line without a comma, so
    // that the questions after it keep their place.
    Questions expected;

    friend void PrintTo(const ParsedFile& file, std::ostream* out)
    {
        *out << testsupport::caseName(file.name);
    }
};

class AddonColorIniFile : public ::testing::TestWithParam<ParsedFile>
{
};

TEST_P(AddonColorIniFile, GivesItsQuestions)
{
    EXPECT_EQ(parse(GetParam().bytes), GetParam().expected);
}

// The package check counts the lines that the questions are read from.
TEST_P(AddonColorIniFile, CountsTheLinesTheQuestionsAreReadFrom)
{
    // The expected list holds the empty entries too, so its size is the number of lines read. At
    // most four lines are read, hence the cap: five lines give min(5, 4) = 4.
    EXPECT_EQ(std::min<std::size_t>(package::addonColorLineCount(GetParam().bytes), 4),
              GetParam().expected.size());
}

// The s after a literal keeps its NUL bytes; without it the text would end at the first one. A
// literal is also broken between \0 and a digit, because \01 would be one octal escape. In "a,
// 1\r\rb, 2\r\nc, 3" the second \r ends an empty line, while \r\n is one line end. Only the first
// comma splits: "Seats?,, seats, blue.bmp" loses its second comma as the dropped character and
// keeps the third.
INSTANTIATE_TEST_SUITE_P(
    LinesAndSplit, AddonColorIniFile,
    ::testing::ValuesIn(std::vector<ParsedFile>{
        {"five lines: only four count",
         "a, 1\nb, 2\nc, 3\nd, 4\ne, 5\n",
         {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}},
        {"every line end; empty lines keep their place",
         "a, 1\r\rb, 2\r\nc, 3",
         {{"a", "1"}, {"", ""}, {"b", "2"}, {"c", "3"}}},
        {"U+2028 ends a line in UTF-8",
         "\xEF\xBB\xBF"
         "a, 1\xE2\x80\xA8"
         "b, 2",
         {{"a", "1"}, {"b", "2"}}},
        {"U+2028 ends a line in UTF-16",
         "\xFF\xFE"
         "a\0,\0 \0"
         "1\0\x28\x20"
         "b\0,\0 \0"
         "2\0"s,
         {{"a", "1"}, {"b", "2"}}},
        {"a NUL ends the text", "a, 1\nb, 2\0\nc, 3\n"s, {{"a", "1"}, {"b", "2"}}},
        {"the character after the comma is dropped whatever it is",
         "Roof?,Xroof.bmp\nSeats?,, seats, blue.bmp\n",
         {{"Roof?", "roof.bmp"}, {"Seats?", " seats, blue.bmp"}}},
        {"no comma: no question", "Roof? roof.bmp\n", {{"", ""}}},
        {"nothing after the comma", "Roof?,\nSeats?, \n", {{"Roof?", ""}, {"Seats?", ""}}},
        {"characters outside Windows-1252 become '?'",
         "\xEF\xBB\xBF\xC4\x8C"
         "ervena?, st\xC5\x99"
         "echa.bmp\n",
         {{"?ervena?", "st?echa.bmp"}}},
        {"empty file", "", {}},
    }),
    ::testing::PrintToStringParamName());

// Broken UTF-16 must neither crash nor read past the end of the file.
INSTANTIATE_TEST_SUITE_P(
    BrokenUtf16, AddonColorIniFile,
    ::testing::ValuesIn(std::vector<ParsedFile>{
        {"unpaired high surrogate",
         "\xFF\xFE"
         "a\0\x00\xD8,\0 \0"
         "b\0"s,
         {{"a?", "b"}}},
        {"unpaired low surrogate at the end",
         "\xFF\xFE"
         "a\0,\0 \0"
         "b\0\x00\xDC"s,
         {{"a", "b?"}}},
        {"high surrogate as the last unit", "\xFE\xFF\0a\0,\0 \xD8\x3D"s, {{"a", "?"}}},
        {"surrogate pair outside Windows-1252",
         "\xFF\xFE"
         "a\0,\0 \0\x3D\xD8\x00\xDE"s,
         {{"a", "?"}}},
        {"odd byte count",
         "\xFF\xFE"
         "a\0,\0 \0"
         "b\0"
         "c"s,
         {{"a", "b"}}},
        {"mark only, one byte after it", "\xFE\xFF\x41"s, {}},
    }),
    ::testing::PrintToStringParamName());

} // namespace
