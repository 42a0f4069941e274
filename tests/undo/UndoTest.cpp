// SPDX-License-Identifier: MIT
#include "UndoFixture.h"

#include "TableRows.h"

#include "platform/InOutError.h"
#include "undo/UndoFolder.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using ::testing::HasSubstr;

namespace {

ino_t inodeOf(const std::filesystem::path& file)
{
    struct stat entry = {};
    return ::stat(file.c_str(), &entry) == 0 ? entry.st_ino : 0;
}

struct RoundTrip
{
    const char* name;
    bool stockGame;
    bool hardLinks;

    friend void PrintTo(const RoundTrip& c, std::ostream* out)
    {
        *out << testsupport::caseName(c.name);
    }
};

class UndoRoundTrip : public UndoFixture, public ::testing::WithParamInterface<RoundTrip>
{
};

} // namespace

TEST_P(UndoRoundTrip, InstallThenUndoLeavesTheGameFolderByteForByteAsItWas)
{
    const RoundTrip& c = GetParam();
    if (c.stockGame)
        writeStockGame();
    const auto before = gameFiles();
    const auto primary = m_root.path() / "game/models" / m_input.Cars.front().PrimaryModel;
    const ino_t stockInode = inodeOf(primary);
    int linksTried = 0;
    undo::UndoRecorder::LinkFile link;
    if (!c.hardLinks)
        link = [&linksTried](const char*, const char*) { return ++linksTried, EPERM; };

    installRecorded("Flash GT", link);

    ASSERT_NE(gameFiles(), before);
    EXPECT_EQ(game("models/" + m_input.Cars.front().PrimaryModel), "MODEL");
    if (c.stockGame) {
        // The stock model is kept under a second name, or copied where links fail.
        std::filesystem::path kept;
        for (const auto& file :
             std::filesystem::directory_iterator(m_root.path() / "game/carchanger/undo/1")) {
            if (m_root.read(file.path().lexically_relative(m_root.path()).string()) ==
                "stock " + m_input.Cars.front().PrimaryModel)
                kept = file.path();
        }
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(inodeOf(kept) == stockInode, c.hardLinks);
        EXPECT_EQ(linksTried > 0, !c.hardLinks);
    }

    EXPECT_EQ(command({"--undo"}), 0) << m_err.str();
    EXPECT_THAT(m_out.str(), HasSubstr("Undid installation 1 (Flash GT)"));
    EXPECT_EQ(m_err.str(), "");
    EXPECT_EQ(gameFiles(), before);
}

INSTANTIATE_TEST_SUITE_P(, UndoRoundTrip,
                         ::testing::ValuesIn(std::vector<RoundTrip>{
                             {"stock game, hard links", true, true},
                             {"stock game, no hard links", true, false},
                             {"empty game folder", false, true},
                         }),
                         ::testing::PrintToStringParamName());

namespace {

struct ReportCount
{
    const char* name;
    std::vector<const char*> stockFiles;
    const char* counted;

    friend void PrintTo(const ReportCount& c, std::ostream* out)
    {
        *out << testsupport::caseName(c.name);
    }
};

class UndoReportCount : public UndoFixture, public ::testing::WithParamInterface<ReportCount>
{
};

} // namespace

// "1 files put back" was the report of an undo that put back one file.
TEST_P(UndoReportCount, TheUndoReportCountsInTheSingularForOneFile)
{
    const ReportCount& c = GetParam();
    for (const char* file : c.stockFiles)
        writeGame(file, "stock");
    installRecorded("Flash GT");
    EXPECT_EQ(command({"--undo"}), 0) << m_err.str();
    EXPECT_THAT(m_out.str(), HasSubstr(c.counted));
}

INSTANTIATE_TEST_SUITE_P(
    , UndoReportCount,
    ::testing::ValuesIn(std::vector<ReportCount>{
        {"one file replaced", {"tables/vehicles.bin"}, "): 1 file put back, "},
        {"two files replaced", {"tables/vehicles.bin", "maps/body.bmp"}, "): 2 files put back, "},
        {"nothing replaced", {}, "): 0 files put back, "},
    }),
    ::testing::PrintToStringParamName());

