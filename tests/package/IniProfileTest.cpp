// SPDX-License-Identifier: MIT
#include "package/IniProfile.h"

#include "TableRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using package::IniProfile;

// Runs IniProfile over a table of small profile texts, each row standing for one reading rule. A
// Rule carries the raw bytes of a file and the Lookups to make in it; profileRules() builds the
// rows, and the one parameterised test parses each file and compares the value found with the
// expected bytes. An expected empty string covers both an empty value and a section or key that is
// not there, since value() answers the same for both.
struct Lookup
{
    std::string section;
    std::string key;
    std::string expected;
};

struct Rule
{
    const char* rule;
    std::string file;
    std::vector<Lookup> lookups;

    // PrintToStringParamName builds the test's name from what this prints, and googletest wants
    // those names unique within the suite, so two rows must not print the same text.
    friend void PrintTo(const Rule& rule, std::ostream* out)
    {
        *out << testsupport::caseName(rule.rule);
    }
};

// Each name is a whole header line, brackets and stray blanks included. Under each goes the key 1
// with the value x, so a lookup that returns x proves under which name the header was read: "[A]B]
// x" has to answer to "A]B".
std::string sections(std::initializer_list<std::string_view> names)
{
    std::string file;
    for (const auto name : names) {
        file += name;
        file += "\r\n1=x\r\n";
    }
    return file;
}

std::vector<Rule> profileRules()
{
    // Longer than the limit of 2047, so the row that uses it sees the value cut to MaxValueLength.
    const std::string longValue(3000, 'A');
    // Rows with NUL bytes need the s suffix, as a plain literal would end at the first NUL. An
    // octal escape takes at most three digits, so "\0001" is a NUL followed by the digit 1. In the
    // UTF-8 row the euro sign becomes byte 80, while the last letter, which Windows-1252 lacks,
    // becomes a question mark.
    return {
        {"CR LF line ends",
         "[deutsch]\r\n1=a\r\n2=b\r\n",
         {{"deutsch", "1", "a"}, {"deutsch", "2", "b"}}},
        {"CR line ends", "[deutsch]\r1=a\r2=b\r", {{"deutsch", "1", "a"}, {"deutsch", "2", "b"}}},
        {"LF line ends", "[deutsch]\n1=a\n2=b\n", {{"deutsch", "1", "a"}, {"deutsch", "2", "b"}}},
        {"runs of line ends, no final one, trailing ^Z",
         "[deutsch]\r\n\r\n\n\r1=a\n\r\r\n2=b\x1A",
         {{"deutsch", "1", "a"}, {"deutsch", "2", "b"}}},
        {"lines trimmed at both ends",
         "[deutsch]\n  5  =   a b   \n\t\v\f6\x1A=\x1A c\t\r\n",
         {{"deutsch", "5", "a b"}, {"deutsch", "6", "c"}}},
        {"header names",
         sections({"[ english ]", "\t[cesky]\t", "[francais] junk", "[A]B] x"}),
         {{"english", "1", "x"}, {"cesky", "1", "x"}, {"francais", "1", "x"}, {"A]B", "1", "x"}}},
        {"'[' without ']' is an ordinary line",
         "[deutsch]\n[NoClose\n2=x\n",
         {{"deutsch", "2", "x"}, {"NoClose", "2", ""}}},
        {"names without regard to case",
         "[Deutsch]\nAbC=a\n[\xC4RGER]\n1=\xE4\n",
         {{"deutsch", "abc", "a"}, {"DEUTSCH", "ABC", "a"}, {"\xE4rger", "1", "\xE4"}}},
        {"key before the first '=', value after it", "[s]\n3=a=b\n", {{"s", "3", "a=b"}}},
        {"one pair of matching quotes removed",
         "[s]\n1=\"  x  \"\n2='y'\n3=\"\"\n4=\"z'\n5=\"\n",
         {{"s", "1", "  x  "},
          {"s", "2", "y"},
          {"s", "3", ""},
          {"s", "4", "\"z'"},
          {"s", "5", "\""}}},
        {"line without '=', and an empty value", "[s]\n7\n8=\n", {{"s", "7", ""}, {"s", "8", ""}}},
        {"first of equal keys, first section of a name",
         "[deutsch]\n1=a\n1=b\n[english]\n[deutsch]\n2=c\n",
         {{"deutsch", "1", "a"}, {"deutsch", "2", ""}}},
        {"no inline comments, ';' lines are ordinary",
         "[s]\n;1=c\n1=v ;x\n",
         {{"s", "1", "v ;x"}, {"s", ";1", "c"}}},
        {"value cut to 2047 characters",
         "[s]\n1=" + longValue + "\n",
         {{"s", "1", std::string(IniProfile::MaxValueLength, 'A')}}},
        {"a NUL ends the value, later lines count",
         "[s]\n1=ab\0cd\n2=x\n"s,
         {{"s", "1", "ab"}, {"s", "2", "x"}}},
        {"missing section or key", "[s]\n1=a\n", {{"t", "1", ""}, {"s", "2", ""}}},
        {"no mark: the bytes as they are",
         "[s]\n1=Z\xFCrich \x81\n",
         {{"s", "1", "Z\xFCrich \x81"}}},
        {"UTF-8 mark",
         "\xEF\xBB\xBF[s]\n1=Z\xC3\xBCrich \xE2\x82\xAC \xC4\x8D\n",
         {{"s", "1", "Z\xFCrich \x80 ?"}}},
        {"UTF-16 LE mark",
         "\xFF\xFE[\0s\0]\0\n\0001\0=\0Z\0\xFC\0r\0i\0c\0h\0"s,
         {{"s", "1", "Z\xFCrich"}}},
        {"UTF-16 BE mark",
         "\xFE\xFF\0[\0s\0]\0\n\0001\0=\0Z\0\xFC\0r\0i\0c\0h"s,
         {{"s", "1", "Z\xFCrich"}}},
    };
}

class IniProfileRules : public ::testing::TestWithParam<Rule>
{
};

// Every rule of the profile reader that the readme viewer goes by, one case each.
TEST_P(IniProfileRules, ReadsByTheProfileReaderRules)
{
    const Rule& rule = GetParam();
    // One profile serves all lookups of the row, so they also show that a lookup leaves the
    // others' results alone.
    const IniProfile profile(rule.file);
    for (const Lookup& lookup : rule.lookups)
        EXPECT_EQ(profile.value(lookup.section, lookup.key), lookup.expected)
            << "[" << lookup.section << "] " << lookup.key;
}

INSTANTIATE_TEST_SUITE_P(, IniProfileRules, ::testing::ValuesIn(profileRules()),
                         ::testing::PrintToStringParamName());

} // namespace
