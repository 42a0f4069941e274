// SPDX-License-Identifier: MIT
#include "GameHomes.h"

#include "SystemReg.h"

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace testsupport {

namespace {

// Builds imitation home folders on disk, with Wine prefixes, launcher records and game folders,
// for testing the search for an installed game. The GameHome helpers each write one piece, and the
// setup functions in makeCases combine them into a scene and return the folder that should be
// found, or an empty path if there is none. Beside each setup stand the texts expected for that
// scene. Setups run only when called with a GameHome, so building the table touches no disk.
constexpr const char* GameKey = "Software\\\\Wow6432Node\\\\Quintrel\\\\Torvane";
// C:\Games\Torvane\ and a NUL, as the game's installer writes it.
constexpr const char* GameValue =
    R"("idir"=hex:43,3a,5c,47,61,6d,65,73,5c,54,6f,72,76,61,6e,65,5c,00)";

void touch(const std::filesystem::path& path, int minutesAgo)
{
    // The path must exist already, or this throws.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::minutes(minutesAgo));
}

} // namespace

std::filesystem::path GameHome::home(const std::string& relative) const
{
    // Appending an empty path would leave a trailing slash, and the result would no longer compare
    // equal to the plain home path.
    return relative.empty() ? m_root.path() / "home" : m_root.path() / "home" / relative;
}

std::filesystem::path GameHome::elsewhere(const std::string& relative) const
{
    // A sibling of the home folder, so a search of the home alone cannot come across it.
    return m_root.path() / "elsewhere" / relative;
}

void GameHome::prefix(const std::filesystem::path& prefix, const std::string& valueLine)
{
    // An empty valueLine gives a registry without the game's key, "game" gives the usual hex
    // value, and other text is written as the value line itself. A second call for the same prefix
    // replaces the file, which is how a case adds the key to a prefix made without it.
    write(prefix / "system.reg",
          valueLine.empty()
              ? systemReg("win64", "Software\\\\Other", "")
              : systemReg("win64", GameKey, valueLine == "game" ? GameValue : valueLine));
    std::filesystem::create_directories(prefix / "drive_c");
    std::filesystem::create_directories(prefix / "dosdevices");
    // Collects the error instead of throwing, because on a second call for the same prefix the
    // links exist already.
    std::error_code error;
    // The target is relative to dosdevices, where the link lies, and not to the working directory.
    std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices/c:", error);
    std::filesystem::create_directory_symlink("/", prefix / "dosdevices/z:", error);
}

void GameHome::gameFolder(const std::filesystem::path& folder, int minutesAgo)
{
    std::filesystem::create_directories(folder / "models");
    // The age belongs to the models folder, not to the game folder around it. It is set after the
    // folder is made, since making it stamps it with the present time. Calling this again for an
    // existing folder just changes the age.
    touch(folder / "models", minutesAgo);
}

std::filesystem::path GameHome::steamApp(const std::filesystem::path& library,
                                         const std::string& appId, const std::string& name,
                                         const std::string& installDir, bool withFolder)
{
    // The manifest names the folder in installdir separately from the title, so a case can let the
    // two differ. The texts go in unescaped and must hold no quotes or backslashes.
    write(library / "steamapps" / ("appmanifest_" + appId + ".acf"),
          "\"AppState\"\n{\n\t\"appid\"\t\t\"" + appId +
              "\"\n\t\"universe\"\t\t\"1\"\n\t\"name\"\t\t\"" + name +
              "\"\n\t\"StateFlags\"\t\t\"4\"\n\t\"installdir\"\t\t\"" + installDir + "\"\n}\n");
    const auto folder = library / "steamapps/common" / installDir;
    // Without withFolder the install folder still exists but has no models folder, as if the
    // game's files were gone.
    if (withFolder)
        gameFolder(folder);
    else
        std::filesystem::create_directories(folder);
    return folder;
}

void GameHome::steamLibraries(const std::filesystem::path& steam,
                              const std::vector<std::filesystem::path>& libraries)
{
    std::string text = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        // The entries are keyed "0", "1" and so on. Only the list is written here: a library that
        // no other call creates stays a path to nothing, which the case of the unmounted library
        // relies on.
        text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + libraries[i].string() +
                "\"\n\t\t\"label\"\t\t\"\"\n\t}\n";
    }
    write(steam / "steamapps/libraryfolders.vdf", text + "}\n");
}

