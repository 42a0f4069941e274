// SPDX-License-Identifier: MIT
#include "gamefolder/launchers/BottlePrograms.h"
#include "gamefolder/launchers/HeroicGamesConfig.h"
#include "gamefolder/launchers/HeroicInstalledGames.h"
#include "gamefolder/launchers/LutrisDatabase.h"
#include "gamefolder/launchers/LutrisGameConfig.h"
#include "gamefolder/launchers/SteamAppManifest.h"
#include "GameHomes.h"
#include "TableRows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include <optional>
#include <string>
#include <vector>

namespace {

using Prefixes = std::optional<std::vector<std::string>>;

// One row for the readers that turn a launcher's config text into Wine prefixes; the Heroic and
// Lutris tables share it.
struct Case
{
    const char* what;
    const char* text;
    // Unset means the text could not be read as a config, while an empty list means it was read
    // and names no prefix. The readers must keep these two apart.
    Prefixes prefixes;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << testsupport::caseName(c.what);
}

// In the row with two games, b has a number, c an empty string and d no prefix at all, so only a
// and e remain. The ~ in e's path is passed on unexpanded. Top-level entries that are not objects,
// such as version in the first row, are skipped without failing the file.
const Case heroicConfigs[] = {
    {"one game, as Heroic writes it",
     R"({
  "Torvane": {
    "autoInstallDxvk": true,
    "winePrefix": "/home/anna/Games/Heroic/Prefixes/Torvane",
    "wineVersion": { "bin": "/usr/bin/wine", "name": "Wine Default", "type": "wine" }
  },
  "version": "v0",
  "explicit": true
})",
     Prefixes{{"/home/anna/Games/Heroic/Prefixes/Torvane"}}},
    {"two games, and ones without a usable prefix",
     R"({"a": {"winePrefix": "/p/a"}, "b": {"winePrefix": 7}, "c": {"winePrefix": ""},
            "d": {}, "e": {"winePrefix": "~/p/e"}})",
     Prefixes{{"/p/a", "~/p/e"}}},
    {"an object without games", "{}", Prefixes{std::vector<std::string>{}}},
    {"cut short", R"({"a": {"winePrefix": "/p/a")", std::nullopt},
    {"not an object", R"([{"winePrefix": "/p/a"}])", std::nullopt},
    {"not JSON", "winePrefix=/p/a", std::nullopt},
    {"empty", "", std::nullopt},
};

class HeroicConfigs : public testing::TestWithParam<Case>
{
};

TEST_P(HeroicConfigs, ReadsEachGamesWinePrefix)
{
    EXPECT_EQ(launchers::heroicWinePrefixes(GetParam().text), GetParam().prefixes);
}

INSTANTIATE_TEST_SUITE_P(Files, HeroicConfigs, testing::ValuesIn(heroicConfigs),
                         testing::PrintToStringParamName());

// At most one prefix comes out: with /g under game and /w under wine, only /w is returned. A wine
// entry that is a list is tolerated, but a list or bare word at the top level fails. An empty file
// counts as a config without a prefix, unlike empty text for Heroic, which is no valid JSON.
const Case lutrisConfigs[] = {
    {"the game's prefix, as Lutris writes it",
     "game:\n  exe: /home/anna/Games/torvane/drive_c/Games/Torvane/Game.exe\n"
     "  prefix: /home/anna/Games/torvane\nsystem: {}\nwine:\n  version: lutris-7.2\n",
     Prefixes{{"/home/anna/Games/torvane"}}},
    {"the runner's prefix first", "game:\n  prefix: /g\nwine:\n  prefix: /w\n", Prefixes{{"/w"}}},
    {"quoted, with the home as ~", "game: {prefix: \"~/Games/t v\"}", Prefixes{{"~/Games/t v"}}},
    {"no prefix", "game:\n  exe: /x.exe\nwine: []\n", Prefixes{std::vector<std::string>{}}},
    {"a prefix that is no text", "game:\n  prefix: {a: 1}\n", Prefixes{std::vector<std::string>{}}},
    {"an empty file", "", Prefixes{std::vector<std::string>{}}},
    {"not YAML", "game: [unclosed\n  prefix: /g\n", std::nullopt},
    {"a list, not a game", "- game\n- prefix\n", std::nullopt},
    {"a bare word", "torvane", std::nullopt},
};

