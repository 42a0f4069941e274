// SPDX-License-Identifier: MIT
// The game folder belongs to the player and to other programs: the run waits on no file in it,
// writes over nothing another program changed meanwhile, and a killed run leaves nothing that
// the next run does not clear.
#include "TableRows.h"
#include "UndoFixture.h"

#include "FolderTree.h"
#include "NonRegularFiles.h"
#include "platform/GameTree.h"
#include "ProgramRun.h"
#include "records/CarList.h"
#include "records/CarListFormat.h"
#include "staging/Leftovers.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using ::testing::HasSubstr;

namespace {

using testsupport::treeOf;

class GameFolderNotOurs : public UndoFixture
{
protected:
    std::filesystem::path gamePath() const { return m_root.path() / "game"; }

    std::vector<records::CarListRow> carList() const
    {
        return records::decodeCarList(game("carchanger/cars/carlist.sav")).Rows;
    }
};

} // namespace

#ifdef CARINSTALLER_PROGRAM
namespace {

// "{model}" stands for the file name of the car's main model.
struct SpecialFile
{
    std::string place;
    bool socket;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const SpecialFile& c, std::ostream* out)
{
    *out << testsupport::caseName(c.place + (c.socket ? " socket" : " named pipe"));
}

const SpecialFile specialFiles[] = {
    {"models/{model}", false},
    {"models/{model}", true},
    {"maps/body.bmp", false},
    {"maps/body.bmp", true},
    {"carchanger/cars/carlist.sav", false},
    {"carchanger/cars/carlist.sav", true},
    {"carchanger/cars/1.txt", false},
    {"carchanger/cars/1.txt", true},
};

class SpecialFiles : public GameFolderNotOurs, public ::testing::WithParamInterface<SpecialFile>
{
};

} // namespace

// A named pipe at a target, the car list or a texture list hung the run for ever with the lock
// held (its kept copy was a hard link to the pipe, and the checksum thread blocked opening
// it), and the dry run said it would work. The plan refuses it now, naming its kind, before
// anything changes; the lock is free at once.
TEST_P(SpecialFiles, ANamedPipeOrASocketWhereTheRunReadsOrWritesIsRefusedAtOnce)
{
    const auto program = m_root.path() / "package/carinstaller";
    std::error_code linked;
    std::filesystem::create_hard_link(CARINSTALLER_PROGRAM, program, linked);
    if (linked)
        std::filesystem::copy_file(CARINSTALLER_PROGRAM, program);
    testsupport::TempFolder scratch;
    const std::string gameArgument = gamePath().string();
    const auto& car = m_input.Cars.front();
    const SpecialFile& c = GetParam();
    const std::string place = testsupport::filledIn(c.place, {{"model", car.PrimaryModel}});

    std::filesystem::remove_all(gamePath());
    writeStockGame();
    ASSERT_TRUE(c.socket ? testsupport::makeSocket(gamePath() / place)
                         : testsupport::makeNamedPipe(gamePath() / place));
    const auto before = treeOf(gamePath());
    const std::string says = "Cannot install \"" + (gamePath() / place).string() +
                             "\": it is not a regular file (" +
                             (c.socket ? "a socket" : "a named pipe") + ")";

    for (const bool dryRun : {true, false}) {
        std::vector<std::string> arguments = {"--install", "--car", "1", "--game", gameArgument};
        if (dryRun)
            arguments.push_back("--dry-run");
        const auto run = testsupport::runProgram(scratch.path(), program, arguments);
        EXPECT_EQ(run.Status, 1) << (dryRun ? "dry run: " : "") << run.Err;
        EXPECT_THAT(run.Err, HasSubstr(says)) << (dryRun ? "dry run" : "run");
        EXPECT_EQ(treeOf(gamePath()), before) << (dryRun ? "dry run" : "run");
    }
    // The lock is free: with the file back, the next run installs.
    std::filesystem::remove(gamePath() / place);
    const auto next = testsupport::runProgram(scratch.path(), program,
                                              {"--install", "--car", "1", "--game", gameArgument});
    EXPECT_EQ(next.Status, 0) << next.Err;
    EXPECT_EQ(game("models/" + car.PrimaryModel), "MODEL");
}

INSTANTIATE_TEST_SUITE_P(Places, SpecialFiles, ::testing::ValuesIn(specialFiles),
                         ::testing::PrintToStringParamName());
#endif

