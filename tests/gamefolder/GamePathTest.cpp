// SPDX-License-Identifier: MIT
#include "gamefolder/GamePath.h"

#include <gtest/gtest.h>

namespace {

struct JoinCase
{
    const char* name;
    const char* folder;
    const char* relative;
    const char* path;
};

void PrintTo(const JoinCase& c, std::ostream* out)
{
    *out << c.name;
}

const JoinCase joinCases[] = {
    {"WindowsFolder", "C:\\Games\\Torvane\\", "models\\a.4ds", "C:\\Games\\Torvane\\models\\a.4ds"},
    // Typed without the closing backslash: models belongs inside, not beside it.
    {"WindowsFolderWithoutBackslash", "C:\\Games\\Torvane", "models", "C:\\Games\\Torvane\\models"},
    {"HostFolder", "/home/anna/Torvane/", "maps\\x.bmp", "/home/anna/Torvane/maps\\x.bmp"},
    {"HostFolderWithoutSlash", "/home/anna/Torvane", "maps", "/home/anna/Torvane\\maps"},
    {"DriveRoot", "C:\\", "carchanger", "C:\\carchanger"},
    // Nothing typed: the relative name stays relative, as plain concatenation has it.
    {"NoFolder", "", "models\\", "models\\"},
    {"NoRelativeName", "C:\\Games\\", "", "C:\\Games\\"},
};

class JoinCases : public testing::TestWithParam<JoinCase>
{
};

TEST_P(JoinCases, JoinsWithOneSeparator)
{
    const JoinCase& c = GetParam();
    EXPECT_EQ(gamefolder::joinGamePath(c.folder, c.relative), c.path);
}

INSTANTIATE_TEST_SUITE_P(Paths, JoinCases, testing::ValuesIn(joinCases),
                         testing::PrintToStringParamName());

} // namespace
