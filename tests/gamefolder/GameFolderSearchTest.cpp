// SPDX-License-Identifier: MIT
#include "gamefolder/GameFolderSearch.h"
#include "gamefolder/GameFolderRule.h"
#include "GameHomes.h"
#include "TableRows.h"
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using gamefolder::SearchDetail;
using testsupport::GameHome;

// Checks how a game folder is recognised and which one is chosen among many home layouts. Name
// rules come first; then each home from the shared case table is built, searched in full and
// quickly, and the full choice goes through whereReport, so that folder, prefix, preset and report
// text must agree. The last test follows the prefix that belongs to a found folder and its Windows
// path. Folders are resolved here before comparison because links can give one folder several
// names.
std::string realPath(const std::filesystem::path& path)
{
    return std::filesystem::weakly_canonical(path).string();
}

TEST(GameFolderRule, NamesTheGameWithoutCaseBlanksAndPunctuation)
{
    for (const char* name : {"Torvane", "TORVANE", "Tor-vane", " tor vane ", "Torvane!"})
        EXPECT_TRUE(gamefolder::isGameName(name)) << name;
    // The whole name has to match and digits count: "Torvane-2" loses its hyphen but keeps the 2.
    for (const char* name : {"Torvane 2", "Torvanes", "Torva", "", "My Torvane", "Torvane-2"})
        EXPECT_FALSE(gamefolder::isGameName(name)) << name;

    // A looser test, for the name anywhere in a text. In "ttorvane" the second t breaks one match
    // and must itself begin the next.
    for (const char* text : {"\"name\" \"TOR-VANE\"", "ttorvane", "xx Tor vane yy"})
        EXPECT_TRUE(gamefolder::mayNameGame(text)) << text;
    // "torvaxne" has all the letters in order, but the x interrupts them.
    for (const char* text : {"\"name\" \"Torvan\"", "", "torvaxne"})
        EXPECT_FALSE(gamefolder::mayNameGame(text)) << text;

    const testsupport::TempFolder root;
    root.makeFolder("a/Models");
    root.makeFolder("b/modelsx");
    // The letter case of models does not count, and the path returned keeps the spelling on disk.
    EXPECT_EQ(gamefolder::modelsFolderOf(root.path() / "a"), root.path() / "a/Models");
    EXPECT_FALSE(gamefolder::modelsFolderOf(root.path() / "b"));
}

} // namespace

namespace testsupport {

// The row's test name, also where a failure prints the row.
static void PrintTo(const GameHomeCase& c, std::ostream* out)
{
    *out << caseName(c.What);
}

} // namespace testsupport

namespace {

class GameFolderSearchHomes : public ::testing::TestWithParam<testsupport::GameHomeCase>
{
};

// Each home's game folder, as --where reports it and as the wizard presets it; the quick
// search of the wizard's start chooses as the full one of --where does.
TEST_P(GameFolderSearchHomes, ChoosesTheGameFolderOfEveryHome)
{
    const testsupport::GameHomeCase& c = GetParam();
    const GameHome h;
    const auto expected = c.Build(h);
    const std::string variable = c.WinePrefix.empty() ? "" : h.elsewhere(c.WinePrefix).string();
    const char* winePrefix = c.WinePrefix.empty() ? nullptr : variable.c_str();
    const auto full = gamefolder::chooseGameFolder(winePrefix, h.home(), SearchDetail::Report);
    const auto quick = gamefolder::chooseGameFolder(winePrefix, h.home(), SearchDetail::Quick);

    const auto report = gamefolder::whereReport(full);
    EXPECT_EQ(report.Found, !expected.empty());
    if (expected.empty()) {
        EXPECT_FALSE(full.Folder);
        EXPECT_THAT(report.Lines.back(), ::testing::StartsWith("Game folder: none; "));
    } else {
        ASSERT_TRUE(full.Folder);
        EXPECT_EQ(realPath(*full.Folder), realPath(expected));
        EXPECT_THAT(report.Lines.back(),
                    ::testing::StartsWith("Game folder: " + realPath(expected) + "/"));
    }
    EXPECT_EQ(quick.Folder, full.Folder);
    EXPECT_EQ(quick.Prefix, full.Prefix);
    EXPECT_EQ(quick.Preset.Folder, full.Preset.Folder);
    EXPECT_EQ(full.Preset.Refusal.has_value(), c.Refused);

    const std::string pathBox = c.PathBox == "linux" ? realPath(expected) + "/" : c.PathBox;
    EXPECT_EQ(full.Preset.Folder.value_or(platform::Utf8Text("C:\\Program Files\\Torvane\\")).str(),
              pathBox);
    if (!c.WhereLine.empty()) {
        EXPECT_TRUE(std::any_of(
            report.Lines.begin(), report.Lines.end(),
            [&c](const std::string& line) { return line.find(c.WhereLine) != std::string::npos; }))
            << ::testing::PrintToString(report.Lines);
    }
}

INSTANTIATE_TEST_SUITE_P(, GameFolderSearchHomes, ::testing::ValuesIn(testsupport::gameHomeCases()),
                         ::testing::PrintToStringParamName());

// The prefix of the folder found is the run's: the one it lies in, else the one its launcher
// runs it in; a Windows path only through a drive other than Z:.
TEST(GameFolderSearch, TakesThePrefixOfTheFolderFound)
{
    const GameHome h;
    // A second prefix in the usual place, which must not be taken in place of the one under
    // compatdata.
    GameHome::prefix(h.home(".wine"));
    GameHome::prefix(h.home(".local/share/Steam/steamapps/compatdata/4711/pfx"));
    const auto folder =
        GameHome::steamApp(h.home(".local/share/Steam"), "4711", "Torvane", "Torvane");
    const auto choice = gamefolder::chooseGameFolder(nullptr, h.home(), SearchDetail::Report);
    EXPECT_EQ(choice.Prefix, h.home(".local/share/Steam/steamapps/compatdata/4711/pfx"));
    // The drive link d: is made only further down, so the library has no Windows path yet.
    EXPECT_FALSE(choice.WindowsFolder);
    EXPECT_THAT(gamefolder::choicePrefixText(choice),
                ::testing::HasSubstr("the prefix Steam runs the game in"));

    // A library reached through a drive letter of the prefix is named by it.
    std::filesystem::create_directory_symlink(h.home(".local/share/Steam"),
                                              choice.Prefix / "dosdevices/d:");
    // The part below the link's target, steamapps/common/Torvane, follows the letter with
    // backslashes and a closing one.
    EXPECT_EQ(gamefolder::windowsPathIn(choice.Prefix, folder), "D:\\steamapps\\common\\Torvane\\");
    // With nothing below the drive's root there is one backslash, not two.
    EXPECT_EQ(gamefolder::windowsPathIn(choice.Prefix, choice.Prefix / "drive_c"), "C:\\");
}

} // namespace
