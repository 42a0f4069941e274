// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace platform {
class FileSystem;
}

namespace cli {

/// The folder that --game names as the verbs take it: a relative host path ("game",
/// "../torvane") is made absolute against the working folder, so that every message names the
/// folder itself; a Windows path ("C:\Games\Torvane") and an absolute one stay as typed.
std::string absoluteGameText(const std::string& typed);

/// What the game folder is wanted for.
enum class GameUse
{
    /// An undo, the history: they act on the records the folder holds, and say so when it
    /// holds none.
    Look,
    /// An installation into the game.
    Install,
    /// An installation that makes the game folder where it is missing (--create).
    Create
};

/// Why the folder that --game names (a wizard path) is not taken for a game folder, or the
/// empty text. The root folder, the home folder and the system's own folders are refused
/// always; a folder that is there must have a models folder (any letter case) to be installed
/// into, unless the installation may make the game folder (GameUse::Create), which then takes
/// it as it is. A folder that is not there is left to the verb, which says so.
std::string refusedGameFolder(const platform::FileSystem& fileSystem, const std::string& gameFolder,
                              GameUse use);

} // namespace cli