void GameHome::lutrisDatabase(const std::filesystem::path& file, const std::string& name,
                              const std::filesystem::path& directory)
{
    // SQLite creates the database file but not the folders above it.
    std::filesystem::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot make " + file.string());
    // Three rows: another game, the wanted one, and an old entry with installed set to 0, so a
    // count of installed games gives 2. The name and directory are pasted into the SQL and must
    // not contain a single quote.
    const std::string sql =
        "CREATE TABLE games (id INTEGER PRIMARY KEY, name TEXT, slug TEXT, runner TEXT, "
        "directory TEXT, installed INTEGER, configpath TEXT);"
        "INSERT INTO games (name, slug, runner, directory, installed) VALUES "
        "('Other Game', 'other-game', 'wine', '/nowhere', 1),"
        "('" +
        name + "', 'torvane', 'wine', '" + directory.string() +
        "', 1),"
        "('Torvane', 'torvane-old', 'wine', '/removed', 0);";
    // Runs both statements in one call. The result is kept so that the database is closed before a
    // failure is thrown.
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (code != SQLITE_OK)
        throw std::runtime_error("cannot fill " + file.string());
}

void GameHome::write(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    // Replaces an existing file. The stream is a temporary, so the text is flushed and the file
    // closed by the end of the statement.
    std::ofstream(file, std::ios::binary) << text;
}

