// SPDX-License-Identifier: MIT
#pragma once

#include "TempFolder.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

/// A fixture home in a temporary folder, and a second folder beside it for what launchers keep
/// elsewhere (a library on another drive, a game folder a launcher's record names).
class GameHome
{
public:
    std::filesystem::path home(const std::string& relative = {}) const;
    std::filesystem::path elsewhere(const std::string& relative) const;

    /// A prefix as Wine makes it: system.reg without the game's key (or with the value line
    /// given), drive_c and the drive links c: and z:.
    static void prefix(const std::filesystem::path& prefix, const std::string& valueLine = {});
    /// A game folder with its models folder, written minutesAgo minutes ago.
    static void gameFolder(const std::filesystem::path& folder, int minutesAgo = 10);
    /// A Steam library's manifest of an app and, when withFolder, its game folder; returns that
    /// folder (steamapps/common/<installdir>).
    static std::filesystem::path steamApp(const std::filesystem::path& library,
                                          const std::string& appId, const std::string& name,
                                          const std::string& installDir, bool withFolder = true);
    /// Steam's library list naming the libraries.
    static void steamLibraries(const std::filesystem::path& steam,
                               const std::vector<std::filesystem::path>& libraries);
    /// Lutris' pga.db with one installed game.
    static void lutrisDatabase(const std::filesystem::path& file, const std::string& name,
                               const std::filesystem::path& directory);
    static void write(const std::filesystem::path& file, const std::string& text);
    /// A FIFO under the file's name.
    static void fifo(const std::filesystem::path& file);

private:
    TempFolder m_root;
};

/// One fixture home and the game folder that the whole search must choose in it.
struct GameHomeCase
{
    const char* What;
    /// Builds the home; returns the game folder expected (empty: none is found).
    std::function<std::filesystem::path(const GameHome&)> Build;
    /// $WINEPREFIX for the search, relative to the folder beside the home; empty: not set.
    std::string WinePrefix = {};
    /// The path box's text expected, where the row pins it; otherwise it must reach the folder.
    std::string PathBox = {};
    /// A line --where must print.
    std::string WhereLine = {};
    /// The registry entry is refused (its message shown), though the folder found takes over.
    bool Refused = false;
};

/// The homes every source of the game folder is checked with.
const std::vector<GameHomeCase>& gameHomeCases();

} // namespace testsupport
