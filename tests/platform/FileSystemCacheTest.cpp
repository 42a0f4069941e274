// SPDX-License-Identifier: MIT
#include "WinePrefixFixture.h"

#include <gmock/gmock.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

using testing::ElementsAre;

// Folders changed a moment ago and folders untouched for an hour take different paths
// through the name cache; both must answer alike.
class Cache : public WinePrefixFixture, public testing::WithParamInterface<bool>
{
protected:
    Cache()
    {
        writeHost(m_driveC / "Cache" / "Old.txt", "old");
        writeHost(m_work / "first.txt", "first");
        writeHost(m_work / "second.txt", "second");
        if (GetParam())
            ageFolders();
    }

    void ageFolders() const
    {
        timespec anHourAgo = {};
        ::clock_gettime(CLOCK_REALTIME, &anHourAgo);
        anHourAgo.tv_sec -= 3600;
        const timespec times[2] = {anHourAgo, anHourAgo};
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root)) {
            if (entry.is_directory() && !entry.is_symlink())
                ::utimensat(AT_FDCWD, entry.path().c_str(), times, 0);
        }
        ::utimensat(AT_FDCWD, m_root.c_str(), times, 0);
    }
};

TEST_P(Cache, LookupsSeeWhatTheRunItselfCreated)
{
    EXPECT_THAT(fs().listFiles("C:\\Cache"), ElementsAre("Old.txt"));
    EXPECT_FALSE(fs().fileExists("C:\\cache\\NEW.TXT"));

    ASSERT_NO_THROW(fs().copyFile("first.txt", "C:\\Cache\\New.txt"));
    EXPECT_THAT(fs().listFiles("C:\\Cache"), ElementsAre("New.txt", "Old.txt"));
    // The second copy must find the first one under another case, not add a sibling.
    ASSERT_NO_THROW(fs().copyFile("second.txt", "C:\\CACHE\\NEW.TXT"));
    EXPECT_EQ(readHost(m_driveC / "Cache" / "New.txt"), "second");

    EXPECT_FALSE(fs().fileExists("C:\\Cache\\WRITTEN.TXT"));
    fs().writeFile("C:\\Cache\\Written.txt", "w");
    EXPECT_TRUE(fs().fileExists("C:\\Cache\\WRITTEN.TXT"));

    EXPECT_FALSE(fs().folderExists("C:\\Cache\\SUB"));
    fs().createFolder("C:\\Cache\\Sub");
    EXPECT_TRUE(fs().folderExists("C:\\cache\\SUB"));
    fs().createFolder("C:\\CACHE\\sub\\Inner");
    EXPECT_THAT(entries(m_driveC / "Cache"),
                ElementsAre("New.txt", "Old.txt", "Sub", "Written.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(m_driveC / "Cache" / "Sub" / "Inner"));
}

TEST_P(Cache, LookupsSeeChangesMadeOutsideTheRun)
{
    const auto folder = m_driveC / "Cache";
    ASSERT_TRUE(fs().fileExists("C:\\cache\\OLD.TXT"));
    std::filesystem::remove(folder / "Old.txt");
    EXPECT_FALSE(fs().fileExists("C:\\cache\\OLD.TXT"));

    // Made by someone else after the folder was read.
    writeHost(folder / "Data.txt", "x");
    EXPECT_TRUE(fs().fileExists("C:\\Cache\\DATA.TXT"));
    std::filesystem::rename(folder / "Data.txt", folder / "data.TXT");
    EXPECT_EQ(fs().resolve("C:\\Cache\\DATA.txt"), cRoot() / "Cache" / "data.TXT");

    // Someone else's file just before the run writes into the same folder.
    writeHost(folder / "Theirs.txt", "theirs");
    fs().writeFile("C:\\Cache\\Mine.txt", "mine");
    ASSERT_NO_THROW(fs().copyFile("first.txt", "C:\\CACHE\\THEIRS.TXT"));
    EXPECT_THAT(entries(folder), ElementsAre("Mine.txt", "Theirs.txt", "data.TXT"));
    EXPECT_EQ(readHost(folder / "Theirs.txt"), "first");
}

INSTANTIATE_TEST_SUITE_P(Folders, Cache, testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Aged" : "Fresh"; });

} // namespace
