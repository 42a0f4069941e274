// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launchers {

/// One program that a bottle's bottle.yml lists under "External_Programs".
struct BottleProgram
{
    std::string Name;
    /// The program file, a host path (usually inside the bottle's drive_c).
    std::string Path;
};

/// The bottle's programs, in the file's order; entries without a path are passed over.
/// Nothing when the text is not YAML or not a map.
std::optional<std::vector<BottleProgram>> bottlePrograms(std::string_view yamlText);

} // namespace launchers
