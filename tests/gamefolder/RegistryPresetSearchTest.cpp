// SPDX-License-Identifier: MIT
#include "gamefolder/GameFolderSearch.h"
#include "SystemReg.h"
#include "TableRows.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using gamefolder::PrefixFinding;
using gamefolder::PrefixReason;
using Step = launchers::PrefixSearchStep;

// A fixture home, and a second folder beside it for what launchers keep elsewhere (a Steam
// library on another drive, a prefix a launcher's file names).
class Homes
{
public:
    // An empty argument gives the folder itself: joining an empty path would add a trailing slash,
    // and tests build expected report lines from this string, as in H + "/.wine".
    std::filesystem::path home(const std::string& relative = {}) const
    {
        return relative.empty() ? m_home.path() : m_home.path() / relative;
    }
    // The cases make a folder here known to the search through a launcher's file, a link or the
    // prefix variable, so finding it proves that this pointer was followed.
    std::filesystem::path elsewhere(const std::string& relative) const
    {
        return m_elsewhere.path() / relative;
    }

    // A prefix whose system.reg names C:\Games\Torvane\ (written as the game's installer writes
    // it); with the folder and its models folder on drive C when gameThere is true.
    static void gamePrefix(const std::filesystem::path& prefix, bool gameThere,
                           const char* valueLine = R"("idir"=hex:43,3a,5c,47,61,6d,65,73,5c,)"
                                                   R"(54,6f,72,76,61,6e,65,5c,00)")
    {
        // Four backslashes in the source are two in the file, which is how system.reg writes one
        // backslash of a key name. The value line is a parameter so that a case can store a
        // missing, mistyped or differently written value under the same key.
        write(prefix / "system.reg",
              testsupport::systemReg("win64", "Software\\\\Wow6432Node\\\\Quintrel\\\\Torvane",
                                     valueLine));
        // The order matters: the link needs its dosdevices folder to be there. Its target is
        // resolved from dosdevices, so "../drive_c" is the prefix's own drive_c. Creating a link
        // that already exists throws, so call this once for each prefix folder.
        std::filesystem::create_directories(prefix / "dosdevices");
        std::filesystem::create_directories(prefix / "drive_c");
        std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
        // Without this folder the registry still names the game, which makes the difference
        // between a prefix that merely holds the key and one whose game is there.
        if (gameThere)
            std::filesystem::create_directories(prefix / "drive_c/Games/Torvane/models");
    }
    // A prefix with a registry file but without the game's key. Cases put it in the search's way
    // to show that it is looked at and not chosen for being first.
    static void otherPrefix(const std::filesystem::path& prefix)
    {
        write(prefix / "system.reg", testsupport::systemReg("win64", "Software\\\\Other", ""));
    }
    // Makes the parent folders first, so callers may name a file deep in a home that is still
    // empty. Text goes out in binary mode, byte for byte, and replaces what the file held.
    static void write(const std::filesystem::path& file, const std::string& text)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Sets the age of the prefix by its system.reg, the file whose time decides between two
    // prefixes with the game. The file must exist, so call this after gamePrefix; a larger number
    // means an older prefix, 60 being older than 5.
    static void writtenAt(const std::filesystem::path& prefix, int minutesAgo)
    {
        std::filesystem::last_write_time(prefix / "system.reg",
                                         std::filesystem::file_time_type::clock::now() -
                                             std::chrono::minutes(minutesAgo));
    }

private:
    testsupport::TempFolder m_home;
    testsupport::TempFolder m_elsewhere;
};

// Writes Steam's newer list format, a numbered block with a "path" for each library: two libraries
// give the blocks "0" and "1". Paths go in unescaped, so they must hold no quote and no backslash.
// An empty vector gives a list with no blocks.
std::string libraryList(const std::vector<std::filesystem::path>& libraries)
{
    std::string text = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + libraries[i].string() +
                "\"\n\t\t\"label\"\t\t\"\"\n\t}\n";
    }
    return text + "}\n";
}

