// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace launchers {

/// What a Steam library's steamapps/appmanifest_<appid>.acf says of the app it installed.
struct SteamApp
{
    std::string AppId;
    std::string Name;
    /// The app's folder under the library's steamapps/common.
    std::string InstallDir;
};

/// Reads an app manifest: its "AppState" section's "appid", "name" and "installdir". Nothing
/// when the text is not key-value text, or lacks the app id or a folder name that stays inside
/// steamapps/common (no separator, not "." or "..").
std::optional<SteamApp> steamAppManifest(std::string_view vdfText);

} // namespace launchers
