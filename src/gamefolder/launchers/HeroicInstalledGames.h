// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launchers {

/// One game that one of Heroic's stores lists as installed.
struct InstalledGame
{
    /// The store's name of the game, which also names its GamesConfig/<app>.json.
    std::string AppName;
    /// Empty where the store's list gives none (GOG's).
    std::string Title;
    std::string InstallPath;
};

/// The games of a store's installed.json, in the file's order: legendary's object of games,
/// GOG's "installed" array, nile's array. Each entry's "install_path" (or "path"), its
/// "app_name", "appName" or "id", and its "title". Entries without a path are passed over.
/// Nothing when the text is not JSON of one of these shapes.
std::optional<std::vector<InstalledGame>> heroicInstalledGames(std::string_view jsonText);

} // namespace launchers
