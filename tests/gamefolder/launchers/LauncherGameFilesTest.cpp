// SPDX-License-Identifier: MIT
#include "gamefolder/launchers/HeroicGamesConfig.h"
#include "gamefolder/launchers/LutrisGameConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Prefixes = std::optional<std::vector<std::string>>;

struct Case
{
    const char* what;
    const char* text;
    Prefixes prefixes;
};

TEST(HeroicGamesConfig, ReadsEachGamesWinePrefix)
{
    const Case cases[] = {
        {"one game, as Heroic writes it",
         R"({
  "Torvane": {
    "autoInstallDxvk": true,
    "winePrefix": "/home/anna/Games/Heroic/Prefixes/Torvane",
    "wineVersion": { "bin": "/usr/bin/wine", "name": "Wine Default", "type": "wine" }
  },
  "version": "v0",
  "explicit": true
})",
         Prefixes{{"/home/anna/Games/Heroic/Prefixes/Torvane"}}},
        {"two games, and ones without a usable prefix",
         R"({"a": {"winePrefix": "/p/a"}, "b": {"winePrefix": 7}, "c": {"winePrefix": ""},
            "d": {}, "e": {"winePrefix": "~/p/e"}})",
         Prefixes{{"/p/a", "~/p/e"}}},
        {"an object without games", "{}", Prefixes{std::vector<std::string>{}}},
        {"cut short", R"({"a": {"winePrefix": "/p/a")", std::nullopt},
        {"not an object", R"([{"winePrefix": "/p/a"}])", std::nullopt},
        {"not JSON", "winePrefix=/p/a", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(launchers::heroicWinePrefixes(c.text), c.prefixes) << c.what;
}

TEST(LutrisGameConfig, ReadsTheWineOrGamePrefix)
{
    const Case cases[] = {
        {"the game's prefix, as Lutris writes it",
         "game:\n  exe: /home/anna/Games/torvane/drive_c/Games/Torvane/Game.exe\n"
         "  prefix: /home/anna/Games/torvane\nsystem: {}\nwine:\n  version: lutris-7.2\n",
         Prefixes{{"/home/anna/Games/torvane"}}},
        {"the runner's prefix first", "game:\n  prefix: /g\nwine:\n  prefix: /w\n",
         Prefixes{{"/w"}}},
        {"quoted, with the home as ~", "game: {prefix: \"~/Games/t v\"}",
         Prefixes{{"~/Games/t v"}}},
        {"no prefix", "game:\n  exe: /x.exe\nwine: []\n", Prefixes{std::vector<std::string>{}}},
        {"a prefix that is no text", "game:\n  prefix: {a: 1}\n",
         Prefixes{std::vector<std::string>{}}},
        {"an empty file", "", Prefixes{std::vector<std::string>{}}},
        {"not YAML", "game: [unclosed\n  prefix: /g\n", std::nullopt},
        {"a list, not a game", "- game\n- prefix\n", std::nullopt},
        {"a bare word", "torvane", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(launchers::lutrisWinePrefixes(c.text), c.prefixes) << c.what;
}

} // namespace
