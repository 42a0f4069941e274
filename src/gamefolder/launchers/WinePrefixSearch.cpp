// SPDX-License-Identifier: MIT
#include "gamefolder/launchers/WinePrefixSearch.h"

#include "gamefolder/launchers/HeroicGamesConfig.h"
#include "gamefolder/launchers/LauncherFile.h"
#include "gamefolder/launchers/LutrisGameConfig.h"
#include "gamefolder/launchers/SteamLibraryFolders.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace launchers {

namespace {

using Step = PrefixSearchStep;
using ListReader = std::optional<std::vector<std::string>> (*)(std::string_view);

// The entries of a folder that are folders (or files, with the extension), sorted by name.
// Nothing when the folder cannot be listed.
std::optional<std::vector<std::filesystem::path>> entriesOf(const std::filesystem::path& folder,
                                                            std::string_view fileExtension = {})
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error)
        return std::nullopt;
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code kind;
        if (fileExtension.empty()
                ? it->is_directory(kind)
                : it->path().extension() == fileExtension && it->is_regular_file(kind))
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Walks the launchers' places in search order and records each step.
class PrefixSearch
{
public:
    explicit PrefixSearch(std::filesystem::path home) : m_home(std::move(home)) {}

    std::vector<Step> run()
    {
        prefix("Wine", m_home / ".wine");

        for (const char* root : {".steam/steam", ".local/share/Steam"})
            steam("Steam", m_home / root);
        if (const auto app = flatpak("Steam (Flatpak)", "com.valvesoftware.Steam")) {
            for (const char* root : {".local/share/Steam", "data/Steam"})
                steam("Steam (Flatpak)", *app / root);
        }

        heroic("Heroic", m_home / ".config/heroic");
        if (const auto app = flatpak("Heroic (Flatpak)", "com.heroicgameslauncher.hgl"))
            heroic("Heroic (Flatpak)", *app / "config/heroic");
        // Heroic's own prefix folder, for native and Flatpak alike; newer versions keep the
        // prefixes in default/.
        if (prefixesIn("Heroic", m_home / "Games/Heroic/Prefixes", nullptr, Layout::WineOrProton))
            prefixesIn("Heroic", m_home / "Games/Heroic/Prefixes/default", nullptr,
                       Layout::WineOrProton);

        for (const char* games : {".config/lutris/games", ".local/share/lutris/games"})
            gameFiles("Lutris", m_home / games, ".yml", lutrisWinePrefixes);
        if (const auto app = flatpak("Lutris (Flatpak)", "net.lutris.Lutris")) {
            for (const char* games : {"config/lutris/games", "data/lutris/games"})
                gameFiles("Lutris (Flatpak)", *app / games, ".yml", lutrisWinePrefixes);
        }
        // ~/Games/Heroic is Heroic's, already searched above.
        prefixesIn("Lutris", m_home / "Games", nullptr, Layout::Wine, "Heroic");

        prefixesIn("Bottles", m_home / ".local/share/bottles/bottles");
        if (const auto app = flatpak("Bottles (Flatpak)", "com.usebottles.bottles"))
            prefixesIn("Bottles (Flatpak)", *app / "data/bottles/bottles");

        prefixesIn("CrossOver", m_home / ".cxoffice");
        return std::move(m_steps);
    }

private:
    using Identity = std::pair<dev_t, ino_t>;

    void note(Step::Kind what, const std::string& launcher, const std::filesystem::path& path,
              std::size_t count = 0)
    {
        m_steps.push_back({what, launcher, path, {}, count});
    }

    // The folder's identity; nothing when it is not a folder.
    static std::optional<Identity> folderIdentity(const std::filesystem::path& folder)
    {
        struct stat entry = {};
        if (::stat(folder.c_str(), &entry) != 0 || !S_ISDIR(entry.st_mode))
            return std::nullopt;
        return Identity{entry.st_dev, entry.st_ino};
    }

    // A Flatpak's folder of its own under ~/.var/app, when it is there.
    std::optional<std::filesystem::path> flatpak(const std::string& launcher, const char* id)
    {
        auto app = m_home / ".var/app" / id;
        if (folderIdentity(app))
            return app;
        note(Step::Kind::NoFolder, launcher, app);
        return std::nullopt;
    }

    // A launcher that runs games with Proton as well as with Wine names a folder that holds
    // Proton's pfx/ (the Wine prefix) for the former.
    enum class Layout
    {
        Wine,
        WineOrProton,
    };

    void prefix(const std::string& launcher, std::filesystem::path path,
                Layout layout = Layout::Wine)
    {
        if (layout == Layout::WineOrProton && folderIdentity(path / "pfx"))
            path /= "pfx";
        const auto identity = folderIdentity(path);
        const bool fresh = identity ? m_prefixes.insert(*identity).second
                                    : m_missingPrefixes.insert(path.lexically_normal()).second;
        if (fresh)
            note(Step::Kind::Prefix, launcher, path);
    }

    // Each sub-folder of the folder (with the sub-path, if any) as a prefix; false when the
    // folder is not there.
    bool prefixesIn(const std::string& launcher, const std::filesystem::path& folder,
                    const char* subPath = nullptr, Layout layout = Layout::Wine,
                    const char* except = nullptr)
    {
        const auto found = entriesOf(folder);
        if (!found) {
            note(Step::Kind::NoFolder, launcher, folder);
            return false;
        }
        for (const auto& entry : *found) {
            if (except && entry.filename() == except)
                continue;
            prefix(launcher, subPath ? entry / subPath : entry, layout);
        }
        return true;
    }

