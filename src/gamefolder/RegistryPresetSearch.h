// SPDX-License-Identifier: MIT
#pragma once

#include "gamefolder/launchers/WinePrefixSearch.h"
#include "gamefolder/RegistryPreset.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace gamefolder {

/// What a prefix holds of the game.
enum class PrefixFinding
{
    NoFolder,
    NoRegistry,
    NoKey,
    /// The key, without a folder value (missing or empty).
    NoValue,
    /// The key, with a value of a type the preset refuses.
    Refused,
    /// The key naming a folder that is not there in the prefix.
    FolderMissing,
    /// The key naming a folder that is there but has no models folder.
    NoModels,
    /// The key naming a game folder that is there, with its models folder.
    FolderFound,
};

/// One prefix looked into.
struct PrefixLook
{
    std::filesystem::path Prefix;
    std::string Launcher;
    PrefixFinding Finding = PrefixFinding::NoFolder;
    RegistryPreset Preset;
    /// When the prefix's system.reg was last written (set for prefixes that hold the key).
    std::filesystem::file_time_type Written{};
};

/// Why the search chose its prefix.
enum class PrefixReason
{
    /// $WINEPREFIX was set.
    Variable,
    /// The only prefix whose game folder is there.
    OnlyWithFolder,
    /// The most recently written system.reg among the prefixes whose game folder is there.
    NewestWithFolder,
    /// The first in search order that holds the key; none names a game folder that is there.
    FirstWithKey,
    /// No prefix holds the key: ~/.wine.
    NoKey,
};

/// The whole search: what was looked at, in order, and the prefix chosen.
struct GamePrefixSearch
{
    /// Every step of the search; empty when $WINEPREFIX decides.
    std::vector<launchers::PrefixSearchStep> Steps;
    /// One look per prefix step, in the same order; with $WINEPREFIX only its own.
    std::vector<PrefixLook> Looks;
    std::filesystem::path Chosen;
    PrefixReason Reason = PrefixReason::NoKey;
    /// Where the chosen prefix's look stands in Looks.
    std::size_t ChosenLook = 0;
};

/// Looks into one prefix: its system.reg, the game's key and value, and whether the folder it
/// names is there in that prefix's drives.
PrefixLook lookIntoPrefix(const std::filesystem::path& prefix, std::string launcher);

/// Searches as the run does. $WINEPREFIX (winePrefixVariable, when set and not empty) wins.
/// Otherwise, of the prefixes that hold the game's key, those whose value is accepted and
/// names a game folder that is there in that prefix, with its models folder, come first, and
/// of them the one whose system.reg was written last (the earlier in search order on a tie);
/// then the other prefixes with the key, in search order. Without any key, ~/.wine.
GamePrefixSearch searchGamePrefix(const char* winePrefixVariable,
                                  const std::filesystem::path& home);

/// searchGamePrefix without $WINEPREFIX, over the home's places already listed.
GamePrefixSearch searchGamePrefixIn(std::vector<launchers::PrefixSearchStep> steps,
                                    const std::filesystem::path& home);

/// The look into the prefix that chooseGamePrefix chooses without $WINEPREFIX, over the home's
/// places already listed (~/.wine's, marked NoKey, when no prefix holds the key).
PrefixLook chooseGamePrefixIn(const std::vector<launchers::PrefixSearchStep>& steps,
                              const std::filesystem::path& home);

/// The prefix that searchGamePrefix chooses, with fewer files read: the prefixes' system.reg
/// are looked into from the most recently written on, and the first whose game folder is there
/// is the one; only when none is are the rest read.
std::filesystem::path chooseGamePrefix(const char* winePrefixVariable,
                                       const std::filesystem::path& home);

/// What a prefix held, as the where report says it: "the key and its folder C:\Games\Torvane\".
std::string prefixLookText(const PrefixLook& look);

/// One place of the search that is not a prefix, as the where report says it: "Steam
/// /home/anna/.steam/steam: no folder".
std::string prefixStepText(const launchers::PrefixSearchStep& step);

/// The prefix chosen and why, for messages that name it: "/home/anna/.wine, as no prefix
/// holds the key".
std::string chosenPrefixText(const GamePrefixSearch& search);

} // namespace gamefolder