// Relative to the home, so it has to go through Homes::home() before use.
constexpr const char* FlatpakSteam = ".var/app/com.valvesoftware.Steam/data/Steam";

// One row of the launcher table: how to fill a home, and which prefix the search has to choose in
// it for which reason.
struct Keeper
{
    const char* what;
    // Builds the home; returns the prefix expected to be chosen.
    std::function<std::filesystem::path(const Homes&)> build;
    // Tells apart choices that would give the same path: being the only prefix with the game
    // folder, the newest of several, the first with the key, or the default when no prefix has the
    // key.
    PrefixReason reason;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const Keeper& c, std::ostream* out)
{
    *out << testsupport::caseName(c.what);
}

// The builders run inside the test, each on a Homes of its own, so rows cannot see each other's
// folders and their order here does not affect the results. Rows with a single game folder in
// place expect OnlyWithFolder.
const Keeper keepers[] = {
    {"Flatpak Steam with a second library on another path",
     [](const Homes& h) {
         const auto library = h.elsewhere("SteamLibrary");
         Homes::write(h.home(FlatpakSteam) / "steamapps/libraryfolders.vdf",
                      libraryList({h.home(FlatpakSteam), library}));
         // The first library has a prefix too, but without the key. The search must go on to the
         // second library instead of settling for the first prefix it meets.
         Homes::otherPrefix(h.home(FlatpakSteam) / "steamapps/compatdata/100/pfx");
         Homes::gamePrefix(library / "steamapps/compatdata/2400/pfx", true);
         return library / "steamapps/compatdata/2400/pfx";
     },
     PrefixReason::OnlyWithFolder},
    {"native Steam, a library in the older list format",
     [](const Homes& h) {
         // In the older format the number is followed directly by the path, with no block around
         // it, and stands beside entries such as "TimeNextStatsReport" that are no libraries.
         const auto library = h.elsewhere("OldLibrary");
         Homes::write(h.home(".local/share/Steam/steamapps/libraryfolders.vdf"),
                      "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1690000000\"\n"
                      "\t\"1\"\t\t\"" +
                          library.string() + "\"\n}\n");
         Homes::gamePrefix(library / "steamapps/compatdata/77/pfx", true);
         return library / "steamapps/compatdata/77/pfx";
     },
     PrefixReason::OnlyWithFolder},
    {"Steam's library list in config/, the Steam folder under its usual link",
     [](const Homes& h) {
         const auto library = h.elsewhere("Lib");
         // The real folder is reached through the relative link .steam/steam, resolved from
         // .steam. The list lies in config/ alone here, so a search that reads just
         // steamapps/libraryfolders.vdf would miss the library.
         std::filesystem::create_directories(h.home(".local/share/Steam"));
         std::filesystem::create_directories(h.home(".steam"));
         std::filesystem::create_directory_symlink("../.local/share/Steam", h.home(".steam/steam"));
         Homes::write(h.home(".local/share/Steam/config/libraryfolders.vdf"),
                      libraryList({library}));
         Homes::gamePrefix(library / "steamapps/compatdata/5/pfx", true);
         return library / "steamapps/compatdata/5/pfx";
     },
     PrefixReason::OnlyWithFolder},
    {"Heroic, native, its GamesConfig naming a prefix",
     [](const Homes& h) {
         // The prefix is inside the game's object, while "version" and "explicit" beside it are
         // plain values. Reading the file must cope with both kinds of member.
         Homes::write(h.home(".config/heroic/GamesConfig/Torvane.json"),
                      R"({"Torvane": {"winePrefix": ")" + h.elsewhere("HeroicPrefix").string() +
                          R"("}, "version": "v0", "explicit": true})");
         Homes::gamePrefix(h.elsewhere("HeroicPrefix"), true);
         return h.elsewhere("HeroicPrefix");
     },
     PrefixReason::OnlyWithFolder},
    {"Heroic as a Flatpak, the prefix written with ~",
     [](const Homes& h) {
         // The ~ has to become the home passed to the search, which is the fixture's folder and
         // not the home of the user running the tests.
         Homes::write(h.home(".var/app/com.heroicgameslauncher.hgl/config/heroic/"
                             "GamesConfig/a1b2.json"),
                      R"({"a1b2": {"winePrefix": "~/Prefixes/Torvane"}})");
         Homes::gamePrefix(h.home("Prefixes/Torvane"), true);
         return h.home("Prefixes/Torvane");
     },
     PrefixReason::OnlyWithFolder},
    {"Heroic running the game with Proton: the prefix in pfx/ of the folder it names",
     [](const Homes& h) {
         Homes::write(h.home(".config/heroic/GamesConfig/Torvane.json"),
                      R"({"Torvane": {"winePrefix": ")" + h.elsewhere("Proton").string() +
                          R"("}})");
         // The folder Heroic names has a version file but no system.reg; the registry is one level
         // down. The expected prefix is therefore Proton/pfx and not the path written in the JSON
         // file.
         Homes::write(h.elsewhere("Proton/version"), "GE-Proton8-25\n");
         Homes::gamePrefix(h.elsewhere("Proton/pfx"), true);
         return h.elsewhere("Proton/pfx");
     },
     PrefixReason::OnlyWithFolder},
    {"Heroic's default prefix folder",
     [](const Homes& h) {
         // No launcher file names this prefix, so it can be found just by looking through Heroic's
         // default folder.
         Homes::gamePrefix(h.home("Games/Heroic/Prefixes/default/Torvane"), true);
         return h.home("Games/Heroic/Prefixes/default/Torvane");
     },
     PrefixReason::OnlyWithFolder},
    {"a Lutris game file naming a prefix elsewhere",
     [](const Homes& h) {
         Homes::write(h.home(".local/share/lutris/games/torvane-1690000000.yml"),
                      "game:\n  exe: x.exe\n  prefix: " + h.elsewhere("lutris/torvane").string() +
                          "\nwine:\n  version: lutris-7.2\n");
         Homes::gamePrefix(h.elsewhere("lutris/torvane"), true);
         return h.elsewhere("lutris/torvane");
     },
     PrefixReason::OnlyWithFolder},
    {"Lutris as a Flatpak, the runner's prefix",
     [](const Homes& h) {
         // Here the prefix stands under "wine:", whereas the row before has it under "game:"; both
         // places count.
         Homes::write(h.home(".var/app/net.lutris.Lutris/config/lutris/games/t.yml"),
                      "wine:\n  prefix: " + h.elsewhere("flatlutris").string() + "\n");
         Homes::gamePrefix(h.elsewhere("flatlutris"), true);
         return h.elsewhere("flatlutris");
     },
     PrefixReason::OnlyWithFolder},
    {"Bottles as a Flatpak",
     [](const Homes& h) {
         const auto bottle = h.home(".var/app/com.usebottles.bottles/data/bottles/bottles/Torvane");
         Homes::gamePrefix(bottle, true);
         return bottle;
     },
     PrefixReason::OnlyWithFolder},
    {"a CrossOver bottle",
     [](const Homes& h) {
         Homes::gamePrefix(h.home(".cxoffice/Torvane"), true);
         return h.home(".cxoffice/Torvane");
     },
     PrefixReason::OnlyWithFolder},
    {"broken JSON, YAML and VDF files passed over",
     [](const Homes& h) {
         // The VDF and YAML files each contain a path /x before they break off. The good bottle
         // must still be found, so one unreadable file may not end the search.
         Homes::write(h.home(".local/share/Steam/steamapps/libraryfolders.vdf"),
                      "\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\" \"/x\"\n");
         Homes::write(h.home(".config/heroic/GamesConfig/broken.json"), "{\"a\": {");
         Homes::write(h.home(".config/lutris/games/broken.yml"), "game: [\n  prefix: /x");
         Homes::gamePrefix(h.home(".local/share/bottles/bottles/Torvane"), true);
         return h.home(".local/share/bottles/bottles/Torvane");
     },
     PrefixReason::OnlyWithFolder},
    {"two prefixes with the key, only the later one's game folder there",
     [](const Homes& h) {
         Homes::gamePrefix(h.home(".wine"), false);
         Homes::gamePrefix(h.home(".cxoffice/Torvane"), true);
         // The .wine registry was written just now and is the newer one, yet it loses: a game
         // folder that is there outranks both the age of system.reg and the place in the search
         // order.
         Homes::writtenAt(h.home(".cxoffice/Torvane"), 60);
         return h.home(".cxoffice/Torvane");
     },
     PrefixReason::OnlyWithFolder},
    {"both game folders there: the newer system.reg wins",
     [](const Homes& h) {
         Homes::gamePrefix(h.home(".wine"), true);
         Homes::gamePrefix(h.home("Games/torvane"), true);
         // Both times are set explicitly, since two files written one right after the other differ
         // too little to rely on. With 60 minutes against 5, Games/torvane is newer and wins
         // although .wine is looked at earlier.
         Homes::writtenAt(h.home(".wine"), 60);
         Homes::writtenAt(h.home("Games/torvane"), 5);
         return h.home("Games/torvane");
     },
     PrefixReason::NewestWithFolder},
    {"both game folders there, the first one newer",
     [](const Homes& h) {
         Homes::gamePrefix(h.home(".wine"), true);
         Homes::gamePrefix(h.home("Games/torvane"), true);
         // The same two prefixes with the ages swapped. Together with the row before, this shows
         // that the time decides and not the position in the search.
         Homes::writtenAt(h.home(".wine"), 5);
         Homes::writtenAt(h.home("Games/torvane"), 60);
         return h.home(".wine");
     },
     PrefixReason::NewestWithFolder},
    {"a game folder without its models folder counts as not there",
     [](const Homes& h) {
         Homes::gamePrefix(h.home("Games/a"), false);
         // Games/a now has the folder its registry names, but no models in it. It is also the
         // newer prefix, so it would win if the bare folder were enough.
         std::filesystem::create_directories(h.home("Games/a/drive_c/Games/Torvane"));
         Homes::gamePrefix(h.home("Games/b"), true);
         Homes::writtenAt(h.home("Games/b"), 60);
         return h.home("Games/b");
     },
     PrefixReason::OnlyWithFolder},
    {"no game folder there: the first prefix with the key, a refused value included",
     [](const Homes& h) {
         Homes::otherPrefix(h.home(".wine"));
         // The value is written as a string where the default line has hex data, so it is refused.
         // The prefix still holds the key and comes before Games/b, which has a readable value but
         // no folder either, so it stays the first with the key.
         Homes::gamePrefix(h.home("Games/a"), false, R"("idir"="C:\\Games\\Torvane\\")");
         Homes::gamePrefix(h.home("Games/b"), false);
         return h.home("Games/a");
     },
     PrefixReason::FirstWithKey},
    {"no key anywhere: ~/.wine",
     [](const Homes& h) {
         // The existing prefix without the key is not taken. The answer is the default ~/.wine,
         // even though that folder does not exist in this home.
         Homes::otherPrefix(h.home("Games/a"));
         return h.home(".wine");
     },
     PrefixReason::NoKey},
};

