// SPDX-License-Identifier: MIT
#include "staging/StaleTemporaries.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The id of a process that has ended.
pid_t endedProcess()
{
    // The child leaves through _exit, so it runs none of the exit handlers it inherited from the
    // test program. Waiting for it matters: until it is reaped, its id still belongs to a zombie
    // process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

TEST(StaleTemporaries, RemovesWhatAKilledRunLeftAndSparesRunningOnes)
{
    testsupport::TempFolder folder;
    const std::string dead = std::to_string(endedProcess());
    const std::string alive = std::to_string(::getpid());
    folder.write(".carinstaller-" + dead + "-0.tmp", "half a model");
    folder.write(".carinstaller-" + dead + "-7.old", "a kept file");
    folder.write(".carinstaller-" + alive + "-0.tmp", "being written");
    folder.write(".carinstaller-notes.txt", "not ours");
    folder.write("car.4ds", "game file");
    folder.makeFolder(".carinstaller-" + dead + "-1.tmp");

    // Counts the .tmp and .old files of the ended process. The running process's file, the two
    // files with other names and the folder, though its name fits, must stay.
    EXPECT_EQ(staging::removeStaleTemporaries(folder.path()), 2);

    EXPECT_FALSE(folder.exists(".carinstaller-" + dead + "-0.tmp"));
    EXPECT_FALSE(folder.exists(".carinstaller-" + dead + "-7.old"));
    EXPECT_TRUE(folder.exists(".carinstaller-" + alive + "-0.tmp"));
    EXPECT_TRUE(folder.exists(".carinstaller-notes.txt"));
    EXPECT_TRUE(folder.exists("car.4ds"));
    EXPECT_TRUE(folder.exists(".carinstaller-" + dead + "-1.tmp"));
}
