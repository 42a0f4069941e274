// SPDX-License-Identifier: MIT
#pragma once

#include "gamefolder/GameFolderSearch.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class FileSystem;
}

namespace cli {

/// Where the verbs of the command line work.
struct CommandContext
{
    platform::FileSystem& FileSystem;
    std::ostream& Out;
    std::ostream& Err;
    /// The game folder when no --game is given, as the wizard presets it (a wizard path); or
    /// nothing, with the reason filled in.
    std::function<std::optional<std::string>(std::string& reason)> PresetGameFolder;
    /// The choice of the game folder and its Wine prefix as the wizard makes it, for --where
    /// and for naming the prefix that the preset game folder comes from; none where neither is
    /// needed.
    std::function<gamefolder::GameFolderChoice()> SearchPrefix = {};
    /// The package beside the program, for --install and --check (a wizard path ending with a
    /// separator).
    std::string PackageDir = {};
    /// Standard error is a terminal: --install shows its progress there.
    bool ErrIsTerminal = false;
};

/// Whether the program's arguments (without the program name) ask for the command line rather
/// than the wizard: any option of the command line's own, or one that neither it nor Qt knows
/// (which runCommandLine refuses). Qt's own options and arguments that are not options open
/// the wizard, which ignores the latter (a file manager may pass a file).
bool isCommandLine(const std::vector<std::string>& arguments);

/// Runs what the arguments ask for (--undo, --history, --where, --install, --check,
/// --help, --version): 0 when it
/// worked, 1 when it did not, 2 for arguments that are not understood, after saying what is wrong.
int runCommandLine(const std::vector<std::string>& arguments, const CommandContext& context);

/// runCommandLine for the program: the Wine prefix and the game folder as the wizard finds
/// them, standard output and standard error.
int runProgramCommandLine(const std::vector<std::string>& arguments);

} // namespace cli