TEST_F(UndoFixture, TwoInstallationsAreUndoneNewestFirst)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<std::string>> commands;
    };
    const Case cases[] = {
        {"one at a time", {{"--undo"}, {"--undo"}}},
        {"both from the older one", {{"--undo", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_root.path() / "game");
        m_root.makeFolder("game");
        writeStockGame();
        const auto stock = gameFiles();
        installRecorded("Flash GT");
        const auto afterFirst = gameFiles();
        m_root.write("package/models/car.4ds", "SECOND MODEL");
        m_root.write("package/maps/body.bmp", "SECOND BODY");
        installRecorded("Comet");
        m_root.write("package/models/car.4ds", "MODEL");
        m_root.write("package/maps/body.bmp", "BODY");

        ASSERT_EQ(command({"--history"}), 0) << m_err.str();
        const std::string history = m_out.str();
        EXPECT_LT(history.find("2  "), history.find("1  "));
        EXPECT_THAT(history, HasSubstr("Comet  replaces Car one (1)"));

        if (c.commands.size() == 2) {
            ASSERT_EQ(command(c.commands[0]), 0) << m_err.str();
            EXPECT_THAT(m_out.str(), HasSubstr("installation 2 (Comet)"));
            EXPECT_EQ(gameFiles(), afterFirst);
            ASSERT_EQ(command(c.commands[1]), 0) << m_err.str();
        } else {
            ASSERT_EQ(command(c.commands[0]), 0) << m_err.str();
            EXPECT_LT(m_out.str().find("installation 2"), m_out.str().find("installation 1"));
        }
        EXPECT_EQ(gameFiles(), stock);
    }
}

TEST_F(UndoFixture, AFileChangedSinceTheInstallationIsListedAndNothingIsUndoneUnlessForced)
{
    writeStockGame();
    const auto stock = gameFiles();
    installRecorded("Flash GT");
    writeGame("maps/body.bmp", "painted by the player");
    const auto changed = gameFiles();

    EXPECT_EQ(command({"--undo"}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("maps/body.bmp (installation 1)"));
    EXPECT_THAT(m_err.str(), HasSubstr("Nothing was undone"));
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(gameFiles(), changed);

    EXPECT_EQ(command({"--undo", "--force"}), 0) << m_err.str();
    EXPECT_EQ(gameFiles(), stock);
}

namespace {

// Ends the run as a kill would, once the record is made and some files are swapped in: the
// first `renames` new files are in place, the rest of the game is untouched, and nothing of the
// run tidies up.
struct KillDuringCommit final : staging::CommitObserver
{
    explicit KillDuringCommit(std::size_t renames) : m_renames(renames) {}
    void beforeCommit(const std::vector<staging::StagedFile>& files) override
    {
        // Renamed in, as the commit does: writing into a replaced file would write into the
        // old content that the record keeps under a second name.
        for (std::size_t i = 0; i < m_renames && i < files.size(); ++i) {
            if (!files[i].Staged.empty())
                std::filesystem::rename(files[i].Staged, files[i].HostTarget);
        }
        throw std::runtime_error("killed");
    }
    std::size_t m_renames;
};

} // namespace

// A kill lands anywhere in the commit: after a few game files, or after every file, the car
// list and the texture list included. Either way the record is complete and undoes the run.
TEST_F(UndoFixture, ARunKilledDuringItsCommitIsUndone)
{
    for (const std::size_t renames : {std::size_t{3}, std::size_t{1000}}) {
        SCOPED_TRACE(renames);
        std::filesystem::remove_all(m_root.path() / "game");
        writeStockGame();
        const auto stock = gameFiles();
        KillDuringCommit kill(renames);
        job::InstallJobSeams seams;
        seams.BeforeCommit = &kill;
        EXPECT_THROW((void)runJob("Flash GT", std::move(seams)), std::runtime_error);
        ASSERT_NE(gameFiles(), stock);

        EXPECT_EQ(command({"--undo"}), 0) << m_err.str();
        EXPECT_EQ(gameFiles(), stock);
    }
}

// A run killed while it wrote its undo record left that record without a manifest for good,
// with the files it kept (holding their disk space) and a work file of its own. The next record
// removes such a record, unless the run that makes it still lives; a numbered folder without
// the mark of a record (the player's own) stays whole.
TEST_F(UndoFixture, TheNextRecordRemovesWhatAKilledRunLeftOfItsRecord)
{
    for (const bool makerAlive : {false, true}) {
        SCOPED_TRACE(makerAlive ? "its maker still lives" : "its maker was killed");
        std::filesystem::remove_all(m_root.path() / "game");
        writeStockGame();
        writeGame("carchanger/undo/1/.carinstaller.record", "");
        writeGame("carchanger/undo/1/999.old", "kept by the other run");
        writeGame("carchanger/undo/1/.carinstaller-99999999-6.tmp", "half a manifest");
        writeGame("carchanger/undo/2024/photo.jpg", "the player's photo");
        // A run writing its record holds a lock on the record's folder.
        const auto unfinished = m_root.path() / "game/carchanger/undo/1";
        const int hold = makerAlive ? ::open(unfinished.c_str(), O_RDONLY | O_DIRECTORY) : -1;
        if (makerAlive) {
            ASSERT_EQ(::flock(hold, LOCK_EX), 0);
        }

        installRecorded("Flash GT");

        EXPECT_EQ(inGame("carchanger/undo/1/999.old"), makerAlive);
        EXPECT_FALSE(inGame("carchanger/undo/1/.carinstaller-99999999-6.tmp"));
        EXPECT_EQ(game("carchanger/undo/2024/photo.jpg"), "the player's photo");
        // Numbered after every folder with a record's name.
        EXPECT_TRUE(inGame("carchanger/undo/2025/manifest"));
        if (hold >= 0)
            ::close(hold);
    }
}

// Three runs at once: this one makes record 1, and before it holds the folder a second run
// takes it for abandoned and removes it, and a third makes record 1 anew and finishes its
// record there. This run must make a record of its own instead of writing into the third's.
TEST_F(UndoFixture, ARecordFolderThatAnotherRunMadeAgainIsLeftToIt)
{
    std::filesystem::create_directories(m_root.path() / "game/carchanger/undo");
    undo::UndoFolder mine(m_fs, m_input.GameFolder);
    int theirs = 0;
    mine.setStepAfterMaking([&](int) {
        if (theirs != 0)
            return;
        undo::UndoFolder others(m_fs, m_input.GameFolder);
        others.removeAbandonedRecords();
        const auto [number, hold] = others.makeRecord();
        theirs = number;
        m_fs.writeFile(others.recordPath(number, "manifest"), "the third run's record");
        ::close(hold);
    });

    const auto [number, hold] = mine.makeRecord();

    EXPECT_EQ(theirs, 1);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(game("carchanger/undo/1/manifest"), "the third run's record");
    // Nothing but the mark that it is a record folder.
    std::vector<std::string> names;
    for (const auto& item :
         std::filesystem::directory_iterator(m_root.path() / "game/carchanger/undo/2"))
        names.push_back(item.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{".carinstaller.record"});
    ::close(hold);
}

TEST_F(UndoFixture, AnInstallationThatDoesNotCommitLeavesNoRecord)
{
    writeStockGame();
    std::filesystem::remove_all(m_root.path() / "game/carchanger");
    const auto before = gameFiles();
    struct FailAfterRecording final : staging::CommitObserver
    {
        void beforeCommit(const std::vector<staging::StagedFile>&) override
        {
            throw platform::InOutError("disk full");
        }
    } fail;

    EXPECT_THROW(installRecorded("Flash GT", {}, &fail), platform::InOutError);

    EXPECT_EQ(gameFiles(), before);
}
