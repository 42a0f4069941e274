// SPDX-License-Identifier: MIT
#include "UndoFixture.h"

#include "cli/HelpVerb.h"
#include "FolderTree.h"
#include "gamefolder/GameFolderSearch.h"
#include "ProgramRun.h"
#include "SystemReg.h"
#include "TableRows.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <set>
#include <thread>
#include <unistd.h>

using ::testing::HasSubstr;

// The program started from a terminal, over a game folder with installations to undo.
class CommandLine : public UndoFixture
{
};

namespace {

constexpr int Wizard = -1;

struct StartCase
{
    std::vector<std::string> arguments;
    int status;
    const char* out; // a part of standard output
    const char* err; // a part of standard error
};

// The row's test name, also where a failure prints the row.
void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << testsupport::caseName(c.arguments);
}

const StartCase startCases[] = {
    {{}, Wizard, "", ""},
    {{"-platform", "offscreen"}, Wizard, "", ""},
    {{"--platform", "xcb", "-style", "fusion", "-display", ":1", "-geometry", "+0+0",
      "-qwindowgeometry", "514x340", "-reverse", "-stylesheet=x.qss"},
     Wizard,
     "",
     ""},
    // A file manager may pass the file it was started on.
    {{"/home/anna/roadster/setup.ini"}, Wizard, "", ""},
    {{"--version"}, 0, "Car Installer 1.3\n", ""},
    {{"-platform", "xcb", "--version"}, 0, "Car Installer 1.3\n", ""},
    {{"-h"}, 0, "WINEPREFIX", ""},
    {{"--help"}, 0, "--game DIR", ""},
    {{"--Undo"}, 2, "", "unknown option \"--Undo\""},
    {{"--unod"}, 2, "", "unknown option \"--unod\""},
    {{"--undone"}, 2, "", "unknown option \"--undone\""},
    {{"-x", "setup.ini"}, 2, "", "unknown option \"-x\""},
    {{"--history", "--game", "a", "--game", "b"}, 2, "", "--game is given twice"},
    {{"--history", "--history"}, 2, "", "--history is given twice"},
    {{"--undo", "2", "--undo"}, 2, "", "--undo is given twice"},
    {{"-h", "--help"}, 2, "", "--help is given twice"},
    {{"--undo", "--force", "--force"}, 2, "", "--force is given twice"},
    {{"--force"}, 2, "", "say what to do"},
    {{"--game", "/x"}, 2, "", "say what to do"},
    {{"--undo", "--history"}, 2, "", "only one of"},
    {{"--version", "--help"}, 2, "", "only one of"},
    {{"--history", "--force"}, 2, "", "--force goes with --undo"},
    {{"--undo", "x"}, 2, "", "unknown argument \"x\""},
    {{"--undo", "0"}, 2, "", "unknown argument \"0\""},
    {{"--undo", "--game"}, 2, "", "--game needs the game folder"},
    {{"--undo", "--game="}, 2, "", "--game needs the game folder"},
    {{"--where", "--where"}, 2, "", "--where is given twice"},
    {{"--where", "--history"}, 2, "", "only one of"},
    {{"--where", "--game", "/x"}, 2, "", "it takes no --game"},
    {{"--where", "--force"}, 2, "", "--force goes with --undo"},
    {{"--where", "x"}, 2, "", "unknown argument \"x\""},
    // Without a search to report, --where says so.
    {{"--where"}, 1, "", "--where cannot search here"},
};

class CommandLineStarts : public CommandLine, public ::testing::WithParamInterface<StartCase>
{
};

} // namespace

