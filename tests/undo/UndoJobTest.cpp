// SPDX-License-Identifier: MIT
#include "TableRows.h"
#include "UndoFixture.h"

#include "platform/JobTexts.h"
#include "staging/GameFolderLock.h"
#include "undo/UndoJob.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

namespace {

// A rename as the commit makes it, counted.
undo::UndoCommit::RenameFile countedRename(int& renames)
{
    return [&renames](int folder, const char* from, const char* to) {
        ++renames;
        return ::renameat(folder, from, folder, to) == 0 ? 0 : errno;
    };
}

struct SeveralRecords
{
    const char* name;
    int installations;
    // What happens to the game after the last installation.
    enum class Then
    {
        Nothing,
        // The car's model holds its stock content again.
        ModelBackAsTheOldestFoundIt,
        // The texture is painted over by the player.
        TexturePainted
    } then;
    // The installation the texture is changed since, for the plan; 0 for none.
    int changedSince;

    friend void PrintTo(const SeveralRecords& c, std::ostream* out)
    {
        *out << testsupport::caseName(c.name);
    }
};

class UndoOfSeveralRecords : public UndoFixture,
                             public ::testing::WithParamInterface<SeveralRecords>
{
};

struct KilledUndo
{
    const char* name;
    // The renames the undo makes before it is killed.
    int renames;

    friend void PrintTo(const KilledUndo& c, std::ostream* out)
    {
        *out << testsupport::caseName(c.name);
    }
};

class UndoKilledInItsCommit : public UndoFixture, public ::testing::WithParamInterface<KilledUndo>
{
};

} // namespace

// An undo of several records puts each file straight back as the oldest of them found it, in
// one commit: one rename per file however many of the records wrote it. A file that holds that
// content already is nothing to do, and changed for none of them; a file the player changed
// after the newest installation is still named, and stops the undo before anything changes.
TEST_P(UndoOfSeveralRecords, PutsEachFileBackOnceAsTheOldestFoundIt)
{
    using Then = SeveralRecords::Then;
    const SeveralRecords& c = GetParam();
    writeStockGame();
    const auto stock = gameFiles();
    for (int i = 1; i <= c.installations; ++i) {
        m_root.write("package/models/car.4ds", "MODEL " + std::to_string(i));
        m_root.write("package/maps/body.bmp", "BODY " + std::to_string(i));
        installRecorded("Car " + std::to_string(i));
    }
    const std::string& model = m_input.Cars.front().PrimaryModel;
    if (c.then == Then::ModelBackAsTheOldestFoundIt)
        writeGame("models/" + model, "stock " + model);
    if (c.then == Then::TexturePainted)
        writeGame("maps/body.bmp", "painted");
    const auto before = gameFiles();

    int renames = 0;
    undo::UndoJob job(m_fs, m_input.GameFolder);
    job.UndoRename = countedRename(renames);
    const auto plan = job.plan(1);
    ASSERT_TRUE(plan.ok()) << plan.failure().text();
    const auto ran = job.run(false);

    if (c.changedSince == 0) {
        EXPECT_TRUE(plan.value().Changed.empty());
        ASSERT_TRUE(ran.ok()) << ran.failure().text();
        EXPECT_EQ(ran.value(), c.installations);
        EXPECT_EQ(gameFiles(), stock);
        EXPECT_GT(renames, 0);
        EXPECT_LE(renames, plan.value().FileCount);
        return;
    }
    ASSERT_EQ(plan.value().Changed.size(), 1u);
    EXPECT_EQ(plan.value().Changed.front().Record, c.changedSince);
    EXPECT_EQ(plan.value().Changed.front().Path, "maps\\body.bmp");
    ASSERT_FALSE(ran.ok());
    EXPECT_EQ(ran.failure().text(), std::string(platform::NothingUndone) +
                                        "\nFiles changed since installation " +
                                        std::to_string(c.changedSince) + ":\nmaps\\body.bmp");
    EXPECT_EQ(renames, 0);
    EXPECT_EQ(gameFiles(), before);
}

INSTANTIATE_TEST_SUITE_P(
    , UndoOfSeveralRecords,
    ::testing::ValuesIn(std::vector<SeveralRecords>{
        {"two installations over the same files", 2, SeveralRecords::Then::Nothing, 0},
        {"three installations over the same files", 3, SeveralRecords::Then::Nothing, 0},
        {"a file back as the oldest found it", 3, SeveralRecords::Then::ModelBackAsTheOldestFoundIt,
         0},
        {"a file the player changed after the newest", 2, SeveralRecords::Then::TexturePainted, 2},
    }),
    ::testing::PrintToStringParamName());

// A kill lands in the middle of the commit of an undo of several records: every file holds
// what the installations left or what the oldest found, and work files lie about. The same
// undo again clears them and finishes without a question: a file put back before the kill is
// changed for none of the records.
TEST_P(UndoKilledInItsCommit, AnUndoOfSeveralRecordsKilledInItsCommitIsFinishedByTheSameUndoAgain)
{
    const int renames = GetParam().renames;
    writeStockGame();
    const auto stock = gameFiles();
    for (const char* car : {"First", "Second"}) {
        m_root.write("package/models/car.4ds", std::string("MODEL of ") + car);
        installRecorded(car);
    }
    const auto installed = gameFiles();

    const pid_t child = ::fork();
    if (child == 0) {
        undo::UndoJob job(m_fs, m_input.GameFolder);
        int done = 0;
        job.UndoRename = [&done, renames](int folder, const char* from, const char* to) {
            // Ended as SIGKILL ends it: nothing of the run tidies up.
            if (done++ == renames)
                ::_exit(0);
            return ::renameat(folder, from, folder, to) == 0 ? 0 : errno;
        };
        if (job.plan(1).ok())
            (void)job.run(false);
        ::_exit(1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the undo was not killed";

    const auto killed = gameFiles();
    bool workFiles = false;
    for (const auto& [name, content] : killed) {
        if (name.find(".carinstaller-") != std::string::npos) {
            workFiles = true;
            continue;
        }
        if (name.starts_with("carchanger/undo"))
            continue;
        const auto was = [&name](const auto& files) {
            const auto found = files.find(name);
            return found == files.end() ? std::string("(none)") : found->second;
        };
        EXPECT_TRUE(content == was(stock) || content == was(installed)) << name;
    }
    EXPECT_TRUE(workFiles);
    EXPECT_NE(killed, installed);

    undo::UndoJob again(m_fs, m_input.GameFolder);
    const auto plan = again.plan(1);
    ASSERT_TRUE(plan.ok()) << plan.failure().text();
    EXPECT_TRUE(plan.value().Changed.empty());
    const auto ran = again.run(false);
    ASSERT_TRUE(ran.ok()) << ran.failure().text();
    EXPECT_EQ(gameFiles(), stock);
}

INSTANTIATE_TEST_SUITE_P(, UndoKilledInItsCommit,
                         ::testing::ValuesIn(std::vector<KilledUndo>{
                             {"after one rename", 1},
                             {"after four renames", 4},
                         }),
                         ::testing::PrintToStringParamName());