class LutrisConfigs : public testing::TestWithParam<Case>
{
};

TEST_P(LutrisConfigs, ReadsTheWineOrGamePrefix)
{
    EXPECT_EQ(launchers::lutrisWinePrefixes(GetParam().text), GetParam().prefixes);
}

INSTANTIATE_TEST_SUITE_P(Files, LutrisConfigs, testing::ValuesIn(lutrisConfigs),
                         testing::PrintToStringParamName());

} // namespace

namespace {

// The manifest is nested key and value text; the reader takes three values from AppState and must
// cope with the nested UserConfig block.
TEST(SteamAppManifest, ReadsTheAppAndRefusesFoldersOutsideCommon)
{
    const char* manifest = "\"AppState\"\n{\n\t\"appid\"\t\t\"4711\"\n\t\"name\"\t\t\"Torvane\"\n"
                           "\t\"installdir\"\t\t\"Torvane\"\n\t\"UserConfig\"\n\t{\n\t}\n}\n";
    const auto app = launchers::steamAppManifest(manifest);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->AppId, "4711");
    EXPECT_EQ(app->Name, "Torvane");
    EXPECT_EQ(app->InstallDir, "Torvane");
    // The refused texts are, in order: a folder that is the parent itself, a path that enters a
    // and then climbs two levels, a missing appid, another root name, a block cut short and empty
    // text. The second shows that checking only the start of the path would not be enough.
    for (const char* bad : {"\"AppState\" { \"appid\" \"1\" \"installdir\" \"..\" }",
                            "\"AppState\" { \"appid\" \"1\" \"installdir\" \"a/../../b\" }",
                            "\"AppState\" { \"installdir\" \"Torvane\" }",
                            "\"Other\" { \"appid\" \"1\" \"installdir\" \"Torvane\" }",
                            "\"AppState\" { \"appid\" \"1\"", ""})
        EXPECT_FALSE(launchers::steamAppManifest(bad)) << bad;
}

using Games = std::vector<std::pair<std::string, std::string>>;

// A row gives one store's list of installed games as JSON, with the games expected from it.
struct StoreList
{
    const char* what;
    const char* text;
    // Each pair holds the app name and title joined by a bar, then the install path. Unset means
    // that the list is unreadable.
    std::optional<Games> games;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const StoreList& c, std::ostream* out)
{
    *out << testsupport::caseName(c.what);
}

// Three layouts go through the same reader. Entries that cannot be used are dropped without
// failing the list: x has no install_path, and the 5 in the installed array is no object. A
// missing title leaves nothing after the bar, as in "12|".
const StoreList storeLists[] = {
    {"legendary: an object of games, keyed by app name",
     R"({"Tv": {"title": "Torvane", "install_path": "/g/Torvane"}, "x": {"title": "X"}})",
     Games{{"Tv|Torvane", "/g/Torvane"}}},
    {"GOG: an installed array, without titles",
     R"({"installed": [{"appName": "12", "install_path": "/g/Tor-vane"}, 5]})",
     Games{{"12|", "/g/Tor-vane"}}},
    {"nile: an array with paths", R"([{"id": "amzn", "path": "/g/TV"}])",
     Games{{"amzn|", "/g/TV"}}},
    {"an installed that is no array", R"({"installed": {}})", std::nullopt},
    {"cut short", R"({"Tv": {"install_path": "/g)", std::nullopt},
    {"a bare number", "7", std::nullopt},
};

class StoreLists : public testing::TestWithParam<StoreList>
{
};

TEST_P(StoreLists, ReadsEachStoresList)
{
    // Flattens the games into string pairs, which GoogleTest can compare and print, and passes an
    // unreadable list on as unset so that it stays distinct from an empty one.
    const auto titlesAndPaths = [](std::string_view text) -> std::optional<Games> {
        const auto games = launchers::heroicInstalledGames(text);
        if (!games)
            return std::nullopt;
        Games found;
        for (const auto& game : *games)
            found.emplace_back(game.AppName + "|" + game.Title, game.InstallPath);
        return found;
    };
    const StoreList& c = GetParam();
    EXPECT_EQ(titlesAndPaths(c.text), c.games);
}