// Gives each row of keepers a test of its own, so one failing launcher does not hide the others.
class Keepers : public testing::TestWithParam<Keeper>
{
};

TEST_P(Keepers, FindsTheGameWhereverALauncherKeepsIt)
{
    const Keeper& c = GetParam();
    const Homes homes;
    // The home must be filled before the search runs, as the builder both creates the folders and
    // returns the path to expect. The null pointer below stands for an unset $WINEPREFIX.
    const auto expected = c.build(homes);
    const auto search = gamefolder::searchGamePrefix(nullptr, homes.home());
    EXPECT_EQ(search.Chosen, expected);
    EXPECT_EQ(search.Reason, c.reason);
    // ChosenLook is an index into Looks and has to point at the chosen prefix, also in the last
    // row, where ~/.wine has no folder. An index out of range makes at() throw, which fails the
    // test.
    EXPECT_EQ(search.Looks.at(search.ChosenLook).Prefix, expected);
    // The run's quicker search, newest system.reg first, comes to the same prefix.
    EXPECT_EQ(gamefolder::chooseGamePrefix(nullptr, homes.home()), expected);
}

// Test names come from PrintTo above, thus from each row's text. GoogleTest does not accept
// duplicate names in a suite, so a new row needs a text that stays distinct.
INSTANTIATE_TEST_SUITE_P(Launchers, Keepers, testing::ValuesIn(keepers),
                         testing::PrintToStringParamName());