void GameHome::fifo(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    // Fails if the name is taken, so a FIFO cannot be laid over a file written earlier.
    if (::mkfifo(file.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make the FIFO " + file.string());
}

} // namespace testsupport

namespace testsupport {

namespace {

std::filesystem::path nativeSteam(const GameHome& h)
{
    return h.home(".local/share/Steam");
}

// The home of a player who has the game from Steam: its manifest, its folder and its Proton
// prefix without the game's key, beside an ordinary ~/.wine.
std::filesystem::path steamGame(const GameHome& h, int minutesAgo = 10)
{
    GameHome::prefix(h.home(".wine"));
    // The folder under compatdata carries the app id of the manifest below; that number ties the
    // prefix to the game.
    GameHome::prefix(nativeSteam(h) / "steamapps/compatdata/4711/pfx");
    const auto folder = GameHome::steamApp(nativeSteam(h), "4711", "Torvane", "Torvane");
    // steamApp has made this folder already; the second call only sets the age the case asked for.
    GameHome::gameFolder(folder, minutesAgo);
    return folder;
}

std::vector<GameHomeCase> makeCases()
{
    using H = GameHome;
    return {
        {"Steam, native, beside an ordinary ~/.wine",
         [](const H& h) { return steamGame(h); },
         {},
         "linux",
         "/pfx (Torvane, app 4711): no key"},
        {"Steam, Flatpak",
         [](const H& h) {
             // Flatpak keeps an application's data under ~/.var/app, so this is the same Steam
             // tree in another place.
             const auto steam = h.home(".var/app/com.valvesoftware.Steam/data/Steam");
             H::prefix(steam / "steamapps/compatdata/4711/pfx");
             return H::steamApp(steam, "4711", "Torvane", "Torvane");
         },
         {},
         "linux",
         "Steam (Flatpak) library "},
        {"Steam, the game in a second library, its folder in capitals",
         [](const H& h) {
             // Steam's own folder is listed as library 0 and holds just another game, so the list
             // has to be followed to the second library. The folder there is TORVANE while the
             // title is Torvane.
             H::steamLibraries(nativeSteam(h), {nativeSteam(h), h.elsewhere("SteamLibrary")});
             H::steamApp(nativeSteam(h), "10", "Other Game", "Other Game");
             return H::steamApp(h.elsewhere("SteamLibrary"), "4711", "Torvane", "TORVANE");
         },
         {},
         "linux",
         "2 libraries"},
        {"Steam, a listed library not mounted",
         [](const H& h) {
             // The middle library is listed but never created. It must be reported without ending
             // the search, because the game lies in the library after it.
             H::steamLibraries(nativeSteam(h),
                               {nativeSteam(h), h.elsewhere("media/anna/Games/SteamLibrary"),
                                h.elsewhere("Lib")});
             return H::steamApp(h.elsewhere("Lib"), "4711", "Torvane", "Torvane");
         },
         {},
         "linux",
         "not reachable"},
        {"Heroic, Epic (legendary), the title naming the game, its prefix from GamesConfig",
         [](const H& h) {
             // The folder name TV says nothing about the game, so only the title in installed.json
             // can identify it.
             const auto folder = h.home("Games/Heroic/TV");
             H::write(
                 h.home(".config/heroic/legendaryConfig/legendary/installed.json"),
                 R"({"other": {"app_name": "other", "title": "Other Game", "install_path": ")" +
                     h.home("Games/Heroic/Other").string() +
                     R"("}, "abc": {"app_name": "abc", "title": "Torvane", "install_path": ")" +
                     folder.string() + R"("}})");
             const auto prefix = h.home("Games/Heroic/Prefixes/default/Torvane");
             // The file name and the key inside are both the app_name "abc", which leads from the
             // installed game to its prefix.
             H::write(h.home(".config/heroic/GamesConfig/abc.json"),
                      R"({"abc": {"winePrefix": ")" + prefix.string() + R"("}})");
             H::prefix(prefix);
             H::gameFolder(folder);
             return folder;
         },
         {},
         "linux",
         "Heroic, Epic "},
        {"Heroic, GOG, an entry without a title",
         [](const H& h) {
             // With no title in the entry, the folder's name is all that can identify the game,
             // and it has a hyphen that the game's name lacks.
             const auto folder = h.home("Games/Heroic/Tor-vane");
             H::write(h.home(".config/heroic/gog_store/installed.json"),
                      R"({"installed": [{"appName": "1207664643", "platform": "windows", )"
                      R"("install_path": ")" +
                          folder.string() + R"("}]})");
             H::gameFolder(folder);
             return folder;
         },
         {},
         "linux",
         "1 installed game; Tor-vane in "},
        {"Heroic, Amazon (nile)",
         [](const H& h) {
             // This record is a bare array with "path" for the folder, unlike the Epic and GOG
             // records, which use "install_path".
             const auto folder = h.elsewhere("Amazon Games/TORVANE");
             H::write(h.home(".config/heroic/nile_config/nile/installed.json"),
                      R"([{"id": "amzn1.adg.product.1", "path": ")" + folder.string() + R"("}])");
             H::gameFolder(folder);
             return folder;
         },
         {},
         "linux",
         "Heroic, Amazon "},
        {"Lutris, a game file whose program lies in its prefix",
         [](const H& h) {
             const auto prefix = h.home("Games/torvane");
             H::prefix(prefix);
             // The folder lies below the prefix's drive_c, so its Linux path in the game file
             // corresponds to C:\Quintrel\Torvane\.
             const auto folder = prefix / "drive_c/Quintrel/Torvane";
             H::write(h.home(".config/lutris/games/torvane-1700000000.yml"),
                      "game:\n  exe: " + (folder / "Torvane.exe").string() +
                          "\n  prefix: " + prefix.string() + "\nwine:\n  version: lutris-7\n");
             H::gameFolder(folder);
             return folder;
         },
         {},
         "C:\\Quintrel\\Torvane\\",
         "the game in "},
        {"Lutris, pga.db naming the game's folder",
         [](const H& h) {
             // Again a folder name that does not tell; the name column of the database must.
             const auto folder = h.elsewhere("LutrisGames/tv");
             H::lutrisDatabase(h.home(".local/share/lutris/pga.db"), "Torvane", folder);
             H::gameFolder(folder);
             return folder;
         },
         {},
         "linux",
         "2 installed games; Torvane in "},
        {"Bottles, a bottle's program",
         [](const H& h) {
             // The bottle's folder is itself the prefix, with drive_c directly inside.
             const auto bottle = h.home(".local/share/bottles/bottles/Games");
             H::prefix(bottle);
             const auto folder = bottle / "drive_c/Spiele/TV";
             H::write(bottle / "bottle.yml",
                      "Name: Games\nExternal_Programs:\n  0a1b:\n    executable: tv.exe\n"
                      "    name: Torvane\n    path: " +
                          (folder / "tv.exe").string() + "\n");
             H::gameFolder(folder);
             return folder;
         },
         {},
         "C:\\Spiele\\TV\\",
         "1 program; Torvane in "},
        {"A GOG folder in ~/.wine's drive C, beside a folder of another game",
         [](const H& h) {
             H::prefix(h.home(".wine"));
             // A complete game folder only one minute old, but the name is another game's, so
             // neither its models folder nor its age may make it the result.
             H::gameFolder(h.home(".wine/drive_c/Games/Torvane 2"), 1);
             const auto folder = h.home(".wine/drive_c/GOG Games/Torvane");
             H::gameFolder(folder);
             return folder;
         },
         {},
         "C:\\GOG Games\\Torvane\\",
         "drive C: "},
        {"Two levels deep in Program Files (x86)",
         [](const H& h) {
             H::prefix(h.home(".wine"));
             const auto folder = h.home(".wine/drive_c/Program Files (x86)/Quintrel/Torvane");
             H::gameFolder(folder);
             return folder;
         },
         {},
         "C:\\Program Files (x86)\\Quintrel\\Torvane\\"},
        {"The registry value naming a folder with models wins over a newer Steam folder",
         [](const H& h) {
             // The Steam folder is 1 minute old and the registry's folder 60, so by age alone
             // Steam would win. steamGame comes first because it writes ~/.wine without the key,
             // and the next call replaces that registry.
             steamGame(h, 1);
             H::prefix(h.home(".wine"), "game");
             const auto folder = h.home(".wine/drive_c/Games/Torvane");
             H::gameFolder(folder, 60);
             return folder;
         },
         {},
         "C:\\Games\\Torvane\\",
         "as the game's registry entry names it"},
        {"The registry value naming an empty folder: the launcher's folder wins",
         [](const H& h) {
             const auto folder = steamGame(h);
             H::prefix(h.home(".wine"), "game");
             // The folder the registry names exists but has no models folder, so the registry
             // entry alone is not enough to win.
             std::filesystem::create_directories(h.home(".wine/drive_c/Games/Torvane"));
             return folder;
         },
         {},
         "linux",
         "which has no models folder, passed over"},
        {"A refused registry value: its message, and the launcher's folder",
         [](const H& h) {
             const auto folder = steamGame(h);
             // The value is a quoted string where the usual one is hex data. The raw literal keeps
             // the doubled backslashes, as a registry file writes them.
             H::prefix(h.home(".wine"), R"("idir"="C:\\Games\\Torvane\\")");
             return folder;
         },
         {},
         "linux",
         "Invalid data type for 'idir'",
         true},
        {"Two game folders: the newer models folder wins",
         [](const H& h) {
             // 30 minutes for Steam against 5 for the GOG folder below, and no registry key to
             // settle it.
             steamGame(h, 30);
             const auto folder = h.home(".wine/drive_c/GOG Games/Torvane");
             H::gameFolder(folder, 5);
             return folder;
         },
         {},
         "C:\\GOG Games\\Torvane\\",
         "written last of the 2 found"},
        {"$WINEPREFIX naming nothing: the search goes on", [](const H& h) { return steamGame(h); },
         "nowhere", "linux", "the search goes on"},
        {"Broken launcher files are passed over",
         [](const H& h) {
             // Supplies both an older valid game and the ~/.wine prefix in which the newer folder
             // is made below. Each broken record that follows has to be skipped for that folder to
             // be reached.
             steamGame(h, 30);
             H::write(nativeSteam(h) / "steamapps/appmanifest_1.acf",
                      "\"AppState\"\n{\n\"name\" \"Torvane\"\n\"appid\"");
             H::write(h.home(".config/heroic/legendaryConfig/legendary/installed.json"),
                      "{\"a\": [");
             // Valid JSON of the wrong shape: a number where the GOG record has an array.
             H::write(h.home(".config/heroic/gog_store/installed.json"), R"({"installed": 5})");
             H::write(h.home(".config/lutris/games/torvane-1.yml"), "game: [exe\n");
             // Begins like an SQLite file but is no database, so a look at the opening words would
             // not be enough.
             H::write(h.home(".local/share/lutris/pga.db"), "SQLite format 3 and then garbage");
             const auto bottle = h.home(".local/share/bottles/bottles/b");
             H::prefix(bottle);
             H::write(bottle / "bottle.yml", "External_Programs: {a: [}\n");
             const auto folder = h.home(".wine/drive_c/Games/Torvane");
             H::gameFolder(folder, 1);
             return folder;
         },
         {},
         "C:\\Games\\Torvane\\",
         "cannot be read"},
        {"FIFOs in place of launcher files are passed over, not waited on",
         [](const H& h) {
             GameHome::prefix(h.home(".wine"));
             // Opening a FIFO for reading normally blocks until a writer comes, and none ever does
             // here. A search that opened one that way would hang rather than fail.
             H::fifo(nativeSteam(h) / "steamapps/appmanifest_4711.acf");
             H::fifo(h.home(".config/heroic/nile_config/nile/installed.json"));
             H::fifo(h.home(".config/lutris/games/torvane-1.yml"));
             H::fifo(h.home(".local/share/lutris/pga.db"));
             const auto bottle = h.home(".local/share/bottles/bottles/b");
             H::prefix(bottle);
             H::fifo(bottle / "bottle.yml");
             // The bottle's own record is a FIFO, so the game can be found only by looking through
             // the bottle's drive C.
             const auto folder = bottle / "drive_c/Games/Torvane";
             H::gameFolder(folder);
             return folder;
         },
         {},
         "C:\\Games\\Torvane\\",
         "not a regular file"},
        {"A launcher's record naming a folder without models: none",
         [](const H& h) {
             GameHome::prefix(h.home(".wine"));
             // False leaves the install folder without models, so a record and an existing folder
             // are together still no find.
             H::steamApp(nativeSteam(h), "4711", "Torvane", "Torvane", false);
             // The empty path stands for no folder found; the expected text is then the path box's
             // own.
             return std::filesystem::path();
         },
         {},
         "C:\\Program Files\\Torvane\\",
         "which has no models folder, passed over"},
        {"Nothing anywhere: the path box keeps its own text",
         [](const H& h) {
             // One prefix without key or game, so that the search has a drive C to go through and
             // count.
             GameHome::prefix(h.home(".wine"));
             return std::filesystem::path();
         },
         {},
         "C:\\Program Files\\Torvane\\",
         "The drives C of 1 prefix searched"},
    };
}

} // namespace

const std::vector<GameHomeCase>& gameHomeCases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls share the same table.
    static const std::vector<GameHomeCase> cases = makeCases();
    return cases;
}

} // namespace testsupport
