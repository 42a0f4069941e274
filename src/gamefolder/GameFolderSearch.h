// SPDX-License-Identifier: MIT
#pragma once

#include "gamefolder/RegistryPreset.h"
#include "gamefolder/RegistryPresetSearch.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gamefolder {

/// A game folder that a launcher's record or a prefix's drive C holds.
struct FoundFolder
{
    /// The folder as a host path.
    std::filesystem::path Folder;
    /// Where it was found: "Steam", "Heroic (Flatpak)", "the drive C of a Wine prefix" ...
    std::string Source;
    /// The Wine prefix the game runs in: the one the folder lies in, else the one its launcher
    /// names for it; empty when neither is known.
    std::filesystem::path Prefix;
    std::filesystem::file_time_type ModelsWritten{};
};

/// How the game folder was chosen.
enum class ChoiceReason
{
    /// The registry entry of $WINEPREFIX, or of a prefix of the home, names a game folder that
    /// is there.
    Registry,
    /// The one game folder that the launchers' records and the prefixes' drives hold.
    OnlyFound,
    /// Of several, the one whose models folder was written last.
    NewestFound,
    /// No game folder anywhere: the registry preset stands as it is.
    NoneFound,
};

/// The whole choice of the game folder, and the prefix whose drives the run uses.
struct GameFolderChoice
{
    /// $WINEPREFIX's own look, when it is set.
    std::optional<PrefixLook> Variable;
    /// The search of the home's prefixes for the registry entry; not made when $WINEPREFIX's
    /// entry decides.
    std::optional<GamePrefixSearch> Home;
    /// The registry preset that stands when no game folder is found: $WINEPREFIX's when set,
    /// otherwise the home search's choice.
    GamePrefixSearch Registry;
    /// What the launchers' records and the prefixes' drives held, line by line; empty when
    /// the registry decided.
    std::vector<std::string> SourceLines;
    std::vector<FoundFolder> Found;
    /// The Proton prefixes of the game's Steam apps, each with its app's name and id, for the
    /// report to name them by.
    std::vector<std::pair<std::filesystem::path, std::string>> SteamPrefixNames;
    ChoiceReason Reason = ChoiceReason::NoneFound;
    /// Where the chosen one stands in Found (OnlyFound, NewestFound).
    std::size_t Chosen = 0;

    /// The prefix whose drives the run, --where and the undo use.
    std::filesystem::path Prefix;
    /// What the path box gets: the registry preset (with its refusal, when refused), its folder
    /// replaced by the game folder found when the registry did not decide.
    RegistryPreset Preset;
    /// The game folder as a host path, when one was found (or the registry's is there).
    std::optional<std::filesystem::path> Folder;
    /// The same as a Windows path of the prefix, through a drive letter other than Z:, where
    /// one reaches it.
    std::optional<std::string> WindowsFolder;
};

/// How much the choice looks at: all the registry entries, as --where reports them, or only
/// as many as the choice needs (the newest system.reg first).
enum class SearchDetail
{
    Report,
    Quick,
};

/// Chooses the game folder: $WINEPREFIX's registry entry when it names a game folder that is
/// there; otherwise any prefix's entry of the home that does (the newest system.reg of them).
/// Otherwise the launchers' records (Steam's app manifests, Heroic's installed lists, Lutris'
/// game files and pga.db, Bottles' programs) and the drives C of every prefix found are read,
/// and of the game folders they hold the one whose models folder was written last wins (the
/// earlier source on a tie). Without any, the registry preset stands.
GameFolderChoice chooseGameFolder(const char* winePrefixVariable, const std::filesystem::path& home,
                                  SearchDetail detail);

/// The same for this run: $WINEPREFIX and the user's home, looking only as far as needed.
GameFolderChoice chooseGameFolder();

/// The folder as a Windows path of the prefix ("C:\Games\Torvane\"), through the drive letter
/// of its dosdevices (other than Z:) whose folder holds it most closely; nothing when none does.
std::optional<std::string> windowsPathIn(const std::filesystem::path& prefix,
                                         const std::filesystem::path& folder);

/// The prefix chosen and why, for messages that name it.
std::string choicePrefixText(const GameFolderChoice& choice);

/// The lines that tell where the game was looked for.
struct WhereReport
{
    std::vector<std::string> Lines;
    bool Found = false;
};

/// The lines of --where: every place looked at with what it held, the prefix chosen and why,
/// and the game folder (its host path and its Windows path) and why. Found is true when a game
/// folder was found.
WhereReport whereReport(const GameFolderChoice& choice);

} // namespace gamefolder