// The keepers row on broken files checks the choice; this test checks that each such file is
// reported as Unreadable rather than silently skipped.
TEST(GamePrefixSearch, PassesOverBrokenLauncherFiles)
{
    const Homes h;
    const auto vdf = h.home(".local/share/Steam/steamapps/libraryfolders.vdf");
    const auto json = h.home(".config/heroic/GamesConfig/broken.json");
    const auto yaml = h.home(".config/lutris/games/broken.yml");
    Homes::write(vdf, "\"libraryfolders\" {");
    Homes::write(json, "{\"a\": {");
    Homes::write(yaml, "game: [\n");
    // A FIFO under a library list's name would block a plain open.
    const auto fifo = h.home(".local/share/Steam/config/libraryfolders.vdf");
    std::filesystem::create_directories(fifo.parent_path());
    // An assertion that ends the test at once: without the FIFO, the list expected at the end
    // could not come about.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::filesystem::path> unreadable;
    for (const Step& step : launchers::searchWinePrefixes(h.home())) {
        if (step.What == Step::Kind::Unreadable)
            unreadable.push_back(step.Path);
    }
    // The comparison includes the order: Steam's list in steamapps/, then the one in config/, then
    // Heroic, then Lutris. The FIFO counts as unreadable and not as a missing file.
    EXPECT_EQ(unreadable, (std::vector<std::filesystem::path>{vdf, fifo, json, yaml}));
}

