// SPDX-License-Identifier: MIT
#include "platform/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Checks that splitting text accepts CR, LF and CR LF alike and stops at the first NUL, and that
// joining writes CR LF after each line.
TEST(TextLines, SplitsAtEveryKindOfLineEnd)
{
    struct Case
    {
        std::string Text;
        Lines Expected;
    };
    // The explicit lengths keep the NUL inside the text; built from the bare literal, the string
    // would already end there.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\rb\nc", {"a", "b", "c"}},
        {std::string("a\nb\0c\nd", 7), {"a", "b"}},
        {std::string("\0a\n", 3), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::splitTextLines(c.Text), c.Expected) << testing::PrintToString(c.Text);
}

TEST(TextLines, JoinEndsEveryLineWithCrLf)
{
    EXPECT_EQ(platform::joinTextLines({}), "");
    EXPECT_EQ(platform::joinTextLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    // Empty lines at both ends must survive the round trip.
    const Lines lines = {"", "first", "", "\xE9t\xE9", ""};
    EXPECT_EQ(platform::splitTextLines(platform::joinTextLines(lines)), lines);
}

} // namespace
