// SPDX-License-Identifier: MIT
#include "gamefolder/GameFolderSearch.h"

#include "gamefolder/GameFolderRule.h"
#include "gamefolder/launchers/BottlePrograms.h"
#include "gamefolder/launchers/HeroicGamesConfig.h"
#include "gamefolder/launchers/HeroicInstalledGames.h"
#include "gamefolder/launchers/LauncherFile.h"
#include "gamefolder/launchers/LutrisDatabase.h"
#include "gamefolder/launchers/LutrisGameConfig.h"
#include "gamefolder/launchers/SteamAppManifest.h"
#include "gamefolder/launchers/WinePrefixSearch.h"
#include "platform/FileSystem.h"
#include "platform/HomeFolder.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace gamefolder {

namespace {

using Step = launchers::PrefixSearchStep;
using Identity = std::pair<dev_t, ino_t>;

// What the path box shows when the preset leaves it alone.
constexpr const char* DesignFolder = "C:\\Program Files\\Torvane\\";

// The folders of a prefix's drive C that installers and stores put games in.
constexpr const char* GameParents[] = {"Program Files", "Program Files (x86)", "GOG Games",
                                       "Games"};

// Follows links, so a link to a folder counts as one. An error, such as a folder above that may
// not be entered, counts as no folder instead of throwing.
bool isFolder(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The sub-folders of a folder, sorted by name; nothing when it cannot be listed.
std::vector<std::filesystem::path> foldersIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // The error-code forms keep an unreadable folder from throwing. A failure part-way ends the
    // loop and keeps the entries read so far.
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code kind;
        if (it->is_directory(kind))
            found.push_back(it->path());
    }
    // Directory order is unspecified. Sorting gives the same search order, and so the same report,
    // on each run over the same folders.
    std::sort(found.begin(), found.end());
    return found;
}

// With "program" and "programs": 0 gives "no programs", 1 gives "1 program" and 2 gives "2
// programs".
std::string counted(std::size_t count, const char* one, const char* many)
{
    if (count == 0)
        return std::string("no ") + many;
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A launcher may write the home as "~"; a folder with a closing '/' is the same folder.
std::filesystem::path hostPath(const std::filesystem::path& home, const std::string& path)
{
    // With the home /home/p, "~/Games/x" becomes /home/p/Games/x. Both characters of "~/" are cut,
    // because joining a path that starts with '/' would discard the home. A "~" without a slash
    // after it is left as it is.
    std::filesystem::path host =
        path.rfind("~/", 0) == 0 ? home / path.substr(2) : std::filesystem::path(path);
    host = host.lexically_normal();
    // Normalizing keeps a closing '/' as an empty last part, so filename() would be empty and no
    // name test could match. The parent of "/games/Torvane/" is "/games/Torvane". The root itself
    // has no relative part and stays whole.
    if (!host.has_filename() && host.has_relative_path())
        host = host.parent_path();
    return host;
}

// The prefix a folder lies in: the folder above its drive_c, where that is a prefix.
std::filesystem::path prefixAround(const std::filesystem::path& folder)
{
    // Climbs by the path's text alone, without following links, and the nearest drive_c is tried
    // first. From /p/drive_c/Games/Torvane it reaches /p/drive_c and tests /p. The climb ends at
    // the root, where no relative part is left.
    for (auto at = folder; at.has_relative_path(); at = at.parent_path()) {
        if (at.filename() != "drive_c")
            continue;
        const auto prefix = at.parent_path();
        std::error_code error;
        // A folder that merely has the name drive_c is not enough: the folder above must hold a
        // registry file or the drive links. Otherwise the climb goes on, as a real prefix may lie
        // further up.
        if (std::filesystem::exists(prefix / "system.reg", error) ||
            isFolder(prefix / "dosdevices"))
            return prefix;
    }
    return {};
}

// The name Lutris gives a game file: its slug, then a dash and the time it was made.
std::string lutrisSlug(const std::filesystem::path& file)
{
    std::string stem = file.stem().string();
    // "torvane-1690000000" becomes "torvane". The digits must go, because isGameName counts them
    // as part of the name and would refuse it. "tor-vane" stays whole, as what follows the dash is
    // not all digits, and so does "torvane-", where nothing follows it.
    const auto dash = stem.rfind('-');
    if (dash != std::string::npos && dash + 1 < stem.size() &&
        std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(dash) + 1, stem.end(),
                    [](char c) { return c >= '0' && c <= '9'; }))
        stem.resize(dash);
    return stem;
}

// Reads the launchers' records and the prefixes' drives for the game's folder.
class SourceSearch
{
public:
    // Keeps a reference to the steps, so the caller's vector must outlive this object. The home
    // goes through hostPath to lose a closing '/', since chain() compares folders with it part by
    // part.
    SourceSearch(std::filesystem::path home, const std::vector<Step>& steps,
                 const char* winePrefixVariable)
        : m_home(hostPath({}, home.string())), m_steps(steps)
    {
        // The variable's prefix goes in first, so when a launcher lists the same one, drives()
        // reports it under $WINEPREFIX.
        if (winePrefixVariable && *winePrefixVariable)
            m_prefixes.emplace_back("$WINEPREFIX", winePrefixVariable);
        for (const Step& step : m_steps) {
            if (step.What == Step::Kind::Prefix)
                m_prefixes.emplace_back(step.Launcher, step.Path);
        }
    }