TEST(GamePrefixSearch, SearchesEachSteamLibraryOnce)
{
    // ~/.steam/steam is a link to ~/.local/share/Steam, whose list names itself, a library
    // elsewhere twice (once through a link) and one on a drive that is not mounted.
    const Homes h;
    const auto steam = h.home(".local/share/Steam");
    const auto library = h.elsewhere("Lib");
    std::filesystem::create_directories(h.home(".steam"));
    std::filesystem::create_directories(steam);
    std::filesystem::create_directory_symlink("../.local/share/Steam", h.home(".steam/steam"));
    std::filesystem::create_directory_symlink(library, h.elsewhere("LibLink"));
    // Four entries for two real libraries: Steam's own folder, the library, its link, and a path
    // that is not created anywhere and so plays the missing drive.
    Homes::write(steam / "steamapps/libraryfolders.vdf",
                 libraryList({steam, library, h.elsewhere("LibLink"), h.elsewhere("unmounted")}));
    Homes::otherPrefix(steam / "steamapps/compatdata/1/pfx");
    Homes::otherPrefix(library / "steamapps/compatdata/2/pfx");

    std::vector<std::string> seen;
    for (const Step& step : launchers::searchWinePrefixes(h.home())) {
        // An exact match, which leaves out the steps that other launchers add for this home.
        if (step.Launcher != "Steam")
            continue;
        // Each step becomes one line of text, so that a mismatch shows kind and path together. The
        // kinds not listed fall to "other "; the missing config/libraryfolders.vdf is the one case
        // of it expected below.
        const std::string kind = step.What == Step::Kind::Prefix        ? "prefix "
                                 : step.What == Step::Kind::SameLibrary ? "same "
                                 : step.What == Step::Kind::NoFolder    ? "none "
                                 : step.What == Step::Kind::LibraryList ? "list "
                                 : step.What == Step::Kind::Library     ? "library "
                                 : step.What == Step::Kind::Unreachable ? "unreachable "
                                                                        : "other ";
        // Same holds the name under which a library was met first and is empty for steps that
        // repeat nothing, so the " = " part appears for second names alone.
        seen.push_back(kind + step.Path.string() +
                       (step.Same.empty() ? "" : " = " + step.Same.string()));
    }
    // The link .steam/steam is looked at first, so the library goes by that name and the real path
    // is the repetition. The real path turns up twice, as a usual Steam folder and as an entry of
    // the list, but is expected once.
    const std::string link = h.home(".steam/steam").string();
    // Each library is named once as such, and each second name once.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "library " + link,
                        "list " + link + "/steamapps/libraryfolders.vdf",
                        "other " + link + "/config/libraryfolders.vdf",
                        "prefix " + link + "/steamapps/compatdata/1/pfx",
                        "same " + steam.string() + " = " + link,
                        "library " + library.string(),
                        "prefix " + library.string() + "/steamapps/compatdata/2/pfx",
                        "same " + h.elsewhere("LibLink").string() + " = " + library.string(),
                        "unreachable " + h.elsewhere("unmounted").string(),
                    }));
}