INSTANTIATE_TEST_SUITE_P(Files, StoreLists, testing::ValuesIn(storeLists),
                         testing::PrintToStringParamName());

// All four fields are read from one text; broken YAML and a top-level list both give no game.
TEST(LutrisGameConfig, ReadsWhereTheGameLies)
{
    const auto game = launchers::lutrisGame("name: Torvane\ngame:\n  exe: /p/drive_c/T/t.exe\n"
                                            "  working_dir: /p/drive_c/T\n  prefix: /p\n");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Name, "Torvane");
    EXPECT_EQ(game->Exe, "/p/drive_c/T/t.exe");
    EXPECT_EQ(game->WorkingDir, "/p/drive_c/T");
    EXPECT_EQ(game->Prefix, "/p");
    EXPECT_FALSE(launchers::lutrisGame("game: [exe\n"));
    EXPECT_FALSE(launchers::lutrisGame("- a\n"));
}

// Of the three entries only a1 is returned: b2 has no path and c3 is a number instead of a map. A
// bottle without the External_Programs section gives an empty list, while broken YAML gives an
// unset result.
TEST(BottlePrograms, ReadsTheExternalPrograms)
{
    const auto programs = launchers::bottlePrograms(
        "Name: Games\nExternal_Programs:\n  a1:\n    name: Torvane\n    path: /b/drive_c/T/t.exe\n"
        "  b2:\n    name: No path\n  c3: 5\n");
    ASSERT_TRUE(programs);
    // The size must be right before front() is used, as front() on an empty vector is undefined.
    ASSERT_EQ(programs->size(), 1u);
    EXPECT_EQ(programs->front().Name, "Torvane");
    EXPECT_EQ(programs->front().Path, "/b/drive_c/T/t.exe");
    EXPECT_EQ(launchers::bottlePrograms("Name: Empty\n")->size(), 0u);
    EXPECT_FALSE(launchers::bottlePrograms("External_Programs: {a: [}\n"));
}

// Read-only and never waiting: a missing file is not made, a locked one is passed over at once.
TEST(LutrisDatabase, ReadsInstalledRowsWithoutWaitingOrWriting)
{
    const testsupport::GameHome h;
    const auto file = h.home(".local/share/lutris/pga.db");
    // The database has not been made yet. Opening with SQLite's default flags would create it,
    // which the next check rules out.
    EXPECT_EQ(launchers::readLutrisDatabase(file).What, launchers::LutrisRows::Outcome::Missing);
    EXPECT_FALSE(std::filesystem::exists(file));

    testsupport::GameHome::lutrisDatabase(file, "Torvane", "/games/tv");
    // Taken after the database is filled and compared after the read, so that any write by the
    // reader shows as a changed time.
    const auto written = std::filesystem::last_write_time(file);
    const auto rows = launchers::readLutrisDatabase(file);
    ASSERT_EQ(rows.What, launchers::LutrisRows::Outcome::Read) << rows.Reason;
    // Two rows are expected from the helper's database, with the game named above as the second.
    ASSERT_EQ(rows.Rows.size(), 2u);
    EXPECT_EQ(rows.Rows[1].Name, "Torvane");
    EXPECT_EQ(rows.Rows[1].Directory, "/games/tv");
    EXPECT_EQ(std::filesystem::last_write_time(file), written);

    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &writer), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, whereas a plain BEGIN would wait for the first
    // statement that needs one. The writer stays open during the read below, so the reader meets a
    // database in use.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // A steady clock cannot jump when the system time is set, so the measured wait is reliable.
    const auto start = std::chrono::steady_clock::now();
    const auto busy = launchers::readLutrisDatabase(file);
    EXPECT_EQ(busy.What, launchers::LutrisRows::Outcome::Busy) << busy.Reason;
    // No busy wait: SQLite's would be seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // The lock is released and the connection closed before the file is overwritten below.
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);

    // The text starts with the words of an SQLite header but holds no tables, so the file exists
    // and is not locked, yet must be reported as unreadable.
    testsupport::GameHome::write(file, "SQLite format 3\0 but no database");
    EXPECT_EQ(launchers::readLutrisDatabase(file).What, launchers::LutrisRows::Outcome::Unreadable);
}

} // namespace
