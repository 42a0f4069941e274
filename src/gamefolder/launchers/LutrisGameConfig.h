// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launchers {

/// The Wine prefix that one of Lutris' games/<game>.yml files names: "wine: prefix:", else
/// "game: prefix:". An empty list when it names none; nothing when the text is not YAML.
std::optional<std::vector<std::string>> lutrisWinePrefixes(std::string_view yamlText);

} // namespace launchers
