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

} // namespace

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
        return std::nullopt;
    }
}

} // namespace launchers