namespace {

class ChangesBeforeTheCommit;

// "{model}" stands for the file name of the car's main model.
struct ChangeBeforeTheCommit
{
    const char* name;
    std::string file;
    std::function<void(ChangesBeforeTheCommit&)> change;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const ChangeBeforeTheCommit& c, std::ostream* out)
{
    *out << testsupport::caseName(c.name);
}

class ChangesBeforeTheCommit : public GameFolderNotOurs,
                               public ::testing::WithParamInterface<ChangeBeforeTheCommit>
{
public:
    static std::vector<ChangeBeforeTheCommit> rows();

protected:
    // The car list another program writes.
    static std::vector<records::CarListRow> theirs()
    {
        return {{"Their car", {"Somebody", "99"}, 0}};
    }
};

std::vector<ChangeBeforeTheCommit> ChangesBeforeTheCommit::rows()
{
    return {
        {"car list replaced by a rename", "carchanger/cars/carlist.sav",
         [](ChangesBeforeTheCommit& t) {
             t.writeGame("carchanger/cars/their.tmp", records::encodeCarList(theirs()));
             std::filesystem::rename(t.gamePath() / "carchanger/cars/their.tmp",
                                     t.gamePath() / "carchanger/cars/carlist.sav");
         }},
        {"car list rewritten in place", "carchanger/cars/carlist.sav",
         [](ChangesBeforeTheCommit& t) {
             std::ofstream(t.gamePath() / "carchanger/cars/carlist.sav",
                           std::ios::binary | std::ios::trunc)
                 << records::encodeCarList(theirs());
         }},
        {"model touched in place, same size", "models/{model}",
         [](ChangesBeforeTheCommit& t) {
             const auto model = t.gamePath() / ("models/" + t.m_input.Cars.front().PrimaryModel);
             std::fstream(model, std::ios::binary | std::ios::in | std::ios::out) << "S";
         }},
    };
}

} // namespace

// A file another program rewrites between the plan and the commit must not be replaced: a
// car list written by rename would lose that program's row silently, and a record whose kept
// copy, a hard link to the same file, does not match would leave it and every older record
// never to be undone. The run checks every file it read or replaces just before the commit
// and installs nothing.
TEST_P(ChangesBeforeTheCommit, AFileAnotherProgramChangesBeforeTheCommitStopsTheRun)
{
    const auto& car = m_input.Cars.front();
    const ChangeBeforeTheCommit& c = GetParam();
    const std::string file = testsupport::filledIn(c.file, {{"model", car.PrimaryModel}});
    std::filesystem::remove_all(gamePath());
    writeStockGame();
    struct AtCommit final : staging::CommitObserver
    {
        std::function<void()> step;
        void beforeCommit(const std::vector<staging::StagedFile>&) override { step(); }
    } other;
    other.step = [this, &c] { c.change(*this); };
    job::InstallJobSeams seams;
    seams.BeforeCommit = &other;

    const auto result = runJob("Flash GT", std::move(seams));

    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.failure().text(),
                HasSubstr("Another program changed \"" + (gamePath() / file).string() +
                          "\" while the installation ran. Try again."));
    EXPECT_THAT(result.failure().text(), HasSubstr("Nothing was installed"));
    if (file.ends_with("carlist.sav")) {
        EXPECT_EQ(carList(), theirs());
    }
    EXPECT_EQ(game("models/" + car.SecondaryModel), "stock " + car.SecondaryModel);
    EXPECT_EQ(game("maps/body.bmp"), "stock body");
    // No record, no work file, no journal: the run left nothing.
    for (const auto& [name, content] : gameFiles()) {
        EXPECT_FALSE(name.starts_with("carchanger/undo/")) << name;
        EXPECT_EQ(name.find(".carinstaller-"), std::string::npos) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ChangesBeforeTheCommit,
                         ::testing::ValuesIn(ChangesBeforeTheCommit::rows()),
                         ::testing::PrintToStringParamName());

// A damaged car list got its "I/O Error" box at start-up and again after the installation,
// when the file had already been replaced. The run tells it only for a file start-up did not
// read as it is now.
TEST_F(GameFolderNotOurs, TheCarListNoticeIsToldOnceForTheSameFile)
{
    writeStockGame();
    const std::string damaged = game("carchanger/cars/carlist.sav").substr(0, 30);
    const std::string list = m_input.GameFolder + "carchanger\\cars\\carlist.sav";
    const auto run = [&](bool startUpRead, bool changedSince) {
        std::filesystem::remove_all(gamePath() / "carchanger/undo");
        writeGame("carchanger/cars/carlist.sav", damaged);
        records::CarList shown;
        if (startUpRead) {
            EXPECT_TRUE(shown.loadCarList(m_fs, list).has_value());
        }
        if (changedSince)
            writeGame("carchanger/cars/carlist.sav", damaged + std::string(1, '\0'));
        job::InstallJobInput input;
        input.Install = m_input;
        input.ModCarName = "Flash GT";
        input.Cars = {{Car, "Car one"}};
        input.CarListShown = shown.readStamp();
        auto result = job::InstallJob(m_fs).run(input);
        EXPECT_TRUE(result.ok()) << result.failure().text();
        return result.ok() ? result.value().CarListNotice : std::nullopt;
    };
    EXPECT_EQ(run(true, false), std::nullopt);
    EXPECT_THAT(run(false, false).value_or(""), HasSubstr("carlist.sav\" is damaged"));
    EXPECT_THAT(run(true, true).value_or(""), HasSubstr("carlist.sav\" is damaged"));
}