    // The order matters twice. candidate() keeps the first source that names a folder, so a
    // launcher's record takes credit before the plain search of the drives. And lutris() adds
    // prefixes that drives() reads, so drives() must come last.
    void run()
    {
        steam();
        heroic();
        lutris();
        bottles();
        drives();
    }

    // The results, which the caller moves out after run(). These are the report's lines in the
    // order of the search.
    std::vector<std::string> m_lines;
    // In the order found, each folder once. Where models folders have equal times, the caller
    // takes the earlier entry.
    std::vector<FoundFolder> m_found;
    // The pfx folder of each Steam entry of the game with a text such as "Torvane, app 123".
    // whereReport finds a prefix's name here by comparing paths, so both must be spelled alike.
    std::vector<std::pair<std::filesystem::path, std::string>> m_steamPrefixNames;

private:
    // Takes the folder as the game's when it is there with its models folder; says what became
    // of it.
    std::string candidate(const std::filesystem::path& folder, const std::string& source,
                          const std::filesystem::path& sourcePrefix)
    {
        struct stat entry = {};
        // stat follows links, so the device and inode numbers it fills in are those of the real
        // folder. They serve below to recognize it again.
        if (::stat(folder.c_str(), &entry) != 0 || !S_ISDIR(entry.st_mode))
            return folder.string() + ", which is not there, passed over";
        const auto models = modelsFolderOf(folder);
        if (!models)
            return folder.string() + ", which has no models folder, passed over";
        // Two paths that lead to one folder, through a link for instance, share device and inode,
        // so the second is only mentioned. A folder gets in here after the models test, so one
        // that was passed over is never called found before.
        if (!m_known.insert({entry.st_dev, entry.st_ino}).second)
            return folder.string() + " (found before)";
        // The prefix the folder lies in goes before the one its source names. The source's prefix
        // is used only when the path shows none and that prefix is there; failing both, Prefix
        // stays empty and the caller settles it.
        FoundFolder found{folder, source, prefixAround(folder), {}};
        if (found.Prefix.empty() && !sourcePrefix.empty() && isFolder(sourcePrefix))
            found.Prefix = sourcePrefix;
        std::error_code error;
        // On failure this gives the earliest time there is, so a folder whose time cannot be read
        // loses to one whose time can.
        found.ModelsWritten = std::filesystem::last_write_time(*models, error);
        m_found.push_back(std::move(found));
        return folder.string();
    }

    // Whether the launcher's file could be read; the line says why not otherwise.
    bool read(const std::string& launcher, const std::filesystem::path& file, std::string& text,
              bool sayMissing = true)
    {
        // sayMissing silences only the missing file, for places where having none is ordinary. A
        // file that is there but cannot be read still gets its line.
        switch (launchers::readLauncherFile(file, text)) {
        case launchers::ReadOutcome::Read:
            return true;
        case launchers::ReadOutcome::Missing:
            if (sayMissing)
                m_lines.push_back(launcher + " " + file.string() + ": no file");
            return false;
        case launchers::ReadOutcome::Unreadable:
            m_lines.push_back(launcher + " " + file.string() + ": cannot be read, passed over");
            return false;
        }
        return false;
    }
    // For a file whose text was read but could not be understood as well as for one that could not
    // be read: the report words both alike.
    void broken(const std::string& launcher, const std::filesystem::path& file)
    {
        m_lines.push_back(launcher + " " + file.string() + ": cannot be read, passed over");
    }

    // The folders from a program (or a folder) up to, not including, the prefix, the home or
    // the root: the first that is the game's. Named is true when the launcher names the game,
    // so that the folder's own name need not.
    std::string chain(std::filesystem::path start, const std::string& source,
                      const std::filesystem::path& prefix, bool named)
    {
        // Normalized first, so that ".." parts cannot lead the climb past the folders it is
        // compared with.
        start = start.lexically_normal();
        // With an empty prefix only the home and the root end the climb. The stops matter most
        // when named is true, since then a models folder is all that is asked of a folder, and an
        // unrelated one higher up could be taken.
        for (auto at = start; at.has_relative_path() && at != prefix && at != m_home;
             at = at.parent_path()) {
            // When the launcher names the game, a program in /p/drive_c/Games/X/bin leads to bin
            // and then to X, whichever has a models folder first. When it does not, X must also
            // bear the game's name.
            if ((named || isGameName(at.filename().string())) && isFolder(at) && modelsFolderOf(at))
                return candidate(at, source, prefix);
        }
        // Empty tells the callers that nothing matched. A match gives text even when candidate()
        // reports the folder as found before.
        return {};
    }

