// SPDX-License-Identifier: MIT
#include "WinePrefixFixture.h"

#include "platform/InOutError.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Checks how wizard paths turn into host paths: drive letters, separators, dots, letter case in
// the code page, and the choice of the Wine prefix. The Resolve fixture puts one known file on
// drive C:, and its tests compare resolve() with the exact host path, then expect the exists,
// list, read and write calls to agree with it. DotsCases runs a table whose paths carry marks that
// expand() fills in at run time. CaseFold writes its own file for the row under test, and the last
// test works on environment variables alone.
class Resolve : public WinePrefixFixture
{
protected:
    Resolve() { writeHost(m_driveC / "Games" / "MODELS" / "FordTCO00.4DS", "game data"); }

    // "<c>", "<w>" and "<r>" stand for drive C:'s root, the working folder and the fixture root.
    std::string expand(std::string text) const
    {
        // The case tables are constants, while these folders are known only once the fixture
        // exists. With the working folder at /t/work, "<w>/file.txt" becomes "/t/work/file.txt".
        const std::pair<std::string, std::string> marks[] = {
            {"<c>", cRoot().string()}, {"<w>", m_work.string()}, {"<r>", m_root.string()}};
        for (const auto& [mark, value] : marks) {
            // The search restarts at the front after a replacement, so the loop ends only if the
            // folder's path does not contain the mark itself.
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
                text.replace(at, mark.size(), value);
        }
        return text;
    }
};

TEST_F(Resolve, DriveLettersSeparatorsAndCaseAllReachTheSameFile)
{
    // Spelt as on disk: resolve() must return the stored case, not the case it was asked with.
    const auto expected = cRoot() / "Games" / "MODELS" / "FordTCO00.4DS";
    for (const char* path :
         {"C:\\Games\\MODELS\\FordTCO00.4DS", "c:/Games/MODELS/FordTCO00.4DS",
          "C:\\games\\models\\fordtco00.4ds", "c:/GAMES\\Models//FORDTCO00.4ds"}) {
        EXPECT_EQ(fs().resolve(path), expected) << path;
        EXPECT_TRUE(fs().fileExists(path)) << path;
        EXPECT_FALSE(fs().folderExists(path)) << path;
    }
    EXPECT_TRUE(fs().folderExists("C:\\GAMES\\models"));
    EXPECT_FALSE(fs().fileExists("C:\\GAMES\\models"));
    // Windows would take a bare "C:" as the current folder of that drive; here it means the root.
    EXPECT_EQ(fs().resolve("C:"), cRoot());
    EXPECT_TRUE(fs().folderExists("c:\\"));
}

TEST_F(Resolve, UnmappedDriveDoesNotExistAndCannotBeWritten)
{
    // Q: has no link at all; D: links to a folder that is not there.
    for (const std::string drive : {"Q", "d"}) {
        const std::string folder = drive + ":\\Games";
        // An unmapped drive has no host path at all, unlike a missing folder on a mapped drive,
        // which still resolves.
        EXPECT_EQ(fs().resolve(folder), std::nullopt);
        EXPECT_FALSE(fs().folderExists(folder));
        EXPECT_FALSE(fs().fileExists(folder + "\\a.txt"));
        EXPECT_TRUE(fs().listFiles(folder).empty());
        EXPECT_THROW(fs().copyFile("C:\\Games\\MODELS\\FordTCO00.4DS", folder + "\\a.txt"),
                     platform::InOutError);

        // For "d" the message must hold both spellings: the folder as asked, "d:\Games", and the
        // drive in upper case, "Drive D: is not mapped".
        const std::string named = "Drive " +
                                  std::string(1, static_cast<char>(std::toupper(drive[0]))) +
                                  ": is not mapped";
        try {
            fs().createFolder(folder);
            ADD_FAILURE() << "createFolder succeeded on " << folder;
        } catch (const platform::InOutError& error) {
            EXPECT_THAT(error.what(), HasSubstr(folder));
            EXPECT_THAT(error.what(), HasSubstr(named));
            EXPECT_THAT(error.what(), HasSubstr(m_prefix.string()));
        }
        try {
            fs().writeFile(folder + "\\a.txt", "x");
            ADD_FAILURE() << "writeFile succeeded on " << folder;
        } catch (const platform::InOutError& error) {
            EXPECT_THAT(error.what(), HasSubstr(named));
        }
        EXPECT_THROW(fs().readFile(folder + "\\a.txt"), platform::InOutError);
    }
    EXPECT_THAT(entries(m_root), ElementsAre("prefix", "work"));
}