    std::optional<std::string> launcherFile(const std::string& launcher,
                                            const std::filesystem::path& file)
    {
        std::string content;
        switch (readLauncherFile(file, content)) {
        case ReadOutcome::Read:
            return content;
        case ReadOutcome::Missing:
            note(Step::Kind::NoFile, launcher, file);
            break;
        case ReadOutcome::Unreadable:
            note(Step::Kind::Unreadable, launcher, file);
            break;
        }
        return std::nullopt;
    }

    // What the reader takes from a launcher's file; nothing, and the step says why, when the
    // file is missing or cannot be read or parsed.
    std::optional<std::vector<std::string>>
    launcherList(const std::string& launcher, const std::filesystem::path& file, ListReader reader)
    {
        const auto text = launcherFile(launcher, file);
        if (!text)
            return std::nullopt;
        auto list = reader(*text);
        if (!list)
            note(Step::Kind::Unreadable, launcher, file);
        return list;
    }

    void steam(const std::string& launcher, const std::filesystem::path& root)
    {
        std::vector<std::filesystem::path> libraries{root};
        // A second name of a Steam folder already searched: its lists are the same files.
        if (!library(launcher, root, false))
            return;
        for (const char* list : {"steamapps/libraryfolders.vdf", "config/libraryfolders.vdf"}) {
            const auto file = root / list;
            const auto folders = launcherList(launcher, file, steamLibraryFolders);
            if (!folders)
                continue;
            note(Step::Kind::LibraryList, launcher, file, folders->size());
            libraries.insert(libraries.end(), folders->begin(), folders->end());
        }
        prefixesIn(launcher, root / "steamapps/compatdata", "pfx");
        for (std::size_t i = 1; i < libraries.size(); ++i) {
            if (library(launcher, libraries[i], true))
                prefixesIn(launcher, libraries[i] / "steamapps/compatdata", "pfx");
        }
    }

    // Whether the library is one not searched before, noted as a library; says why not
    // otherwise. A listed library that is not there is one on a drive not mounted.
    bool library(const std::string& launcher, const std::filesystem::path& folder, bool listed)
    {
        const auto identity = folderIdentity(folder);
        if (!identity) {
            note(listed ? Step::Kind::Unreachable : Step::Kind::NoFolder, launcher, folder);
            return false;
        }
        const auto [known, fresh] = m_libraries.emplace(*identity, folder);
        if (fresh) {
            note(Step::Kind::Library, launcher, folder);
            return true;
        }
        // The usual repetition, a library listing the folder it was read from, goes unsaid, and
        // each other name is said once.
        if (known->second != folder && m_secondNames.insert(folder.lexically_normal()).second)
            m_steps.push_back({Step::Kind::SameLibrary, launcher, folder, known->second, 0});
        return false;
    }

    void gameFiles(const std::string& launcher, const std::filesystem::path& folder,
                   std::string_view extension, ListReader reader, Layout layout = Layout::Wine)
    {
        const auto files = entriesOf(folder, extension);
        if (!files) {
            note(Step::Kind::NoFolder, launcher, folder);
            return;
        }
        for (const auto& file : *files) {
            const auto named = launcherList(launcher, file, reader);
            if (!named)
                continue;
            std::vector<std::filesystem::path> prefixes;
            for (const std::string& path : *named) {
                // Both launchers may write the home as "~".
                auto prefixPath = path.rfind("~/", 0) == 0 ? m_home / path.substr(2)
                                                           : std::filesystem::path(path);
                if (prefixPath.is_absolute())
                    prefixes.push_back(std::move(prefixPath));
            }
            note(Step::Kind::GameFile, launcher, file, prefixes.size());
            for (const auto& prefixPath : prefixes)
                prefix(launcher, prefixPath, layout);
        }
    }

    void heroic(const std::string& launcher, const std::filesystem::path& config)
    {
        if (!folderIdentity(config)) {
            note(Step::Kind::NoFolder, launcher, config);
            return;
        }
        gameFiles(launcher, config / "GamesConfig", ".json", heroicWinePrefixes,
                  Layout::WineOrProton);
    }

    std::filesystem::path m_home;
    std::vector<Step> m_steps;
    std::set<Identity> m_prefixes;
    std::set<std::filesystem::path> m_missingPrefixes;
    std::set<std::filesystem::path> m_secondNames;
    // Each library's identity and the name it was first reached under.
    std::map<Identity, std::filesystem::path> m_libraries;
};

} // namespace

std::vector<PrefixSearchStep> searchWinePrefixes(const std::filesystem::path& home)
{
    return PrefixSearch(home).run();
}

std::vector<std::filesystem::path> candidateWinePrefixes(const std::filesystem::path& home)
{
    std::vector<std::filesystem::path> prefixes;
    for (const auto& step : searchWinePrefixes(home)) {
        if (step.What == PrefixSearchStep::Kind::Prefix)
            prefixes.push_back(step.Path);
    }
    return prefixes;
}

std::filesystem::path
findWinePrefix(const char* winePrefixVariable, const std::filesystem::path& home,
               const std::function<bool(const std::filesystem::path&)>& wanted)
{
    if (winePrefixVariable && *winePrefixVariable)
        return winePrefixVariable;
    for (const auto& prefix : candidateWinePrefixes(home)) {
        if (wanted(prefix))
            return prefix;
    }
    return home / ".wine";
}

} // namespace launchers