    void steam()
    {
        for (const Step& step : m_steps) {
            if (step.What != Step::Kind::Library)
                continue;
            const auto apps = step.Path / "steamapps";
            std::vector<std::string> games;
            std::size_t manifests = 0;
            // One descriptor of the folder for its many manifests.
            DIR* folder = ::opendir(apps.c_str());
            std::vector<std::string> names;
            if (folder) {
                // The names are gathered before any manifest is read, so they can be sorted and
                // the report keeps one order between runs.
                while (const dirent* entry = ::readdir(folder)) {
                    const std::string_view name = entry->d_name;
                    if (name.rfind("appmanifest_", 0) == 0 && name.size() > 4 &&
                        name.substr(name.size() - 4) == ".acf")
                        names.emplace_back(name);
                }
            }
            std::sort(names.begin(), names.end());
            std::string text;
            for (const std::string& name : names) {
                // Counted before the reading, so the library's line includes manifests that are
                // broken or other games'.
                ++manifests;
                // Opens the manifest relative to the listed folder, which must therefore still be
                // open. When opendir failed there are no names, so dirfd is not called on a null
                // folder.
                const auto outcome =
                    launchers::readLauncherFileAt(::dirfd(folder), name.c_str(), text);
                // A manifest that has gone since the listing is skipped without a line; only an
                // unreadable one is reported.
                if (outcome != launchers::ReadOutcome::Read) {
                    if (outcome == launchers::ReadOutcome::Unreadable)
                        broken(step.Launcher, apps / name);
                    continue;
                }
                // Most manifests are other games': not read in full. A broken one of them is
                // not the game's either.
                if (!mayNameGame(text))
                    continue;
                const auto app = launchers::steamAppManifest(text);
                if (!app) {
                    broken(step.Launcher, apps / name);
                    continue;
                }
                // Either name is enough, so a title with words added to it still counts when the
                // install folder bears the plain name.
                if (!isGameName(app->Name) && !isGameName(app->InstallDir))
                    continue;
                const std::string shown = app->Name.empty() ? app->InstallDir : app->Name;
                // Noted before the folder is judged, so the report can name this prefix even when
                // the game's folder is passed over.
                m_steamPrefixNames.emplace_back(apps / "compatdata" / app->AppId / "pfx",
                                                shown + ", app " + app->AppId);
                // The pfx folder goes along as the source's prefix because the library's common
                // folder does not normally lie in a drive_c, which leaves prefixAround with
                // nothing to find.
                games.push_back(shown + " (app " + app->AppId + ") in " +
                                candidate(apps / "common" / app->InstallDir, step.Launcher,
                                          apps / "compatdata" / app->AppId / "pfx"));
            }
            // Closed only after the last manifest is read. The skips above only continue the inner
            // loop, so each of them still leads here.
            if (folder)
                ::closedir(folder);
            std::string line = step.Launcher + " library " + step.Path.string() + ": " +
                               counted(manifests, "app manifest", "app manifests");
            // Without manifests the line already says "no app manifests", so nothing is added.
            if (games.empty() && manifests > 0)
                line += ", none the game's";
            for (const std::string& game : games)
                line += "; " + game;
            m_lines.push_back(line);
        }
    }

    void heroic()
    {
        struct Root
        {
            std::string Launcher;
            std::filesystem::path Config;
        };
        const Root roots[] = {
            {"Heroic", m_home / ".config/heroic"},
            {"Heroic (Flatpak)", m_home / ".var/app/com.heroicgameslauncher.hgl/config/heroic"}};
        for (const Root& root : roots) {
            // A launcher without its config folder is left out of the report altogether, instead
            // of giving a "no file" line for each store.
            if (!isFolder(root.Config))
                continue;
            heroicList(root.Launcher + ", Epic", root.Config,
                       root.Config / "legendaryConfig/legendary/installed.json");
            // Older versions kept legendary's list beside their own folder.
            heroicList(root.Launcher + ", Epic", root.Config,
                       root.Config.parent_path() / "legendary/installed.json", false);
            heroicList(root.Launcher + ", GOG", root.Config,
                       root.Config / "gog_store/installed.json");
            heroicList(root.Launcher + ", Amazon", root.Config,
                       root.Config / "nile_config/nile/installed.json");
        }
    }

    void heroicList(const std::string& launcher, const std::filesystem::path& config,
                    const std::filesystem::path& file, bool sayMissing = true)
    {
        std::string text;
        if (!read(launcher, file, text, sayMissing))
            return;
        // No value means the text could not be understood, while an empty list is a good file with
        // no games. Only the first is reported as broken.
        const auto games = launchers::heroicInstalledGames(text);
        if (!games) {
            broken(launcher, file);
            return;
        }
        std::string line = launcher + " " + file.string() + ": " +
                           counted(games->size(), "installed game", "installed games");
        bool any = false;
        for (const auto& game : *games) {
            const auto folder = hostPath(m_home, game.InstallPath);
            // A relative path would be looked up from wherever this program was started, so it is
            // refused. After that, the title or the folder's own name must be the game's.
            if (!folder.is_absolute() ||
                (!isGameName(game.Title) && !isGameName(folder.filename().string())))
                continue;
            any = true;
            // The title may be empty when the folder's name was what matched; that name is then
            // shown in its place.
            line += "; " + (game.Title.empty() ? folder.filename().string() : game.Title) + " in " +
                    candidate(folder, launcher, heroicPrefix(config, game.AppName));
        }
        if (!any && !games->empty())
            line += ", none the game's";
        m_lines.push_back(line);
    }

