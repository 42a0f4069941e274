// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The texts the core's jobs show the user, each written once. The terminal prints them as
/// they are; the window turns the ones it knows into the wizard's language.

/// The summary of an installation that failed before any game file changed.
inline constexpr std::string_view NothingInstalled =
    "Nothing was installed; the game's files are as they were.";
/// The same for a dry run: what the installation would have said.
inline constexpr std::string_view NothingWouldBeInstalled =
    "Nothing would be installed; the game's files are as they are.";
/// The summary of an undo that failed before any game file changed.
inline constexpr std::string_view NothingUndone =
    "Nothing was undone; the game's files are as they were.";

/// The start of an undo's failure when the game folder holds no record to undo; the game
/// folder follows.
inline constexpr std::string_view NoInstallationToUndo = "There is no installation to undo in ";

/// A path whose drive letter the Wine prefix does not map: `what` is how the line begins
/// ("Cannot write file", "Cannot write into"), `path` the wizard path as shown.
inline std::string driveNotMapped(std::string_view what, std::string_view path)
{
    return std::string(what) + " \"" + std::string(path) +
           "\": its drive is not mapped in the Wine prefix";
}

} // namespace platform
