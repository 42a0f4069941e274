// SPDX-License-Identifier: MIT
#include "gamefolder/launchers/BottlePrograms.h"

#include <yaml-cpp/yaml.h>

namespace launchers {

namespace {

std::string scalar(const YAML::Node& map, const char* key)
{
    // A missing entry is an undefined node, which throws when asked its kind.
    const YAML::Node value = map[key];
    return value && value.IsScalar() ? value.Scalar() : std::string();
}

} // namespace

std::optional<std::vector<BottleProgram>> bottlePrograms(std::string_view yamlText)
{
    try {
        const YAML::Node root = YAML::Load(std::string(yamlText));
        if (!root.IsMap())
            return std::nullopt;
        std::vector<BottleProgram> programs;
        const YAML::Node listed = root["External_Programs"];
        if (!listed || !listed.IsMap())
            return programs;
        for (const auto& entry : listed) {
            const YAML::Node program = entry.second;
            if (!program.IsMap())
                continue;
            BottleProgram found{scalar(program, "name"), scalar(program, "path")};
            if (!found.Path.empty())
                programs.push_back(std::move(found));
        }
        return programs;
    } catch (const YAML::Exception&) {
        // The caller reports the file as one it cannot read; the parser's line and column
        // would tell the player nothing more.
        return std::nullopt;
    }
}

} // namespace launchers
