// SPDX-License-Identifier: MIT
#include "UndoFixture.h"

#include "staging/GameFolderLock.h"
#include "undo/UndoJob.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The plan of an undo over two installations of the same car: both records newest first, each
// file they wrote counted once, a file changed since its installation listed. The lock is held
// from the plan to the end of the job, so neither an installation nor another undo gets in
// between the question and the undo.
TEST_F(UndoFixture, TheUndoJobPlansUnderTheLockItHoldsUntilItEnds)
{
    writeStockGame();
    const auto stock = gameFiles();
    installRecorded("Flash GT");
    installRecorded("Comet");
    writeGame("maps/body.bmp", "painted by the player");

    std::vector<int> undone;
    {
        undo::UndoJob job(m_fs, m_input.GameFolder);
        const auto plan = job.plan(1);
        ASSERT_TRUE(plan.ok()) << plan.failure().text();
        std::vector<int> numbers;
        for (const undo::UndoRecord& record : plan.value().Records)
            numbers.push_back(record.Number);
        EXPECT_THAT(numbers, ElementsAre(2, 1));
        // The second installation wrote the files of the first again (its backups aside).
        const int newer = undo::writtenFileCount(plan.value().Records.front());
        const int older = undo::writtenFileCount(plan.value().Records.back());
        EXPECT_GT(newer, 0);
        EXPECT_GE(plan.value().FileCount, older);
        EXPECT_LT(plan.value().FileCount, older + newer / 2);
        ASSERT_EQ(plan.value().Changed.size(), 1u);
        EXPECT_EQ(plan.value().Changed.front().Record, 2);
        EXPECT_EQ(plan.value().Changed.front().Path, "maps\\body.bmp");

        undo::UndoJob other(m_fs, m_input.GameFolder);
        const auto busy = other.plan(0);
        ASSERT_FALSE(busy.ok());
        EXPECT_EQ(busy.failure().text(), staging::GameFolderBusy);
        EXPECT_FALSE(runJob("Third").ok());

        const auto ran = job.run(
            true, nullptr, [&undone](const undo::UndoRecord& record, const undo::UndoOutcome&) {
                undone.push_back(record.Number);
            });
        ASSERT_TRUE(ran.ok()) << ran.failure().text();
        EXPECT_EQ(ran.value(), 2);
    }
    EXPECT_THAT(undone, ElementsAre(2, 1));
    EXPECT_EQ(gameFiles(), stock);
    EXPECT_TRUE(staging::GameFolderLock::take(m_root.path() / "game").ok());
}

// What cannot be planned says why, and a run without a plan changes nothing.
TEST_F(UndoFixture, AnUndoThatCannotBePlannedSaysWhyAndChangesNothing)
{
    {
        undo::UndoJob job(m_fs, m_input.GameFolder);
        const auto plan = job.plan(0);
        ASSERT_FALSE(plan.ok());
        EXPECT_THAT(plan.failure().text(), HasSubstr("no installation to undo"));
    }
    installRecorded("Flash GT");
    const auto installed = gameFiles();
    undo::UndoJob job(m_fs, m_input.GameFolder);
    const auto plan = job.plan(4);
    ASSERT_FALSE(plan.ok());
    EXPECT_THAT(plan.failure().text(), HasSubstr("no installation 4"));
    EXPECT_FALSE(job.run(true).ok());
    EXPECT_EQ(gameFiles(), installed);
}

// All or nothing: an undo whose swap fails part-way renames every file it had put back to what
// the installation left, and keeps the record whole, so that the next undo does it all.
TEST_F(UndoFixture, AnUndoThatFailsPartWayPutsEveryFileBackAndKeepsItsRecord)
{
    writeStockGame();
    const auto stock = gameFiles();
    installRecorded("Flash GT");
    const auto installed = gameFiles();

    {
        int renames = 0;
        undo::UndoJob job(m_fs, m_input.GameFolder);
        job.UndoRename = [&renames](int folder, const char* from, const char* to) {
            if (++renames == 3)
                return EIO;
            return ::renameat(folder, from, folder, to) == 0 ? 0 : errno;
        };
        ASSERT_TRUE(job.plan(0).ok());
        const auto ran = job.run(false);

        ASSERT_FALSE(ran.ok());
        EXPECT_THAT(ran.failure().text(),
                    HasSubstr("Nothing was undone; the game's files are as they were.\n"
                              "Cannot put back file \""));
        EXPECT_THAT(ran.failure().text(), HasSubstr("Input/output error"));
        EXPECT_EQ(gameFiles(), installed);
    }

    undo::UndoJob again(m_fs, m_input.GameFolder);
    ASSERT_TRUE(again.plan(0).ok());
    ASSERT_TRUE(again.run(false).ok());
    EXPECT_EQ(gameFiles(), stock);
}
