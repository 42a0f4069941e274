// SPDX-License-Identifier: MIT
#include "package/CreditLine.h"

#include "TableRows.h"

#include <gtest/gtest.h>

using package::parseCreditLine;
using package::splitCredits;

namespace {

struct Case
{
    const char* name;
    const char* line;
    const char* carName;
    const char* modder;
    const char* email;

    friend void PrintTo(const Case& c, std::ostream* out) { *out << testsupport::caseName(c.name); }
};

class CreditLine : public ::testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(CreditLine, SplitsAtTwoCommasDroppingTheCharacterAfterEach)
{
    const Case& c = GetParam();
    // The table below is typed in UTF-8 for the middle dot; the file holds byte B7.
    // (Built byte by byte: an in-place replace trips GCC 12's -Wrestrict at -O3.)
    const std::string_view typed = c.line;
    std::string line;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed.substr(i, 2) != "\xC2\xB7")
            line += typed[i];
    }
    const auto credits = parseCreditLine(line);
    EXPECT_EQ(credits.carName, c.carName);
    EXPECT_EQ(credits.modder, c.modder);
    EXPECT_EQ(credits.email, c.email);
}

INSTANTIATE_TEST_SUITE_P(
    , CreditLine,
    ::testing::ValuesIn(std::vector<Case>{
        {"blanks after the commas", "Roadster, Anna, anna.mail", "Roadster", "Anna", "anna.mail"},
        // Without blanks the first letter of each later field is the dropped character.
        {"no blanks", "Roadster,Anna,anna.mail", "Roadster", "nna", "nna.mail"},
        {"later commas stay in the e-mail", "Roadster, Anna, anna@x.org, second, third", "Roadster",
         "Anna", "anna@x.org, second, third"},
        {"middle dots stay", "Roadster, Anna · Ben, a.mail · b.mail", "Roadster", "Anna \xB7 Ben",
         "a.mail \xB7 b.mail"},
        {"nothing after the second comma", "Roadster, Anna,", "Roadster", "Anna", ""},
        // Fewer commas than fields: the field takes the rest of the line.
        {"no comma", "Roadster", "Roadster", "", ""},
        {"one comma", "Roadster, Anna", "Roadster", "Anna", ""},
        {"a byte-order mark stays in the car name", "\xEF\xBB\xBFRoadster, Anna, a",
         "\xEF\xBB\xBFRoadster", "Anna", "a"},
    }),
    ::testing::PrintToStringParamName());

TEST(CreditSplit, ConverterNeedsBothNames)
{
    auto split = splitCredits("Anna \xB7 Ben", "a.mail \xB7 b.mail");
    EXPECT_TRUE(split.hasConverter());
    EXPECT_EQ(split.modder, "Anna");
    EXPECT_EQ(split.converter, "Ben");
    EXPECT_EQ(split.modderEmail, "a.mail");
    EXPECT_EQ(split.converterEmail, "b.mail");

    // No separator in the modder field: no converter, whatever the e-mail field holds.
    EXPECT_FALSE(splitCredits("Anna", "a.mail \xB7 b.mail").hasConverter());
    // A separator with nothing behind it names no converter.
    EXPECT_FALSE(splitCredits("Anna \xB7 ", "a.mail").hasConverter());
    EXPECT_FALSE(splitCredits(" \xB7 Ben", "a.mail").hasConverter());

    // Only the modder field names a converter: the whole e-mail field stays the modder's.
    split = splitCredits("Anna \xB7 Ben", "a.mail");
    EXPECT_TRUE(split.hasConverter());
    EXPECT_EQ(split.modderEmail, "a.mail");
    EXPECT_EQ(split.converterEmail, "");

    // A plain middle dot without the blanks around it is no separator.
    EXPECT_FALSE(splitCredits("Anna\xB7"
                              "Ben",
                              "a")
                     .hasConverter());
}