    // The prefix Heroic runs the game in: its GamesConfig file's winePrefix (Proton's pfx
    // inside, where there is one).
    std::filesystem::path heroicPrefix(const std::filesystem::path& config,
                                       const std::string& appName)
    {
        // The name becomes a file name in GamesConfig. A '/' in it would point into another
        // folder, so such a name gives no prefix, and neither does an empty one.
        if (appName.empty() || appName.find('/') != std::string::npos)
            return {};
        std::string text;
        // A failure here costs only the prefix: the game's folder is still judged, and no line is
        // written about this file.
        if (launchers::readLauncherFile(config / "GamesConfig" / (appName + ".json"), text) !=
            launchers::ReadOutcome::Read)
            return {};
        const auto prefixes = launchers::heroicWinePrefixes(text);
        if (!prefixes || prefixes->empty())
            return {};
        // Where the file gives several prefixes, the first one counts.
        auto prefix = hostPath(m_home, prefixes->front());
        if (isFolder(prefix / "pfx"))
            prefix /= "pfx";
        return prefix;
    }

    void lutris()
    {
        const auto app = m_home / ".var/app/net.lutris.Lutris";
        const std::pair<std::string, std::filesystem::path> folders[] = {
            {"Lutris", m_home / ".config/lutris/games"},
            {"Lutris", m_home / ".local/share/lutris/games"},
            {"Lutris (Flatpak)", app / "config/lutris/games"},
            {"Lutris (Flatpak)", app / "data/lutris/games"}};
        for (const auto& [launcher, folder] : folders) {
            std::vector<std::filesystem::path> files;
            std::error_code error;
            // A folder that is not there sets the error and the loop does not start, so Lutris
            // places that do not exist are passed without a line.
            std::filesystem::directory_iterator it(folder, error);
            for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
                if (it->path().extension() == ".yml")
                    files.push_back(it->path());
            }
            std::sort(files.begin(), files.end());
            for (const auto& file : files)
                lutrisGame(launcher, file);
        }
        const std::pair<std::string, std::filesystem::path> databases[] = {
            {"Lutris", m_home / ".local/share/lutris/pga.db"},
            {"Lutris (Flatpak)", app / "data/lutris/pga.db"}};
        for (const auto& [launcher, file] : databases) {
            // The database gets a line only when its folder exists. With the folder but no
            // database the report says "no file"; without the folder it says nothing.
            if (isFolder(file.parent_path()))
                lutrisDatabase(launcher, file);
        }
    }

    void lutrisGame(const std::string& launcher, const std::filesystem::path& file)
    {
        std::string text;
        if (!read(launcher, file, text))
            return;
        const auto game = launchers::lutrisGame(text);
        if (!game) {
            broken(launcher, file);
            return;
        }
        // Decided once for the whole record. When either name is the game's, chain() accepts a
        // folder of another name as long as it has a models folder.
        const bool named = isGameName(game->Name) || isGameName(lutrisSlug(file));
        const std::filesystem::path prefix =
            game->Prefix.empty() ? std::filesystem::path() : hostPath(m_home, game->Prefix);
        std::string found;
        // The program's place is tried first and the working folder only when that leads nowhere,
        // as a working folder may be set to somewhere else. Relative paths are skipped in both
        // cases.
        if (!game->Exe.empty()) {
            const auto exe = hostPath(m_home, game->Exe);
            if (exe.is_absolute())
                found = chain(exe.parent_path(), launcher, prefix, named);
        }
        if (found.empty() && !game->WorkingDir.empty()) {
            const auto folder = hostPath(m_home, game->WorkingDir);
            if (folder.is_absolute())
                found = chain(folder, launcher, prefix, named);
        }
        // Finding a folder comes before the name: a record under another name can still lead to a
        // folder that bears the game's. A record that names the game without leading to a folder
        // gets its own wording.
        if (!found.empty())
            m_lines.push_back(launcher + " " + file.string() + ": the game in " + found);
        else if (named)
            m_lines.push_back(launcher + " " + file.string() +
                              ": names the game, but no folder of its program holds a models "
                              "folder, passed over");
        else
            m_lines.push_back(launcher + " " + file.string() + ": not the game's");
    }

    void lutrisDatabase(const std::string& launcher, const std::filesystem::path& file)
    {
        using Outcome = launchers::LutrisRows::Outcome;
        // The outcome tells a missing, a busy and an unreadable database apart. In each of those
        // cases its one line is written and the rows are not used.
        const auto rows = launchers::readLutrisDatabase(file);
        const std::string place = launcher + " " + file.string() + ": ";
        switch (rows.What) {
        case Outcome::Missing:
            m_lines.push_back(place + "no file");
            return;
        case Outcome::Busy:
            m_lines.push_back(place + "busy (" + rows.Reason + "), passed over");
            return;
        case Outcome::Unreadable:
            m_lines.push_back(place + "cannot be read (" + rows.Reason + "), passed over");
            return;
        case Outcome::Read:
            break;
        }
        std::string line = place + counted(rows.Rows.size(), "installed game", "installed games");
        bool any = false;
        for (const auto& row : rows.Rows) {
            const auto folder = hostPath(m_home, row.Directory);
            // Ahead of the drive C test, so that a relative path neither matches a folder nor adds
            // a prefix.
            if (!folder.is_absolute())
                continue;
            // For a Windows game the folder is often its prefix: its drive C is searched too.
            if (isFolder(folder / "drive_c"))
                m_prefixes.emplace_back(launcher, folder);
            // This test comes after the prefix was added, so a prefix recorded for another game is
            // searched as well. It decides only whether the row is reported as the game's.
            if (!isGameName(row.Name) && !isGameName(row.Slug) &&
                !isGameName(folder.filename().string()))
                continue;
            any = true;
            line += "; " + (row.Name.empty() ? row.Slug : row.Name) + " in ";
            // A prefix without a models folder of its own is kept from candidate(), which would
            // report it as passed over although the game may lie on its drive C. A folder that has
            // a models folder is judged as usual, with or without a drive_c.
            line += isFolder(folder / "drive_c") && !modelsFolderOf(folder)
                        ? folder.string() + ", a Wine prefix (its drive C follows)"
                        : candidate(folder, launcher, {});
        }
        if (!any && !rows.Rows.empty())
            line += ", none the game's";
        m_lines.push_back(line);
    }

    void bottles()
    {
        for (const Step& step : m_steps) {
            // Finding "Bottles" at position 0 is a test for how the name starts, so launcher names
            // with something after it are accepted too.
            if (step.What != Step::Kind::Prefix || step.Launcher.rfind("Bottles", 0) != 0)
                continue;
            const auto file = step.Path / "bottle.yml";
            std::string text;
            // The last argument keeps this quiet when a bottle has no such file; an unreadable one
            // is still reported.
            if (!read(step.Launcher, file, text, false))
                continue;
            const auto programs = launchers::bottlePrograms(text);
            if (!programs) {
                broken(step.Launcher, file);
                continue;
            }
            std::string line = step.Launcher + " " + file.string() + ": " +
                               counted(programs->size(), "program", "programs");
            bool any = false;
            for (const auto& program : *programs) {
                const auto path = hostPath(m_home, program.Path);
                if (!path.is_absolute())
                    continue;
                // The climb starts at the folder that holds the program and stops at the bottle
                // itself. Each program is judged by its own name, so one called after the game may
                // sit in a folder of any name.
                const std::string found =
                    chain(path.parent_path(), step.Launcher, step.Path, isGameName(program.Name));
                // Programs that lead nowhere are only counted, not listed. If that goes for all of
                // them, the line ends with "none the game's".
                if (found.empty())
                    continue;
                any = true;
                line += "; " + (program.Name.empty() ? path.filename().string() : program.Name) +
                        " in " + found;
            }
            if (!any && !programs->empty())
                line += ", none the game's";
            m_lines.push_back(line);
        }
    }

    // Looks one and two levels below each of the usual parent folders: "Games/Torvane" is found,
    // and so is "Games/Publisher/Torvane", but nothing deeper. Parent folders that do not exist
    // list as empty.
    void drives()
    {
        std::set<std::filesystem::path> seen;
        std::size_t searched = 0;
        for (const auto& [launcher, prefix] : m_prefixes) {
            // The set compares spelled paths, so "/p/./x" and "/p/x" are one prefix and the first
            // launcher to name it is shown. Two links to one prefix are both searched; the folders
            // in them are then recognized by candidate().
            if (!seen.insert(prefix.lexically_normal()).second)
                continue;
            const auto driveC = prefix / "drive_c";
            if (!isFolder(driveC))
                continue;
            // Only prefixes that have a drive C are counted, so the closing line can give a
            // smaller number than the launchers listed.
            ++searched;
            std::vector<std::string> found;
            for (const char* parent : GameParents) {
                for (const auto& folder : foldersIn(driveC / parent)) {
                    if (isGameName(folder.filename().string())) {
                        found.push_back(candidate(folder, launcher + " prefix", prefix));
                        // A folder with the game's name is not looked into further, even when
                        // candidate() passed it over.
                        continue;
                    }
                    for (const auto& inner : foldersIn(folder)) {
                        if (isGameName(inner.filename().string()))
                            found.push_back(candidate(inner, launcher + " prefix", prefix));
                    }
                }
            }
            for (const std::string& folder : found)
                m_lines.push_back(launcher + " prefix " + prefix.string() + ", drive C: " + folder);
        }
        // Written even when no prefix was searched; it then says "The drives C of no prefixes".
        m_lines.push_back("The drives C of " + counted(searched, "prefix", "prefixes") +
                          " searched for the game's folder");
    }

    std::filesystem::path m_home;
    // The caller's vector, not a copy.
    const std::vector<Step>& m_steps;
    // Filled by the constructor and by lutris(), and read in this order by drives(). It may hold
    // one prefix several times.
    std::vector<std::pair<std::string, std::filesystem::path>> m_prefixes;
    // The folders already in m_found by device and inode number, which stay the same whichever
    // path leads to them.
    std::set<Identity> m_known;
};

