// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace launchers {

/// One place the prefix search looked at, in the order it looked.
struct PrefixSearchStep
{
    enum class Kind
    {
        /// A Wine prefix, to be looked into by the caller.
        Prefix,
        /// A launcher's folder, or a folder of its files, that is not there: nothing below it
        /// is looked at.
        NoFolder,
        /// A launcher file that is not there.
        NoFile,
        /// A launcher file that cannot be read or parsed: passed over.
        Unreadable,
        /// A Steam library list, read: Count libraries.
        LibraryList,
        /// A launcher's game file, read: Count prefixes named (the steps that follow).
        GameFile,
        /// A Steam library reached under a second name (Same); not looked at again.
        SameLibrary,
        /// A Steam library, reached for the first time; its prefixes follow.
        Library,
        /// A Steam library that a list names but that is not there (a drive not mounted).
        Unreachable,
    };

    Kind What = Kind::Prefix;
    /// Which launcher the place belongs to: "Wine", "Steam", "Steam (Flatpak)", "Heroic", ...
    std::string Launcher;
    std::filesystem::path Path;
    std::filesystem::path Same;
    std::size_t Count = 0;
};

/// Every place a home may keep Wine prefixes in, in search order: ~/.wine; Steam, native
/// (~/.steam/steam, ~/.local/share/Steam) and Flatpak, each library that its
/// libraryfolders.vdf lists, with the library's steamapps/compatdata/*/pfx; Heroic, native and
/// Flatpak, the winePrefix of each GamesConfig/*.json, then ~/Games/Heroic/Prefixes/* and
/// .../default/* (each one's pfx/ where a game runs with Proton); Lutris, native and Flatpak, the
/// prefix of each games/*.yml, then ~/Games/* (but Heroic's ~/Games/Heroic); Bottles, native and
/// Flatpak; CrossOver's
/// ~/.cxoffice/*. Folders are taken sorted by name; a prefix or library reached twice
/// (~/.steam/steam is usually a link) is taken once. A launcher's folder that is not there costs
/// one look.
std::vector<PrefixSearchStep> searchWinePrefixes(const std::filesystem::path& home);

/// The prefixes of searchWinePrefixes, in its order.
std::vector<std::filesystem::path> candidateWinePrefixes(const std::filesystem::path& home);

/// The prefix the run works in: winePrefixVariable when it is set and not empty; otherwise
/// the first candidate for which wanted is true; otherwise ~/.wine.
std::filesystem::path
findWinePrefix(const char* winePrefixVariable, const std::filesystem::path& home,
               const std::function<bool(const std::filesystem::path&)>& wanted);

} // namespace launchers
