// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace gamefolder {

/// Whether a name is the game's, as a folder or a launcher names it: "Torvane", without regard
/// to letter case, blanks and punctuation ("TORVANE", "Tor-vane"; not "Torvane 2").
bool isGameName(std::string_view name);

/// Whether the text could hold a name of the game: "torvane" appears in it once blanks,
/// punctuation and letter case are set aside. A quick look before a file is read in full.
bool mayNameGame(std::string_view text);

/// The folder's models folder, found without regard to letter case; nothing when it has none.
/// A folder is the game's when it has one and it or its launcher names it as the game.
std::optional<std::filesystem::path> modelsFolderOf(const std::filesystem::path& folder);

} // namespace gamefolder
