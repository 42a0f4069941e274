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

/// Where one of Lutris' game files says the game lies.
struct LutrisGame
{
    /// "game: exe:", the program Lutris starts.
    std::string Exe;
    /// "game: working_dir:".
    std::string WorkingDir;
    /// The prefix, as lutrisWinePrefixes reads it.
    std::string Prefix;
    /// "name:", where the file has one.
    std::string Name;
};

/// Reads the game file; nothing when the text is not YAML or not a map.
std::optional<LutrisGame> lutrisGame(std::string_view yamlText);

} // namespace launchers