// For the prefix search a set variable is final: it wins although ~/.wine has the complete game
// and the named prefix lacks the folder. Choosing a game folder differs, as SaysWhatWasNotFound
// shows: there the search goes on.
TEST(GamePrefixSearch, WinePrefixVariableWins)
{
    const Homes h;
    Homes::gamePrefix(h.home(".wine"), true);
    Homes::gamePrefix(h.elsewhere("chosen"), false);
    const auto search = gamefolder::searchGamePrefix(h.elsewhere("chosen").c_str(), h.home());
    EXPECT_EQ(search.Chosen, h.elsewhere("chosen"));
    EXPECT_EQ(search.Reason, PrefixReason::Variable);
    // No steps means that no launcher was searched at all. The named prefix is still looked into,
    // which is why Looks has an entry.
    EXPECT_TRUE(search.Steps.empty());
    EXPECT_EQ(search.Looks.at(0).Finding, PrefixFinding::FolderMissing);
    EXPECT_EQ(gamefolder::chooseGamePrefix(h.elsewhere("chosen").c_str(), h.home()),
              h.elsewhere("chosen"));
    // Empty counts as not set.
    EXPECT_EQ(gamefolder::searchGamePrefix("", h.home()).Chosen, h.home(".wine"));
    EXPECT_EQ(gamefolder::chooseGamePrefix("", h.home()), h.home(".wine"));
}

// One row of the table of prefix states: what to put into a folder and what a look into it must
// report.
struct PrefixContent
{
    // Serves both as the folder's name below elsewhere() and as the source of the test's name, so
    // it must be distinct and usable as a path.
    const char* relative;
    std::function<void(const std::filesystem::path&)> build;
    PrefixFinding finding;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const PrefixContent& c, std::ostream* out)
{
    *out << testsupport::caseName(c.relative);
}