// Turns the registry's Windows folder into a host path through the prefix's own drives. No value
// means that the path could not be resolved.
std::optional<std::filesystem::path> hostFolderOf(const std::filesystem::path& prefix,
                                                  const platform::Utf8Text& folder)
{
    std::error_code error;
    platform::FileSystem fileSystem(prefix, std::filesystem::current_path(error));
    const auto host = fileSystem.resolve(fileSystem.wizardPathOfText(folder));
    if (!host)
        return std::nullopt;
    // The folder a player opens, not the drive letter's link.
    auto real = std::filesystem::weakly_canonical(*host, error);
    // If the links cannot be followed, the path as resolved through the prefix still serves.
    return error ? *host : real;
}

// What the path box keeps when nothing was found.
std::string presetText(const PrefixLook& look)
{
    // A look without a folder gives an empty text here, which the first case below words as an
    // empty path box.
    const std::string folder = look.Preset.Folder.value_or(platform::Utf8Text()).str();
    switch (look.Finding) {
    case PrefixFinding::FolderMissing:
        if (folder.empty())
            return "none; the path box is left empty";
        return "none; the path box gets " + folder + ", which is not there";
    case PrefixFinding::NoModels:
        return "none; the path box gets " + folder + ", which has no models folder";
    case PrefixFinding::Refused:
        return std::string("none; the entry is refused (") + look.Preset.Refusal.value_or("") +
               "), the path box keeps " + DesignFolder;
    // For these findings the registry gives nothing to put in the path box, so its design text
    // stays.
    default:
        return std::string("none; the path box keeps ") + DesignFolder;
    }
}

