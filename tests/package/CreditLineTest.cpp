// SPDX-License-Identifier: MIT
#include "package/CreditLine.h"

#include <gtest/gtest.h>

using package::parseCreditLine;
using package::splitCredits;

TEST(CreditLine, SplitsAtTwoCommasDroppingTheCharacterAfterEach)
{
    struct Case
    {
        const char* line;
        const char* carName;
        const char* modder;
        const char* email;
    };
    const Case cases[] = {
        {"Roadster, Anna, anna.mail", "Roadster", "Anna", "anna.mail"},
        // Without blanks the first letter of each later field is the dropped character.
        {"Roadster,Anna,anna.mail", "Roadster", "nna", "nna.mail"},
        {"Roadster, Anna, anna@x.org, second, third", "Roadster", "Anna",
         "anna@x.org, second, third"},
        {"Roadster, Anna · Ben, a.mail · b.mail", "Roadster", "Anna \xB7 Ben",
         "a.mail \xB7 b.mail"},
        {"Roadster, Anna,", "Roadster", "Anna", ""},
        // Fewer commas than fields: the field takes the rest of the line.
        {"Roadster", "Roadster", "", ""},
        {"Roadster, Anna", "Roadster", "Anna", ""},
        {"\xEF\xBB\xBFRoadster, Anna, a", "\xEF\xBB\xBFRoadster", "Anna", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The table above is typed in UTF-8 for the middle dot; the file holds byte B7.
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
}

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