// The rows follow how far a look gets: folder, system.reg, the key, its value, the value's type,
// the folder it names, and the models folder in it. Each finding names the first of these that is
// lacking, and FolderFound means that none is.
const PrefixContent prefixContents[] = {
    {"missing", [](const auto&) {}, PrefixFinding::NoFolder},
    {"empty", [](const auto& p) { std::filesystem::create_directories(p); },
     PrefixFinding::NoRegistry},
    {"not-a-registry", [](const auto& p) { Homes::write(p / "system.reg", "REGEDIT4\n"); },
     PrefixFinding::NoKey},
    {"other", [](const auto& p) { Homes::otherPrefix(p); }, PrefixFinding::NoKey},
    {"no-value", [](const auto& p) { Homes::gamePrefix(p, false, R"("other"=hex:00)"); },
     PrefixFinding::NoValue},
    {"refused", [](const auto& p) { Homes::gamePrefix(p, false, R"("idir"=dword:0000005c)"); },
     PrefixFinding::Refused},
    {"no-backslash", [](const auto& p) { Homes::gamePrefix(p, false, R"("idir"=hex:54,6f,00)"); },
     PrefixFinding::FolderMissing},
    {"gone", [](const auto& p) { Homes::gamePrefix(p, false); }, PrefixFinding::FolderMissing},
    {"no-models",
     [](const auto& p) {
         // The game folder is made here with maps but without models, so the finding is NoModels;
         // without the next line it would be FolderMissing.
         Homes::gamePrefix(p, false);
         std::filesystem::create_directories(p / "drive_c/Games/Torvane/maps");
     },
     PrefixFinding::NoModels},
    // Looked up as Wine looks names up: the letter case of the folders does not count.
    {"other-case",
     [](const auto& p) {
         // Passing false is essential: true would also create the folder in the exact spelling,
         // and the row would pass even if letter case mattered.
         Homes::gamePrefix(p, false);
         std::filesystem::create_directories(p / "drive_c/GAMES/torvane/Models");
     },
     PrefixFinding::FolderFound},
    {"there", [](const auto& p) { Homes::gamePrefix(p, true); }, PrefixFinding::FolderFound},
};

class PrefixContents : public testing::TestWithParam<PrefixContent>
{
};

TEST_P(PrefixContents, TellsWhatEachPrefixHolds)
{
    const Homes h;
    const PrefixContent& c = GetParam();
    // Just a name until build runs. The row "missing" relies on that, as its builder creates
    // nothing.
    const auto prefix = h.elsewhere(c.relative);
    c.build(prefix);
    EXPECT_EQ(gamefolder::lookIntoPrefix(prefix, "Wine").Finding, c.finding);
}

INSTANTIATE_TEST_SUITE_P(Prefixes, PrefixContents, testing::ValuesIn(prefixContents),
                         testing::PrintToStringParamName());

TEST(WhereReport, ListsEveryPlaceThenTheChoice)
{
    const Homes h;
    const auto steam = h.home(FlatpakSteam);
    const auto library = h.elsewhere("SteamLibrary");
    Homes::write(steam / "steamapps/libraryfolders.vdf", libraryList({steam, library}));
    Homes::otherPrefix(steam / "steamapps/compatdata/100/pfx");
    Homes::gamePrefix(library / "steamapps/compatdata/2400/pfx", true);
    // This prefix has the key but not the folder. It is listed as such, and does not keep the
    // Steam prefix from being the only one whose game folder is there.
    Homes::gamePrefix(h.home(".cxoffice/Torvane"), false);
    Homes::write(h.home(".config/heroic/GamesConfig/broken.json"), "{");

    const std::string H = h.home().string();
    const std::string app = H + "/.var/app/com.valvesoftware.Steam";
    const auto report = gamefolder::whereReport(
        gamefolder::chooseGameFolder(nullptr, h.home(), gamefolder::SearchDetail::Report));
    // The lines follow the search order, with the choice in the last two. "2 libraries" counts the
    // list's entries, Steam's own folder included. An absent Flatpak app gets one line for its
    // whole folder, while for Steam, whose app folder exists, the places inside are named one by
    // one.
    const std::vector<std::string> expected = {
        "$WINEPREFIX: not set",
        "Wine prefix " + H + "/.wine: no folder",
        "Steam " + H + "/.steam/steam: no folder",
        "Steam " + H + "/.local/share/Steam: no folder",
        "Steam (Flatpak) " + app + "/.local/share/Steam: no folder",
        "Steam (Flatpak) " + app + "/data/Steam/steamapps/libraryfolders.vdf: 2 libraries",
        "Steam (Flatpak) " + app + "/data/Steam/config/libraryfolders.vdf: no file",
        "Steam (Flatpak) prefix " + app + "/data/Steam/steamapps/compatdata/100/pfx: no key",
        "Steam (Flatpak) prefix " + library.string() +
            "/steamapps/compatdata/2400/pfx: the key and its folder C:\\Games\\Torvane\\",
        "Heroic " + H + "/.config/heroic/GamesConfig/broken.json: cannot be read, passed over",
        "Heroic (Flatpak) " + H + "/.var/app/com.heroicgameslauncher.hgl: no folder",
        "Heroic " + H + "/Games/Heroic/Prefixes: no folder",
        "Lutris " + H + "/.config/lutris/games: no folder",
        "Lutris " + H + "/.local/share/lutris/games: no folder",
        "Lutris (Flatpak) " + H + "/.var/app/net.lutris.Lutris: no folder",
        "Lutris " + H + "/Games: no folder",
        "Bottles " + H + "/.local/share/bottles/bottles: no folder",
        "Bottles (Flatpak) " + H + "/.var/app/com.usebottles.bottles: no folder",
        "CrossOver prefix " + H +
            "/.cxoffice/Torvane: the key and its folder C:\\Games\\Torvane\\, the folder missing",
        "Prefix chosen: " + library.string() +
            "/steamapps/compatdata/2400/pfx, the only one whose game folder is there",
        "Game folder: " + library.string() +
            "/steamapps/compatdata/2400/pfx/drive_c/Games/Torvane/ (C:\\Games\\Torvane\\ in the "
            "prefix), as the game's registry entry names it",
    };
    // Compared as a whole, so a line added, dropped or moved in the search shows up here.
    EXPECT_EQ(report.Lines, expected);
    EXPECT_TRUE(report.Found);
}

