// SPDX-License-Identifier: MIT
#include "platform/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Checks how platform::splitTextLines cuts a text into lines and how platform::joinTextLines puts
// lines together. The table of texts feeds one parameterized test, whose case names come from
// PrintTo through PrintToStringParamName, and a separate test joins lines and splits the result
// again.
struct SplitCase
{
    const char* Name;
    std::string Text;
    Lines Expected;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.Name;
}

// The lengths 7 and 3 keep the NUL inside the string; without them the literal would end there.
const SplitCase splitCases[] = {
    {"Empty", "", {}},
    {"OneLineWithoutEnd", "a", {"a"}},
    {"OneLine", "a\n", {"a"}},
    {"EmptyLastLine", "a\n\n", {"a", ""}},
    {"TwoCarriageReturns", "a\r\rb", {"a", "", "b"}},
    {"CrLf", "a\r\nb\r\n", {"a", "b"}},
    {"LfCr", "a\n\rb", {"a", "", "b"}},
    {"OnlyALineFeed", "\n", {""}},
    {"OnlyTwoCrLfs", "\r\n\r\n", {"", ""}},
    {"MixedEnds", "a\rb\nc", {"a", "b", "c"}},
    {"NulEndsTheText", std::string("a\nb\0c\nd", 7), {"a", "b"}},
    {"NulFirst", std::string("\0a\n", 3), {}},
};

class SplitCases : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitCases, SplitsAtEveryKindOfLineEnd)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(platform::splitTextLines(c.Text), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitCases, testing::ValuesIn(splitCases),
                         testing::PrintToStringParamName());

TEST(TextLines, JoinEndsEveryLineWithCrLf)
{
    EXPECT_EQ(platform::joinTextLines({}), "");
    EXPECT_EQ(platform::joinTextLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    // Empty lines at both ends and bytes that are not valid UTF-8 must survive the round trip.
    const Lines lines = {"", "first", "", "\xE9t\xE9", ""};
    EXPECT_EQ(platform::splitTextLines(platform::joinTextLines(lines)), lines);
}

} // namespace