// Every way of starting the program: which arguments open the wizard, and what the others
// print and end with. An unknown option, or an option given twice, ends with status 2 and a
// line that names it; it opens no wizard.
TEST_P(CommandLineStarts, EachCommandLineOpensTheWizardOrPrintsAndExits)
{
    const StartCase& c = GetParam();
    EXPECT_EQ(cli::isCommandLine(c.arguments), c.status != Wizard);
    if (c.status == Wizard)
        return;
    std::ostringstream out, err;
    EXPECT_EQ(cli::runCommandLine(c.arguments, {m_fs, out, err, {}}), c.status);
    EXPECT_THAT(out.str(), HasSubstr(c.out));
    EXPECT_THAT(err.str(), HasSubstr(c.err));
    if (c.status == 2) {
        // What was wrong, then the usage; nothing on standard output.
        EXPECT_THAT(err.str(), HasSubstr(cli::HelpVerb::Usage));
        EXPECT_EQ(out.str(), "");
    } else if (c.status == 0) {
        EXPECT_EQ(err.str(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineStarts, ::testing::ValuesIn(startCases),
                         ::testing::PrintToStringParamName());

// --where prints the search's report and ends with 0 only when the preset folder is there;
// --history and --undo name the prefix their game folder comes from, and a $WINEPREFIX that
// names no folder is said to be one.
TEST_F(CommandLine, WhereReportsTheSearchAndTheVerbsNameTheirPrefix)
{
    const auto prefix = m_root.path() / "prefix";
    // A home without launchers, beside the prefix.
    const auto home = m_root.path() / "home";
    const auto gamePrefix = [&prefix, &home] {
        return gamefolder::chooseGameFolder(prefix.c_str(), home, gamefolder::SearchDetail::Report);
    };
    const auto preset = [this](std::string&) -> std::optional<std::string> {
        return m_root.dir() + "game/";
    };

    std::ostringstream out, err;
    EXPECT_EQ(cli::runCommandLine({"--where"}, {m_fs, out, err, {}, gamePrefix}), 1);
    EXPECT_THAT(out.str(),
                HasSubstr("$WINEPREFIX " + prefix.string() +
                          ": no folder; it leads to no game folder, the search goes on\n"));
    EXPECT_THAT(out.str(),
                HasSubstr("\nPrefix chosen: " + prefix.string() +
                          ", as $WINEPREFIX names it\n"
                          "Game folder: none; the path box keeps C:\\Program Files\\Torvane\\\n"));
    EXPECT_EQ(err.str(), "");

    // The key naming a folder that is there, with its models folder.
    m_root.write("prefix/system.reg",
                 testsupport::systemReg("win32", "Software\\\\Quintrel\\\\Torvane",
                                        "\"idir\"=hex:43,3a,5c,67,5c,00"));
    m_root.makeFolder("prefix/drive_c/g/models");
    m_root.makeFolder("prefix/dosdevices");
    std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
    out.str({});
    EXPECT_EQ(cli::runCommandLine({"--where"}, {m_fs, out, err, {}, gamePrefix}), 0);
    EXPECT_THAT(out.str(), HasSubstr(": the key and its folder C:\\g\\\n"));
    EXPECT_THAT(out.str(), HasSubstr("\nGame folder: " + m_root.dir() +
                                     "prefix/drive_c/g/ (C:\\g\\ in the prefix), as the game's "
                                     "registry entry names it\n"));

    out.str({});
    EXPECT_EQ(cli::runCommandLine({"--history"}, {m_fs, out, err, preset, gamePrefix}), 0);
    EXPECT_THAT(out.str(),
                HasSubstr("Game folder " + m_root.dir() + "game/, from the Wine prefix " +
                          prefix.string() + ", as $WINEPREFIX names it\n"));
    EXPECT_EQ(err.str(), "");
}

TEST_F(CommandLine, UndoWithoutRecordsOrWithoutAGameFolderFails)
{
    EXPECT_EQ(command({"--undo"}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("no installation to undo"));

    installRecorded("Flash GT");
    EXPECT_EQ(command({"--undo", "7"}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("no installation 7 in"));

    std::ostringstream out, err;
    const auto noPreset = [](std::string& reason) {
        reason = "no registry entry";
        return std::optional<std::string>();
    };
    EXPECT_EQ(cli::runCommandLine({"--undo"}, {m_fs, out, err, noPreset}), 1);
    EXPECT_THAT(err.str(), HasSubstr("no registry entry\nGive it with --game DIR"));
    EXPECT_EQ(cli::runCommandLine({"--history", "--game", (m_root.path() / "none").string()},
                                  {m_fs, out, err, {}}),
              1);
    EXPECT_THAT(err.str(), HasSubstr("there is no game folder"));
    EXPECT_EQ(out.str(), "");
}

TEST_F(CommandLine, HelpNamesEveryArgument)
{
    std::ostringstream out, err;
    EXPECT_EQ(cli::runCommandLine({"--help"}, {m_fs, out, err, {}}), 0);
    for (const char* argument :
         {"--undo N",     "--history",      "--where",         "--install",         "--car N",
          "--dry-run",    "--create",       "--backup-sounds", "--backup-vehicles", "--color NAME",
          "--model NAME", "--addon N=NAME", "--language",      "--check",           "--package DIR",
          "-h, --help",   "--version",      "--game DIR",      "--force",           "WINEPREFIX"})
        EXPECT_THAT(out.str(), HasSubstr(argument));
    EXPECT_EQ(err.str(), "");
}

#ifdef CARINSTALLER_PROGRAM
namespace {

// The program from a terminal without a display, its output in files in the scratch folder.
testsupport::ProgramRun runProgram(const std::filesystem::path& scratch,
                                   std::vector<std::string> arguments)
{
    return testsupport::runProgram(scratch, CARINSTALLER_PROGRAM, std::move(arguments));
}

struct ProgramCase
{
    std::vector<std::string> arguments;
    int status;
    const char* out;
    const char* err;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const ProgramCase& c, std::ostream* out)
{
    *out << testsupport::caseName(c.arguments);
}

const ProgramCase programCases[] = {
    {{"--version"}, 0, "Car Installer 1.3\n", ""},
    {{"-h"}, 0, "Usage: carinstaller", ""},
    {{"--Undo"}, 2, "", "carinstaller: unknown option \"--Undo\"\nUsage: carinstaller"},
    {{"--history", "--game", "a", "--game", "b"}, 2, "", "--game is given twice"},
    // The scratch folder holds no prefix yet.
    {{"--history"}, 1, "", "$WINEPREFIX names "},
    {{"--where"}, 1, "\nPrefix chosen: ", ""},
    // The program lies in a folder without setup.ini.
    {{"--check"}, 1, "setup.ini: error: this file is missing", ""},
    {{"--install", "--car", "1", "--game", "/no/such/game", "--dry-run"},
     1,
     "",
     "carinstaller: the package's setup.ini cannot be read or names no model: "},
    {{}, 1, "", "No display found: carinstaller needs an X11 or Wayland desktop.\n"},
    {{"setup.ini", "-platform", "xcb"}, 1, "", "No display found"},
};

class CommandLineProgram : public ::testing::TestWithParam<ProgramCase>
{
};

} // namespace

// The real program, started from a terminal without a display: what is not the wizard's
// prints and exits before Qt is started; what opens the wizard says that it needs a display
// and exits with 1, never aborting in Qt.
TEST_P(CommandLineProgram, AnswersWithoutADisplayAndNeverAborts)
{
    const ProgramCase& c = GetParam();
    testsupport::TempFolder scratch;
    const testsupport::ProgramRun run = runProgram(scratch.path(), c.arguments);
    EXPECT_EQ(run.Status, c.status) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr(c.out));
    EXPECT_THAT(run.Err, HasSubstr(c.err));
    if (*c.out == '\0') {
        EXPECT_EQ(run.Out, "");
    }
    if (*c.err == '\0') {
        EXPECT_EQ(run.Err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineProgram, ::testing::ValuesIn(programCases),
                         ::testing::PrintToStringParamName());

TEST_F(CommandLine, TheProgramUndoesWithoutADisplayInTheFolderThatTheRegistryNames)
{
    writeStockGame();
    const auto stock = gameFiles();
    installRecorded("Flash GT");
    testsupport::TempFolder scratch;
    const std::string game = (m_root.path() / "game").string();

    const testsupport::ProgramRun history =
        runProgram(scratch.path(), {"--history", "--game", game});
    EXPECT_EQ(history.Status, 0) << history.Err;
    EXPECT_THAT(history.Out, HasSubstr("1  "));
    EXPECT_THAT(history.Out, HasSubstr("Flash GT  replaces Car one (1)"));

    // Without --game: the folder that the game's registry entry names, C:\game\ here.
    scratch.write("prefix/system.reg",
                  "WINE REGISTRY Version 2\n#arch=win32\n\n[Software\\\\Quintrel\\\\Torvane] 1\n"
                  "\"idir\"=hex:43,3a,5c,67,61,6d,65,5c,00\n");
    scratch.makeFolder("prefix/dosdevices");
    std::filesystem::create_directory_symlink(m_root.path(),
                                              scratch.path() / "prefix/dosdevices/c:");
    const testsupport::ProgramRun undo = runProgram(scratch.path(), {"--undo"});
    EXPECT_EQ(undo.Status, 0) << undo.Err;
    EXPECT_THAT(undo.Out, HasSubstr("Undid installation 1 (Flash GT)"));
    EXPECT_EQ(undo.Err, "");
    EXPECT_EQ(gameFiles(), stock);

    const testsupport::ProgramRun again = runProgram(scratch.path(), {"--undo", "--game", game});
    EXPECT_EQ(again.Status, 1);
    EXPECT_THAT(again.Err, HasSubstr("no installation to undo"));
    EXPECT_EQ(again.Out, "");
}
#endif

#ifdef CARINSTALLER_PROGRAM
namespace {

// The game's files as a player sees them: no folders, no undo records.
std::map<std::string, std::string> playerFiles(const std::filesystem::path& game)
{
    return testsupport::treeOf(game, [](const std::string& name, const auto& status) {
        return !std::filesystem::is_directory(status) && !name.starts_with("carchanger/undo");
    });
}

} // namespace

// The installation's promise holds for its undo: killed at any moment, every file holds its
// installed or its stock content, and the next undo finishes the work.
TEST_F(CommandLine, AnUndoKilledAtAnyMomentLeavesOldOrNewContentAndTheNextOneFinishes)
{
    writeStockGame();
    const auto stock = playerFiles(m_root.path() / "game");
    testsupport::TempFolder scratch;
    const std::vector<std::string> undo = {"--undo", "--game", (m_root.path() / "game").string()};

    // How long a whole undo takes, so that the kills fall within it.
    installRecorded("Flash GT");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(runProgram(scratch.path(), undo).Status, 0);
    const auto whole = std::chrono::steady_clock::now() - start;

    // Twenty kills at least, and on until one has fallen in the middle of a commit (about a
    // third do), which is what the test is for.
    std::mt19937 random(13);
    int midway = 0;
    int round = 0;
    constexpr int Rounds = 20;
    constexpr int MostRounds = 400;
    for (; round < MostRounds && (round < Rounds || midway == 0); ++round) {
        SCOPED_TRACE(round);
        installRecorded("Flash GT");
        const auto installed = playerFiles(m_root.path() / "game");
        const pid_t pid = testsupport::startProgram(scratch.path(), CARINSTALLER_PROGRAM, undo);
        std::this_thread::sleep_for(whole * (random() % 1000) / 1000);
        ::kill(pid, SIGKILL);
        testsupport::finishProgram(scratch.path(), pid);

        const auto killed = playerFiles(m_root.path() / "game");
        std::set<std::string> names;
        for (const auto* files : {&stock, &installed, &killed}) {
            for (const auto& [name, content] : *files) {
                if (name.find(".carinstaller-") == std::string::npos)
                    names.insert(name);
            }
        }
        for (const std::string& name : names) {
            const auto value = [&name](const std::map<std::string, std::string>& files) {
                const auto found = files.find(name);
                return found == files.end() ? std::string("(none)") : found->second;
            };
            EXPECT_TRUE(value(killed) == value(stock) || value(killed) == value(installed))
                << name << ": " << value(killed);
        }
        midway += killed != stock && killed != installed ? 1 : 0;

        const testsupport::ProgramRun again = runProgram(scratch.path(), undo);
        EXPECT_TRUE(again.Status == 0 ||
                    again.Err.find("no installation to undo") != std::string::npos)
            << again.Err;
        EXPECT_EQ(playerFiles(m_root.path() / "game"), stock);
    }
    std::printf("%d of %d kills fell in the middle of an undo's commit\n", midway, round);
    EXPECT_GT(midway, 0) << "no kill of " << round << " fell in the middle of a commit";
}
#endif
