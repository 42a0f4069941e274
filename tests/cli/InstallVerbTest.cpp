// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "TableRows.h"

#include "staging/GameFolderLock.h"

#include <gmock/gmock.h>

#include <set>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class InstallVerb : public CliFixture
{
protected:
    std::vector<std::string> install(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), {"--install", "--game", gameFolder()});
        return arguments;
    }

    // The targets of the lines that name a file: "new", "replaced" or "backup" first.
    static std::set<std::string> fileLines(const std::string& output)
    {
        std::set<std::string> targets;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string kind, target;
            words >> kind >> target;
            if (kind == "new" || kind == "replaced" || kind == "backup")
                targets.insert(target);
        }
        return targets;
    }
};

// The arguments of an installation into the fixture's game folder.
std::vector<std::string> intoGame(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"--install", "--game", "{game}"});
    return arguments;
}

// "{game}" stands for the game folder, "{root}" for the test's folder.
struct Mistake
{
    std::vector<std::string> arguments;
    int status;
    std::string err;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const Mistake& c, std::ostream* out)
{
    *out << testsupport::caseName(c.arguments);
}

const Mistake mistakes[] = {
    {{"--install"}, 2, "--install needs the car to replace"},
    {{"--install", "--check", "--car", "1"}, 2, "only one of"},
    {{"--car", "1"}, 2, "--car goes with --install only"},
    {{"--history", "--dry-run"}, 2, "--dry-run goes with --install only"},
    {{"--install", "--car", "1", "--dry-run", "--dry-run"}, 2, "--dry-run is given twice"},
    {{"--install", "--car"}, 2, "--car needs a value"},
    {{"--install", "--car=1", "--color", "a", "--color=b"}, 2, "--color is given twice"},
    {{"--install", "--car", "1", "--backup-sounds"}, 2, "--backup-sounds goes with --sounds"},
    {{"--install", "--car", "1", "--backup-vehicles"}, 2, "goes with --vehicles"},
    {{"--install", "--car", "1", "--addon", "5=red.bmp"}, 2, "N the question from 1 to 4"},
    {{"--install", "--car", "1", "--addon", "2"}, 2, "--addon takes N=NAME"},
    {{"--install", "--car", "1", "--addon", "1=a", "--addon", "1=b"},
     2,
     "--addon 1 is given twice"},
    {{"--install", "--car", "1", "--package", "x"}, 2, "--package goes with --check only"},
    {{"--install", "--car", "1", "--undo"}, 2, "only one of"},
    {{"--install", "--car", "1", "setup.ini"}, 2, "unknown argument \"setup.ini\""},
    // Checked against the catalogue and the package.
    {intoGame({"--car", "208"}), 2, "there is no car row 208: the rows are 0 to 207"},
    {intoGame({"--car", "-1"}), 2, "there is no car row -1"},
    {intoGame({"--car", "1", "--car", "bolt ace coupe (blau)"}), 2,
     "car 1 \"Bolt Ace Coupe (blau)\" is given twice"},
    {intoGame({"--car", "Forder"}), 2,
     "no car is named \"Forder\"; names that contain it:\n  6 \"Bolt Ace Forder (blau)\"\n"},
    {intoGame({"--car", "Zeppelin"}), 2, "no car is named \"Zeppelin\"\n"},
    // A make header is no car, in single mode and as the only rows of multiple mode; the
    // terminal says so in English, not in the window's words of the language chosen.
    {intoGame({"--car", "0"}), 2,
     "carinstaller: row 0 \"[--Bolt Ace--]\" is no car but a make header or separator\n"},
    {intoGame({"--car", "0", "--car", "31"}), 2, "carinstaller: none of the rows is a car\n"},
    {intoGame({"--car", "0", "--language", "fr"}), 2, "is no car but a make header"},
    {intoGame({"--car", "1", "--language", "es"}), 2, "--language takes de, en, cs or fr"},
    {intoGame({"--car", "1", "--sounds"}), 2, "--sounds: the package has no sounds"},
    {intoGame({"--car", "1", "--vehicles"}), 2, "the package has no vehicle table"},
    {intoGame({"--car", "1", "--color", "red.bmp"}), 2, "the package has no colour variants"},
    {intoGame({"--car", "1", "--model", "fast.4ds"}), 2, "the package has no alternative models"},
    {intoGame({"--car", "1", "--addon", "1=red.bmp"}), 2, "asks no add-on colour question 1"},
    {{"--install", "--car", "1", "--game", "{root}none/"},
     1,
     "there is no game folder {root}none/\nGive --create"},
};

class InstallVerbMistakes : public InstallVerb, public ::testing::WithParamInterface<Mistake>
{
};

} // namespace