TEST(WhereReport, SaysWhatWasNotFound)
{
    const Homes h;
    // A path that is not created, so the variable is set but leads nowhere.
    const std::string missing = h.elsewhere("nowhere").string();
    auto report = gamefolder::whereReport(
        gamefolder::chooseGameFolder(missing.c_str(), h.home(), gamefolder::SearchDetail::Report));
    // Said, and the search goes on; with nothing found the registry preset stands.
    EXPECT_EQ(report.Lines.front(),
              "$WINEPREFIX " + missing +
                  ": no folder; it leads to no game folder, the search goes on");
    // With no game folder anywhere, the prefix falls back to the one the variable names, although
    // it does not exist, and the path box keeps its preset.
    EXPECT_EQ(std::vector<std::string>(report.Lines.end() - 2, report.Lines.end()),
              (std::vector<std::string>{
                  "Prefix chosen: " + missing + ", as $WINEPREFIX names it",
                  "Game folder: none; the path box keeps C:\\Program Files\\Torvane\\"}));
    // A prefix was chosen, but Found speaks of the game folder, and there is none.
    EXPECT_FALSE(report.Found);

    // Created after the first report, which needs a home without any prefix. The string value is
    // of the wrong type, so this prefix holds the key but yields no folder.
    Homes::gamePrefix(h.home(".wine"), false, R"("idir"="C:\\Games\\Torvane\\")");
    report = gamefolder::whereReport(
        gamefolder::chooseGameFolder(nullptr, h.home(), gamefolder::SearchDetail::Report));
    // Stops the test if the report is too short, because indexing past the lines below would be
    // undefined.
    ASSERT_GE(report.Lines.size(), 3u);
    EXPECT_EQ(report.Lines[1], "Wine prefix " + h.home(".wine").string() +
                                   ": the key, its value refused (Invalid data type for 'idir')");
    EXPECT_EQ(report.Lines.end()[-2], "Prefix chosen: " + h.home(".wine").string() +
                                          ", the first that holds the key; none names a game "
                                          "folder that is there");
    // The reason for the refusal appears twice, in the prefix's own line and here, where it
    // explains why the path box keeps its preset.
    EXPECT_EQ(report.Lines.back(), "Game folder: none; the entry is refused (Invalid data type "
                                   "for 'idir'), the path box keeps C:\\Program Files\\Torvane\\");
    EXPECT_FALSE(report.Found);
}

} // namespace