// Indexes without a check, so the search must hold at least one look and ChosenLook must lie
// within them.
const PrefixLook& chosenLook(const GamePrefixSearch& search)
{
    return search.Looks[search.ChosenLook];
}

} // namespace

// Compares the folder with the real place of each drive letter and writes it from the deepest
// drive that holds it. With c: at /p/drive_c and d: at /p/drive_c/Games, the folder
// /p/drive_c/Games/Torvane lies in both; d: is one part deeper, so the result is "D:\Torvane\". No
// value when no drive considered here holds the folder or when it does not exist.
std::optional<std::string> windowsPathIn(const std::filesystem::path& prefix,
                                         const std::filesystem::path& folder)
{
    std::error_code error;
    // Both sides have their links resolved before they are compared. The drive letters are usually
    // links themselves, and the comparison goes by the path's parts only.
    const auto target = std::filesystem::canonical(folder, error);
    if (error)
        return std::nullopt;
    std::optional<std::string> best;
    std::size_t bestDepth = 0;
    std::vector<std::filesystem::path> drives;
    std::filesystem::directory_iterator it(prefix / "dosdevices", error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error))
        drives.push_back(it->path());
    // Sorted so that of two drives with the same place the earlier letter is taken, whatever order
    // the folder lists them in.
    std::sort(drives.begin(), drives.end());
    for (const auto& drive : drives) {
        const std::string name = drive.filename().string();
        // Takes exactly two characters, a small letter and a colon, which leaves out entries such
        // as "c::" or "com1". The range ends at 'y', so z: is not considered, and a folder only it
        // can reach gets no Windows path here.
        if (name.size() != 2 || name[1] != ':' || name[0] < 'a' || name[0] > 'y')
            continue;
        std::error_code linkError;
        const auto root = std::filesystem::canonical(drive, linkError);
        if (linkError || !std::filesystem::is_directory(root, linkError))
            continue;
        // For a folder outside the drive the relative path begins with "..", and for paths that
        // cannot be related it is empty. Neither can be written with this letter.
        const auto relative = target.lexically_relative(root);
        if (relative.empty() || *relative.begin() == "..")
            continue;
        const auto depth = static_cast<std::size_t>(std::distance(root.begin(), root.end()));
        // Only a strictly deeper root replaces the best so far, so on equal depth the earlier
        // letter stays.
        if (best && depth <= bestDepth)
            continue;
        std::string path(1, static_cast<char>(name[0] - 'a' + 'A'));
        path += ":\\";
        for (const auto& part : relative) {
            // The folder is the drive's own root when the relative path is ".", and the result is
            // then just the letter, as in "D:\".
            if (part == ".")
                continue;
            path += part.string() + "\\";
        }
        best = path;
        bestDepth = depth;
    }
    return best;
}

