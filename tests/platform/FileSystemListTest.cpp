// SPDX-License-Identifier: MIT
#include "WinePrefixFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class List : public WinePrefixFixture
{
protected:
    List()
    {
        const auto folder = m_driveC / "List";
        for (const char* name : {"b.txt", "A.txt", "_x.txt", "a.TXT", "été.txt", "日本.txt",
                                 ".hidden", "\xE9t\xE9-latin1.txt", "Sub/inner.txt"})
            writeHost(folder / name, "x");
        std::filesystem::create_symlink("b.txt", folder / "link.txt");
        std::filesystem::create_symlink("nowhere", folder / "dead.txt");
        std::filesystem::create_directory_symlink("Sub", folder / "dirlink");
    }
};

TEST_F(List, FilesOnlySortedWithoutRegardToCase)
{
    // Folders, hidden files, dangling links and names outside the code page are left out;
    // equal names but for case keep a fixed order, and '_' sorts after the letters.
    const auto expected =
        ElementsAre("A.txt", "a.TXT", "b.txt", "link.txt", "_x.txt", "\xE9t\xE9.txt");
    EXPECT_THAT(fs().listFiles("C:\\List"), expected);
    EXPECT_THAT(fs().listFiles("c:/LIST/"), expected);
}

TEST_F(List, NothingToListGivesAnEmptyList)
{
    for (const char* folder : {"C:\\NoSuch", "C:\\List\\b.txt", "Q:\\"})
        EXPECT_TRUE(fs().listFiles(folder).empty()) << folder;
    EXPECT_THAT(fs().listFiles("C:\\List\\sub"), ElementsAre("inner.txt"));
}

} // namespace