struct DotsCase
{
    const char* Name;
    const char* Path;
    const char* Expected;
};

// PrintToStringParamName() builds the test names from this output, so a Name must be unique in its
// table and hold only letters, digits and underscores.
void PrintTo(const DotsCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Path and Expected both go through expand(). In "C:\Games\MODELS\..\..\.." the first two ".."
// reach the root of the drive and the third stays there, which leaves "<c>".
const DotsCase dotsCases[] = {
    {"DotDotBackIntoTheSameFolder", "C:\\Games\\..\\Games\\.\\MODELS", "<c>/Games/MODELS"},
    {"DotDotAboveTheDriveRoot", "C:\\..\\..\\games", "<c>/Games"},
    {"MoreDotDotsThanFolders", "C:\\Games\\MODELS\\..\\..\\..", "<c>"},
    {"EmptyComponents", "C:\\\\Games\\\\\\MODELS\\\\", "<c>/Games/MODELS"},
    // ".." drops a component that does not exist, and lookups go on after it.
    {"DotDotAfterAMissingFolder", "C:\\Nope\\..\\games\\models", "<c>/Games/MODELS"},
    {"DotDotAfterAFile", "C:\\Games\\MODELS\\FordTCO00.4DS\\..", "<c>/Games/MODELS"},
    {"EmptyPath", "", "<w>"},
    {"Dot", ".", "<w>"},
    {"RelativeDotDot", "sub\\..\\file.txt", "<w>/file.txt"},
    // A relative path may climb out of the working folder, as a full Windows path would.
    {"RelativeOutOfTheWorkingFolder", "..\\PREFIX\\drive_c\\GAMES", "<r>/prefix/drive_c/Games"},
    {"HostPathWithDots", "<r>/work/../prefix/DRIVE_C/./games", "<r>/prefix/drive_c/Games"},
    {"DotDotAboveTheHostRoot", "/../../", "/"},
};

class DotsCases : public Resolve, public testing::WithParamInterface<DotsCase>
{
};

// The host itself would refuse ".." after a file or after a missing folder, so those two rows pass
// only if ".." is worked out on the text.
TEST_P(DotsCases, DotsAndEmptyComponentsAreRemovedTextually)
{
    const DotsCase& c = GetParam();
    EXPECT_EQ(fs().resolve(expand(c.Path)), expand(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(Paths, DotsCases, testing::ValuesIn(dotsCases),
                         testing::PrintToStringParamName());

// "\Games\" named a folder under the working folder instead of the root of its drive.
TEST_F(Resolve, LeadingBackslashStartsAtTheRoot)
{
    std::string windows = m_root.string() + "/prefix/DRIVE_C/games";
    std::replace(windows.begin(), windows.end(), '/', '\\');
    EXPECT_EQ(fs().resolve(windows), m_driveC / "Games");
    EXPECT_EQ(fs().resolve("\\"), std::filesystem::path("/"));
}

TEST_F(Resolve, MissingComponentsKeepTheirSpelling)
{
    // "games" takes its case from the disk; from the first missing name on there is nothing to
    // match, so the rest stays as asked.
    EXPECT_EQ(fs().resolve("C:\\games\\NewFolder\\Sub\\File.TXT"),
              cRoot() / "Games" / "NewFolder" / "Sub" / "File.TXT");
    fs().createFolder("C:\\GAMES\\NewFolder");
    // The wizard's single byte E9 must reach the disk as UTF-8 "é", and C9, its upper case, must
    // find that folder again.
    fs().createFolder("C:\\GAMES\\Caf\xE9");
    EXPECT_THAT(entries(m_driveC / "Games"), ElementsAre("Café", "MODELS", "NewFolder"));
    EXPECT_TRUE(fs().folderExists("C:\\games\\CAF\xC9"));
}

TEST_F(Resolve, CaseMatchTakesTheFirstEntryInFolderOrderUnlessOneIsExact)
{
    for (const char* name : {"abc", "ABC", "Abc", "aBc"})
        writeHost(m_driveC / "Same" / name, name);
    // The order in which a folder lists its entries depends on the file system, so the expected
    // winner is read from the disk instead of being fixed here.
    const std::string first = folderOrder(m_driveC / "Same").front();
    // "abC" equals none of the four names, so the first entry wins; "Abc" below exists exactly and
    // wins wherever it stands.
    EXPECT_EQ(fs().resolve("C:\\Same\\abC"), cRoot() / "Same" / first);
    EXPECT_EQ(fs().resolve("C:\\Same\\Abc"), cRoot() / "Same" / "Abc");
    EXPECT_EQ(fs().readFile("C:\\SAME\\ABC"), "ABC");
}

struct FoldCase
{
    const char* Name;
    const char* OnDisk;
    const char* Asked;
    bool Matches;
};

void PrintTo(const FoldCase& c, std::ostream* out)
{
    *out << c.Name;
}

class CaseFold : public WinePrefixFixture, public testing::WithParamInterface<FoldCase>
{
};

TEST_P(CaseFold, LettersOfTheCodePageMatchTheirOtherCase)
{
    const auto& c = GetParam();
    writeHost(m_driveC / "Fold" / c.OnDisk, "x");
    const std::string asked = std::string("C:\\fold\\") + c.Asked;
    EXPECT_EQ(fs().fileExists(asked), c.Matches);
    // Without a match resolve() would hand back the asked spelling, so there is no name on disk to
    // compare with.
    if (c.Matches) {
        EXPECT_EQ(fs().resolve(asked), cRoot() / "Fold" / c.OnDisk);
    }
}

// OnDisk is UTF-8, Asked is in the code page. Most accented pairs lie 0x20 apart, as À (C0) and à
// (E0) do, but so do × (D7) and ÷ (F7), and ß (DF) and ÿ (FF), which are no pairs. The octal
// escapes stop after three digits; a hex escape would swallow the A of "AFR" or the E of "ENA".
INSTANTIATE_TEST_SUITE_P(Letters, CaseFold,
                         testing::Values(FoldCase{"EAcute", "Café", "CAF\xC9", true},
                                         FoldCase{"LatinRangeEnds", "ÀÞ", "\xE0\xFE", true},
                                         FoldCase{"OE", "ŒUVRE", "\x9Cuvre", true},
                                         FoldCase{"SCaron", "Šafr", "\232AFR", true},
                                         FoldCase{"ZCaron", "žena", "\216ENA", true},
                                         FoldCase{"YDiaeresisLower", "ÿ", "\x9F", true},
                                         FoldCase{"YDiaeresisUpper", "Ÿ", "\xFF", true},
                                         FoldCase{"TimesIsNoLetter", "×", "\xF7", false},
                                         FoldCase{"SharpSHasNoUpper", "ß", "\xFF", false},
                                         FoldCase{"NoExpansion", "straße", "STRASSE", false}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST(WinePrefix, DefaultsToTheEnvironmentThenHome)
{
    // Copies the value, since later setenv calls may invalidate the pointer, and tells an unset
    // variable from an empty one so that it can be unset again.
    const auto keep = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto prefix = keep("WINEPREFIX");
    const auto home = keep("HOME");

    ::setenv("HOME", "/home/tester", 1);
    ::setenv("WINEPREFIX", "/games/torvane-prefix", 1);
    EXPECT_EQ(platform::FileSystem::defaultWinePrefix(), "/games/torvane-prefix");
    ::setenv("WINEPREFIX", "", 1);
    // An empty WINEPREFIX counts as unset.
    EXPECT_EQ(platform::FileSystem::defaultWinePrefix(), "/home/tester/.wine");
    ::unsetenv("WINEPREFIX");
    EXPECT_EQ(platform::FileSystem::defaultWinePrefix(), "/home/tester/.wine");

    // The environment belongs to the whole process. The checks above are EXPECT, which goes on
    // after a failure, so a failed one still gets here.
    for (const auto& [name, value] : {std::pair{"WINEPREFIX", prefix}, std::pair{"HOME", home}}) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

} // namespace