// Goes through three stages and stops at the first that gives a folder: the registry of
// $WINEPREFIX, the registries of the prefixes under the home, then the launchers' records and the
// drives. What the later stages would fill in stays empty when an earlier one decides, so readers
// must allow for that. When none gives a folder, the registry's prefix and preset stand.
GameFolderChoice chooseGameFolder(const char* winePrefixVariable, const std::filesystem::path& home,
                                  SearchDetail detail)
{
    GameFolderChoice choice;
    // A variable set to an empty text counts as not set.
    const bool variableSet = winePrefixVariable && *winePrefixVariable;
    if (variableSet) {
        choice.Variable = lookIntoPrefix(winePrefixVariable, "$WINEPREFIX");
        // The single look is wrapped as a search of its own, so the code that reads
        // choice.Registry need not tell the variable from a search of the home.
        choice.Registry =
            GamePrefixSearch{{}, {*choice.Variable}, winePrefixVariable, PrefixReason::Variable, 0};
    }
    // Call this only with a search whose chosen look found a folder, since the preset's folder is
    // read without a check.
    const auto registryFolder = [&choice](const GamePrefixSearch& search) {
        const PrefixLook& look = chosenLook(search);
        choice.Reason = ChoiceReason::Registry;
        choice.Prefix = search.Chosen;
        choice.Preset = look.Preset;
        choice.Folder = hostFolderOf(search.Chosen, *look.Preset.Folder);
        choice.WindowsFolder = look.Preset.Folder->str();
    };
    if (choice.Variable && choice.Variable->Finding == PrefixFinding::FolderFound) {
        registryFolder(choice.Registry);
        return choice;
    }

    // These steps serve the registry search and then the launchers' records. They must live until
    // sources is done, as it holds a reference to them.
    auto steps = launchers::searchWinePrefixes(home);
    GamePrefixSearch homeSearch;
    if (detail == SearchDetail::Report) {
        // The full search keeps a look for each prefix, which the report lists one by one.
        homeSearch = searchGamePrefixIn(steps, home);
    } else {
        // Only the look that decides; the steps stay for the launchers' records.
        PrefixLook look = chooseGamePrefixIn(steps, home);
        homeSearch.Chosen = look.Prefix;
        // Sums up the single look as a reason, so that the code below can treat both kinds of
        // search alike. The comparison with NoValue relies on the order of the values in
        // PrefixFinding.
        homeSearch.Reason = look.Finding == PrefixFinding::FolderFound
                                ? PrefixReason::OnlyWithFolder
                            : look.Finding >= PrefixFinding::NoValue ? PrefixReason::FirstWithKey
                                                                     : PrefixReason::NoKey;
        homeSearch.Looks.push_back(std::move(look));
    }
    // These two reasons mean that a registry entry leads to a game folder that is there; with any
    // other the search goes on.
    const bool homeDecides = homeSearch.Reason == PrefixReason::OnlyWithFolder ||
                             homeSearch.Reason == PrefixReason::NewestWithFolder;
    // When $WINEPREFIX is set but leads nowhere, its look stays the standing one unless the home's
    // search found a folder. The copy must be made before homeSearch is moved from below.
    if (!variableSet || homeDecides)
        choice.Registry = homeSearch;
    choice.Home = std::move(homeSearch);
    if (homeDecides) {
        registryFolder(choice.Registry);
        return choice;
    }

    SourceSearch sources(home, steps, winePrefixVariable);
    sources.run();
    choice.SourceLines = std::move(sources.m_lines);
    choice.Found = std::move(sources.m_found);
    choice.SteamPrefixNames = std::move(sources.m_steamPrefixNames);

    // The fallback is set before the found folders are looked at, so an empty result still has a
    // prefix and a preset from the registry.
    const PrefixLook& standing = chosenLook(choice.Registry);
    choice.Prefix = choice.Registry.Chosen;
    choice.Preset = standing.Preset;
    if (choice.Found.empty())
        return choice;

    std::size_t best = 0;
    // Takes the folder whose models folder was written last. Only a later time replaces the best,
    // so on a tie the folder found first stays, in the order of SourceSearch::run().
    for (std::size_t i = 1; i < choice.Found.size(); ++i) {
        if (choice.Found[i].ModelsWritten > choice.Found[best].ModelsWritten)
            best = i;
    }
    choice.Chosen = best;
    choice.Reason = choice.Found.size() == 1 ? ChoiceReason::OnlyFound : ChoiceReason::NewestFound;
    const FoundFolder& found = choice.Found[best];
    if (!found.Prefix.empty())
        choice.Prefix = found.Prefix;
    else if (!isFolder(choice.Prefix) && choice.Home)
        // A $WINEPREFIX that is no folder gives no drives: the home's prefix does.
        choice.Prefix = choice.Home->Chosen;
    choice.Folder = found.Folder;
    // choice.Prefix must be settled by now, because the drive letters are read from that prefix.
    // No value here means that none of its drives considered holds the folder.
    choice.WindowsFolder = windowsPathIn(choice.Prefix, found.Folder);
    // The refusal is still shown; the folder found takes the path box.
    std::string text = choice.WindowsFolder ? *choice.WindowsFolder : found.Folder.string();
    // Without a Windows path the host path goes into the box, closed with '/' as a Windows path is
    // with a backslash: "/mnt/games/Torvane" becomes "/mnt/games/Torvane/".
    if (!choice.WindowsFolder && text.back() != '/')
        text += '/';
    choice.Preset.Folder = platform::Utf8Text(std::move(text));
    return choice;
}

