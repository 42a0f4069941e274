// SPDX-License-Identifier: MIT
#include "gamefolder/GamePath.h"

#include <gtest/gtest.h>

namespace {

TEST(GamePath, JoinsWithOneSeparator)
{
    struct Case
    {
        const char* folder;
        const char* relative;
        const char* path;
    };
    const Case cases[] = {
        {"C:\\Games\\Torvane\\", "models\\a.4ds", "C:\\Games\\Torvane\\models\\a.4ds"},
        // Typed without the closing backslash: models belongs inside, not beside it.
        {"C:\\Games\\Torvane", "models", "C:\\Games\\Torvane\\models"},
        {"/home/anna/Torvane/", "maps\\x.bmp", "/home/anna/Torvane/maps\\x.bmp"},
        {"/home/anna/Torvane", "maps", "/home/anna/Torvane\\maps"},
        {"C:\\", "carchanger", "C:\\carchanger"},
        // Nothing typed: the relative name stays relative, as plain concatenation has it.
        {"", "models\\", "models\\"},
        {"C:\\Games\\", "", "C:\\Games\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gamefolder::joinGamePath(c.folder, c.relative), c.path) << c.folder;
}

} // namespace
