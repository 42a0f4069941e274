// SPDX-License-Identifier: MIT
#include "gamefolder/launchers/LutrisGameConfig.h"

#include <yaml-cpp/yaml.h>

namespace launchers {

namespace {

std::optional<std::string> prefixIn(const YAML::Node& root, const char* section)
{
    // A missing entry is an undefined node, which throws when asked its kind.
    const YAML::Node part = root[section];
    if (!part || !part.IsMap())
        return std::nullopt;
    const YAML::Node prefix = part["prefix"];
    if (!prefix || !prefix.IsScalar() || prefix.Scalar().empty())
        return std::nullopt;
    return prefix.Scalar();
}

std::string scalarIn(const YAML::Node& root, const char* section, const char* key)
{
    const YAML::Node part = section ? root[section] : root;
    if (!part || !part.IsMap())
        return {};
    const YAML::Node value = part[key];
    return value && value.IsScalar() ? value.Scalar() : std::string();
}

} // namespace

std::optional<LutrisGame> lutrisGame(std::string_view yamlText)
{
    try {
        const YAML::Node root = YAML::Load(std::string(yamlText));
        if (!root.IsMap())
            return std::nullopt;
        LutrisGame game{scalarIn(root, "game", "exe"),
                        scalarIn(root, "game", "working_dir"),
                        {},
                        scalarIn(root, nullptr, "name")};
        for (const char* section : {"wine", "game"}) {
            if (auto prefix = prefixIn(root, section)) {
                game.Prefix = std::move(*prefix);
                break;
            }
        }
        return game;
    } catch (const YAML::Exception&) {
        // The caller reports the file as one it cannot read, as for every launcher's files;
        // the parser's own words (a line and a column of a file the launcher wrote) would
        // tell the player nothing more.
        return std::nullopt;
    }
}

std::optional<std::vector<std::string>> lutrisWinePrefixes(std::string_view yamlText)
{
    try {
        const YAML::Node root = YAML::Load(std::string(yamlText));
        if (root.IsNull())
            return std::vector<std::string>{};
        if (!root.IsMap())
            return std::nullopt;
        for (const char* section : {"wine", "game"}) {
            if (auto prefix = prefixIn(root, section))
                return std::vector<std::string>{std::move(*prefix)};
        }
        return std::vector<std::string>{};
    } catch (const YAML::Exception&) {
        // Not YAML: the caller reports the file as unreadable (see lutrisGame on the reason).
        return std::nullopt;
    }
}

} // namespace launchers