GameFolderChoice chooseGameFolder()
{
    // The quick search makes one deciding look at the home's prefixes in place of one per prefix,
    // so this result lacks the per-prefix details the report can show.
    return chooseGameFolder(std::getenv("WINEPREFIX"), platform::homeFolder(), SearchDetail::Quick);
}

std::string choicePrefixText(const GameFolderChoice& choice)
{
    switch (choice.Reason) {
    case ChoiceReason::Registry:
    case ChoiceReason::NoneFound:
        return chosenPrefixText(choice.Registry);
    case ChoiceReason::OnlyFound:
    case ChoiceReason::NewestFound:
        break;
    }
    // Chosen is a valid index only for the two reasons that get past the switch; the others have
    // returned by now.
    const FoundFolder& found = choice.Found[choice.Chosen];
    if (found.Prefix.empty())
        return choice.Prefix.string() + ", as no prefix is known for the game folder found (" +
               chosenPrefixText(choice.Registry) + ")";
    // Works the prefix out from the folder's path again, to tell whether it came from there or was
    // named by the launcher. Both end up in the same field.
    if (prefixAround(found.Folder) == found.Prefix)
        return choice.Prefix.string() + ", the prefix the game folder lies in";
    return choice.Prefix.string() + ", the prefix " + found.Source + " runs the game in";
}

// Puts a finished choice into words and searches for no game folder itself. The lines follow the
// order of the search: the variable, the home's prefixes, the launchers' records and drives, then
// the prefix and the folder chosen.
WhereReport whereReport(const GameFolderChoice& choice)
{
    WhereReport report;
    auto& lines = report.Lines;
    if (choice.Variable) {
        std::string line = "$WINEPREFIX " + choice.Variable->Prefix.string() + ": " +
                           prefixLookText(*choice.Variable);
        if (choice.Variable->Finding != PrefixFinding::FolderFound)
            line += "; it leads to no game folder, the search goes on";
        lines.push_back(line);
    } else {
        lines.emplace_back("$WINEPREFIX: not set");
    }
    if (choice.Home) {
        const GamePrefixSearch& search = *choice.Home;
        // Only a full search has one look per prefix step.
        const bool full = !search.Steps.empty();
        // Moves on only at prefix steps, so the looks must be in the same order as those steps,
        // one for each.
        std::size_t look = 0;
        for (const Step& step : search.Steps) {
            if (step.What != Step::Kind::Prefix) {
                // Library steps are left out because steam() writes a line for each library.
                if (step.What != Step::Kind::Library)
                    lines.push_back(prefixStepText(step));
                continue;
            }
            const PrefixLook& found = search.Looks[look++];
            std::string named;
            // Adds the game's name and app number to a Steam prefix, whose own path shows only the
            // number. The list is empty when the registry decided, and the prefix then appears
            // without a name.
            for (const auto& [prefix, name] : choice.SteamPrefixNames) {
                if (prefix == found.Prefix)
                    named = " (" + name + ")";
            }
            lines.push_back(found.Launcher + " prefix " + found.Prefix.string() + named + ": " +
                            prefixLookText(found));
        }
        // A quick search has no steps to list, so the one look that decided stands for them.
        if (!full && !search.Looks.empty())
            lines.push_back("Registry entry: " + search.Chosen.string() + ": " +
                            prefixLookText(search.Looks.front()));
    }
    lines.insert(lines.end(), choice.SourceLines.begin(), choice.SourceLines.end());
    lines.push_back("Prefix chosen: " + choicePrefixText(choice));

    std::string folder;
    if (choice.Folder) {
        std::string host = choice.Folder->string();
        // Closed with '/' before the comparison below, so that a difference in the closing slash
        // alone does not make the path appear twice.
        if (host.back() != '/')
            host += '/';
        folder = host;
        if (choice.WindowsFolder && *choice.WindowsFolder != host)
            folder += " (" + *choice.WindowsFolder + " in the prefix)";
        switch (choice.Reason) {
        case ChoiceReason::Registry:
            folder += ", as the game's registry entry names it";
            break;
        case ChoiceReason::OnlyFound:
            folder += ", the only game folder found (" + choice.Found[choice.Chosen].Source + ")";
            break;
        case ChoiceReason::NewestFound:
            folder += ", the one whose models folder was written last of the " +
                      std::to_string(choice.Found.size()) + " found (" +
                      choice.Found[choice.Chosen].Source + ")";
            break;
        case ChoiceReason::NoneFound:
            break;
        }
        const PrefixLook& standing = chosenLook(choice.Registry);
        // When the folder came from the search, this tells why the registry entry did not decide.
        // The comparison relies on Refused and the findings reported here standing last in
        // PrefixFinding.
        if (choice.Reason != ChoiceReason::Registry && standing.Finding >= PrefixFinding::Refused)
            folder += "; the registry entry (" + prefixLookText(standing) + ") is passed over";
    } else {
        folder = presetText(chosenLook(choice.Registry));
    }
    lines.push_back("Game folder: " + folder);
    // Tells whether a host folder is known, not whether the path box has text: the box can get a
    // folder that is not there.
    report.Found = choice.Folder.has_value();
    return report;
}

} // namespace gamefolder
