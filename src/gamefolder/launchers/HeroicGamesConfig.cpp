// SPDX-License-Identifier: MIT
#include "gamefolder/launchers/HeroicGamesConfig.h"

#include <nlohmann/json.hpp>

namespace launchers {

std::optional<std::vector<std::string>> heroicWinePrefixes(std::string_view jsonText)
{
    // Without exceptions: a broken file is a discarded value, and nothing more.
    const auto root = nlohmann::json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return std::nullopt;
    std::vector<std::string> prefixes;
    for (const auto& [name, game] : root.items()) {
        if (!game.is_object())
            continue;
        const auto prefix = game.find("winePrefix");
        if (prefix != game.end() && prefix->is_string() &&
            !prefix->get_ref<const std::string&>().empty())
            prefixes.push_back(prefix->get<std::string>());
    }
    return prefixes;
}

} // namespace launchers
