// SPDX-License-Identifier: MIT
#include "gamefolder/launchers/HeroicInstalledGames.h"

#include <nlohmann/json.hpp>

namespace launchers {

namespace {

// Collects installed games from JSON of three shapes: a top-level array, an object with an
// "installed" array, or an object that maps names to entries. Every entry passes through addGame,
// which reads each field under the first of its key spellings that holds a non-empty string, and
// drops entries without an install path.
std::string firstText(const nlohmann::json& entry, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const auto found = entry.find(key);
        if (found != entry.end() && found->is_string() &&
            !found->get_ref<const std::string&>().empty())
            return found->get<std::string>();
    }
    return {};
}

void addGame(const nlohmann::json& entry, std::vector<InstalledGame>& games)
{
    if (!entry.is_object())
        return;
    InstalledGame game{firstText(entry, {"app_name", "appName", "id"}), firstText(entry, {"title"}),
                       firstText(entry, {"install_path", "path"})};
    if (!game.InstallPath.empty())
        games.push_back(std::move(game));
}

} // namespace

std::optional<std::vector<InstalledGame>> heroicInstalledGames(std::string_view jsonText)
{
    // Without exceptions: a broken file is a discarded value, and nothing more.
    const auto root = nlohmann::json::parse(jsonText, nullptr, false);
    if (root.is_discarded())
        return std::nullopt;
    std::vector<InstalledGame> games;
    if (root.is_array()) {
        for (const auto& entry : root)
            addGame(entry, games);
        return games;
    }
    if (!root.is_object())
        return std::nullopt;
    // Once this key is there it decides alone: other members are ignored, and a value that is not
    // an array refuses the whole text.
    if (const auto installed = root.find("installed"); installed != root.end()) {
        if (!installed->is_array())
            return std::nullopt;
        for (const auto& entry : *installed)
            addGame(entry, games);
        return games;
    }
    for (const auto& [name, entry] : root.items()) {
        // The size shows whether addGame kept the entry. Without that test, a dropped entry would
        // give its name to the game before it, or reach into an empty vector.
        const std::size_t before = games.size();
        addGame(entry, games);
        if (games.size() > before && games.back().AppName.empty())
            games.back().AppName = name;
    }
    return games;
}

} // namespace launchers