// A run killed at any moment left full-size work files, an empty install_backup or a record
// without a manifest, which only a later run into the same folders cleared. The journal it
// writes before it makes anything names them for the next run, and nothing else goes: not a
// file of the player's, not what lies behind a link, not a folder that holds anything.
TEST_F(GameFolderNotOurs, TheNextRunClearsWhatAKilledRunLeftAndNothingElse)
{
    writeStockGame();
    // The killed run: a process that has ended.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    const std::string pid = std::to_string(ended);
    const auto named = [&pid](std::string text) {
        for (std::size_t at = text.find("77"); at != std::string::npos;
             at = text.find("77", at + pid.size()))
            text.replace(at, 2, pid);
        return text;
    };
    testsupport::TempFolder outside;
    outside.write(named("canary/.carinstaller-77-0.tmp"), "theirs");
    outside.write("canary/2024/photo.jpg", "photo");
    outside.makeFolder("canary/empty");
    const auto canary = treeOf(outside.path());
    std::filesystem::create_directory_symlink(outside.path() / "canary", gamePath() / "linked");

    writeGame(named("maps/.carinstaller-77-3.tmp"), "staged");
    writeGame(named("carchanger/cars/.carinstaller-77-4.old"), "kept");
    writeGame("maps/.carinstaller-78-0.tmp", "another run's");
    writeGame("maps/mine.bmp", "the player's");
    m_root.makeFolder("game/install_backup");
    m_root.makeFolder("game/sounds/made/deeper");
    writeGame("tables/made/holds.txt", "something");
    writeGame("carchanger/undo/3/0", "kept content");
    writeGame("carchanger/undo/2/manifest", "a finished record");
    std::filesystem::create_symlink("/nonexistent", gamePath() / named("maps/.carinstaller-77-5.tmp"));
    writeGame(std::string(staging::JournalName),
              named("carinstaller run journal 1\npid 77\nmade install_backup\nmade sounds/made\n"
                    "made sounds/made/deeper\nmade tables/made\nmade linked/empty\nstage maps\n"
                    "stage carchanger/cars\nstage linked\nstage ../outside\nrecord 3\nrecord 2\n"
                    "made models\nstage mo"));
    auto expected = gameFiles();
    for (const std::string& gone :
         {named("maps/.carinstaller-77-3.tmp"), named("carchanger/cars/.carinstaller-77-4.old"),
          std::string("install_backup"), std::string("sounds/made"),
          std::string("sounds/made/deeper"), std::string("carchanger/undo/3"),
          std::string("carchanger/undo/3/0"), std::string(staging::JournalName)})
        expected.erase(gone);

    auto tree = platform::GameTree::open(gamePath());
    ASSERT_TRUE(tree.ok());
    staging::removeLeftovers(tree.value());

    auto now = gameFiles();
    // The link and what it leads to are the player's; the link itself stays, as the broken one.
    EXPECT_TRUE(std::filesystem::is_symlink(gamePath() / named("maps/.carinstaller-77-5.tmp")));
    EXPECT_EQ(now, expected);
    // Nothing outside the game folder's real path, whatever the journal names.
    EXPECT_EQ(treeOf(outside.path()), canary);

    // The journal of a run that still goes on (on a file system without locks) is its own.
    const std::string live = std::to_string(::getppid());
    writeGame("maps/.carinstaller-" + live + "-0.tmp", "being written");
    writeGame(std::string(staging::JournalName),
              "carinstaller run journal 1\npid " + live + "\nstage maps\n");
    EXPECT_EQ(staging::removeLeftovers(gamePath()), 0);
    EXPECT_TRUE(inGame("maps/.carinstaller-" + live + "-0.tmp"));
    std::filesystem::remove(gamePath() / ("maps/.carinstaller-" + live + "-0.tmp"));

    // A run through the job does the same on its own, and leaves no journal.
    writeGame(named("maps/.carinstaller-77-3.tmp"), "staged");
    writeGame(std::string(staging::JournalName),
              named("carinstaller run journal 1\npid 77\nstage maps\n"));
    ASSERT_TRUE(runJob("Flash GT").ok());
    EXPECT_FALSE(inGame(named("maps/.carinstaller-77-3.tmp")));
    EXPECT_FALSE(inGame(std::string(staging::JournalName)));
}