// What the options ask for that the package, the catalogue or the other options do not allow
// is named, ends with status 2 (1 for a game folder that is not there), and writes nothing.
TEST_P(InstallVerbMistakes, EachMistakeIsNamedAndChangesNothing)
{
    const auto stock = tree();
    const Mistake& c = GetParam();
    const std::map<std::string, std::string> folders = {{"game", gameFolder()},
                                                        {"root", m_root.dir()}};
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments)
        arguments.push_back(testsupport::filledIn(argument, folders));
    EXPECT_EQ(command(arguments), c.status);
    EXPECT_THAT(m_err.str(), HasSubstr(testsupport::filledIn(c.err, folders)));
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(tree(), stock);
    EXPECT_FALSE(m_root.exists("none"));
}

INSTANTIATE_TEST_SUITE_P(Arguments, InstallVerbMistakes, ::testing::ValuesIn(mistakes),
                         ::testing::PrintToStringParamName());

TEST_F(InstallVerb, InstallsTheChosenCarAndListsEveryFileWritten)
{
    const auto car = entry(1);
    writeGame("models/" + car.PrimaryModel, "stock");

    // A display name without regard to case.
    ASSERT_EQ(command(install({"--car", "BOLT ACE coupe (blau)", "--backup"})), 0) << m_err.str();
    EXPECT_EQ(m_err.str(), "");
    EXPECT_EQ(m_out.str(), "backup    install_backup/" + car.PrimaryModel + "\n" +
                               "replaced  models/" + car.PrimaryModel + "\n" + "new       models/" +
                               car.SecondaryModel + "\n" + "new       models/" + car.CrashModel +
                               "\n" +
                               "new       maps/body.bmp\n"
                               "new       carchanger/cars/1.txt\n"
                               "new       carchanger/cars/carlist.sav\n"
                               "Installed Roadster into " +
                               gameFolder() + "; carinstaller --undo 1 puts it back.\n");
    EXPECT_EQ(game("install_backup/" + car.PrimaryModel), "stock");
    EXPECT_EQ(game("models/" + car.PrimaryModel), "MODEL");
    EXPECT_EQ(game("models/" + car.CrashModel), "CRASH");
    EXPECT_EQ(game("carchanger/cars/1.txt"), "body.bmp\r\n");

    // Two cars are multiple mode, the rows named in any order; the car list gets the names of
    // the language chosen.
    ASSERT_EQ(command(install({"--car", "12", "--car", "5", "--language", "en"})), 0)
        << m_err.str();
    for (const int row : {5, 12}) {
        EXPECT_EQ(game("models/" + entry(row).PrimaryModel), "MODEL");
        EXPECT_EQ(game("carchanger/cars/" + std::to_string(row) + ".txt"), "body.bmp\r\n");
    }
    for (const int row : {5, 12})
        EXPECT_EQ(game("models/" + entry(row).CrashModel), "CRASH");
    EXPECT_THAT(game("carchanger/cars/carlist.sav"), HasSubstr("Bolt Ace Coupe (red)"));
    EXPECT_THAT(m_out.str(), HasSubstr("--undo 2 puts it back"));

    ASSERT_EQ(command({"--history", "--game", gameFolder()}), 0);
    EXPECT_THAT(m_out.str(), HasSubstr("Roadster  replaces Bolt Ace Coupe (red) (5)"));
    // "Standard" is every list's first entry, also where the package offers no list.
    EXPECT_EQ(command(install({"--car", "1", "--model", "Standard", "--color", "Standard"})), 0)
        << m_err.str();
}

// On a terminal the run shows how far it is on one line, which is cleared when it ends; into
// a file or a pipe it shows nothing.
TEST_F(InstallVerb, ShowsItsProgressOnATerminalOnly)
{
    ASSERT_EQ(command(install({"--car", "1"}), true), 0);
    const std::string err = m_err.str();
    EXPECT_TRUE(err.starts_with("\rcarinstaller: copying, ")) << err;
    EXPECT_THAT(err, HasSubstr("\rcarinstaller: copying, 100% of 76 bytes\033[K"));
    EXPECT_THAT(err, HasSubstr("\rcarinstaller: waiting for the disk\033[K"));
    EXPECT_TRUE(err.ends_with("\r\033[K")) << err;
    EXPECT_THAT(m_out.str(), HasSubstr("Installed Roadster"));
}

