// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launchers {

/// The Wine prefixes that one of Heroic's GamesConfig/<game>.json files names: the "winePrefix"
/// of every game's object in it, in the file's order. Nothing when the text is not JSON or not
/// an object.
std::optional<std::vector<std::string>> heroicWinePrefixes(std::string_view jsonText);

} // namespace launchers