// Where the window would not offer a backup, the run goes on without it and says so.
TEST_F(InstallVerb, ABackupTheWindowWouldNotOfferIsLeftOutWithANote)
{
    m_root.write("package/sounds/on.wav", "NEW ON");
    m_root.write("package/tables/vehicles.bin", "NEW TABLE");
    const struct
    {
        const char* option;
        const char* install;
        const char* note;
    } cases[] = {
        {"--backup", nullptr, "no car to be replaced has its stock model in the game folder"},
        {"--backup-sounds", "--sounds",
         "no car to be replaced has a stock sound in the game folder"},
        {"--backup-vehicles", "--vehicles", "the game folder has no tables\\vehicles.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        std::vector<std::string> arguments = install({"--car", "1", c.option});
        if (c.install)
            arguments.push_back(c.install);
        EXPECT_EQ(command(arguments), 0);
        EXPECT_EQ(m_err.str(), std::string("carinstaller: note: ") + c.note +
                                   "; going on without that backup\n");
        EXPECT_FALSE(inGame("install_backup"));
    }
    EXPECT_EQ(game("sounds/" + entry(1).SoundOn), "NEW ON");
    EXPECT_EQ(game("tables/vehicles.bin"), "NEW TABLE");
}

TEST_F(InstallVerb, CreateMakesAMissingGameFolderThatGetsNoRecords)
{
    const std::vector<std::string> arguments = {"--install", "--car",  "1",
                                                "--create",  "--game", m_root.dir() + "new/"};
    ASSERT_EQ(command(arguments), 0) << m_err.str();
    EXPECT_EQ(m_root.read("new/models/" + entry(1).PrimaryModel), "MODEL");
    EXPECT_EQ(m_root.read("new/maps/body.bmp"), "BODY");
    EXPECT_FALSE(m_root.exists("new/carchanger/cars"));
    // Once it is there, --create changes nothing about the run.
    ASSERT_EQ(command(arguments), 0) << m_err.str();
    EXPECT_TRUE(m_root.exists("new/carchanger/cars/carlist.sav"));
}

// The dry run takes no lock: it plans beside a running installation, which the real run
// waits for by refusing.
TEST_F(InstallVerb, ALockedGameFolderStopsTheInstallationButNotTheDryRun)
{
    auto lock = staging::GameFolderLock::take(m_root.path() / "game");
    ASSERT_TRUE(lock.ok());
    EXPECT_EQ(command(install({"--car", "1", "--dry-run"})), 0) << m_err.str();
    // The undo record's folders, as the run makes them.
    EXPECT_THAT(m_out.str(), HasSubstr("create folder  carchanger\n"));
    EXPECT_THAT(m_out.str(), HasSubstr("create folder  carchanger/undo\n"));
    EXPECT_EQ(command(install({"--car", "1"})), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("Another installation or undo is running"));
    EXPECT_FALSE(inGame("maps"));
}

namespace {

class DryRun : public InstallVerb
{
};

} // namespace

// The dry run reads only: no folder, no file, no lock, no clean-up of what killed runs left
// (a work file beside a target, a record without its manifest). What it lists is what the
// installation then writes.
TEST_F(DryRun, ChangesNothingAndPrintsWhatTheRunWouldDo)
{
    const auto car = entry(1);
    writeGame("models/" + car.PrimaryModel, "stock");
    writeGame("models/.carinstaller-999999999-1.new", "left by a killed run");
    m_root.makeFolder("game/carchanger/undo/4");
    // One row ("Old", "Hill Billy", "204"), already in the game's car list.
    writeGame("carchanger/cars/carlist.sav",
              std::string("LVF\x01\x00\x02\x00\x00\x00\x00\x00\x03\x00Old\x0a\x00"
                          "Hill Billy\x03\x00"
                          "204",
                          33));
    const auto before = tree();

    ASSERT_EQ(command(install({"--car", "1", "--backup", "--dry-run"})), 0) << m_err.str();
    EXPECT_EQ(tree(), before);
    const std::string plan = m_out.str();
    for (const std::string& line : std::vector<std::string>{
             "create folder  install_backup\n",
             "create folder  maps\n",
             "new       install_backup/" + car.PrimaryModel + "  (backup of models/" +
                 car.PrimaryModel + ")  5 bytes\n",
             "replaced  models/" + car.PrimaryModel + "  backed up to install_backup/" +
                 car.PrimaryModel + "  5 bytes\n",
             "new       maps/body.bmp  4 bytes\n",
             std::string("Car list carchanger/cars/carlist.sav before:\n"
                         "  Old | Hill Billy | 204\n"
                         "after:\n"
                         "  Old | Hill Billy | 204\n"
                         "  Roadster | Bolt Ace Coupe (blau) | 1\n"),
             std::string("Texture list carchanger/cars/1.txt: body.bmp\n"),
             std::string("Undo record: the previous content of 2 files, 38 bytes"),
         })
        EXPECT_THAT(plan, HasSubstr(line));
    EXPECT_THAT(plan, Not(HasSubstr("create folder  models")));

    ASSERT_EQ(command(install({"--car", "1", "--backup"})), 0) << m_err.str();
    EXPECT_EQ(fileLines(m_out.str()), fileLines(plan));
    // The run itself clears both.
    EXPECT_FALSE(inGame("carchanger/undo/4"));
    EXPECT_FALSE(inGame("models/.carinstaller-999999999-1.new"));
}

// A plan that fails says why, with status 1, and changes nothing either.
TEST_F(DryRun, APlanThatFailsSaysWhyAndChangesNothing)
{
    m_root.makeFolder("game/maps/body.bmp");
    const auto before = tree();
    EXPECT_EQ(command(install({"--car", "1", "--dry-run"})), 1);
    EXPECT_EQ(m_err.str(), "carinstaller: the installation would fail: Nothing would be "
                           "installed; the game's files are as they are.\nCannot write file \"" +
                               gameFolder() + "maps/body.bmp\": Is a directory\n");
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(tree(), before);
}
