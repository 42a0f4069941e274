#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace platform {

/// The user's home folder: $HOME, otherwise the password database's entry.
std::filesystem::path homeFolder();

/// The Wine prefixes a home may hold, in the order they are searched: ~/.wine, the Proton
/// prefixes of both Steam locations (steamapps/compatdata/*/pfx), the Lutris prefixes
/// ~/Games/*, then ~/.local/share/bottles/bottles/*. Each group is sorted by name, and a prefix
/// reached twice (~/.steam/steam is usually a link) is listed once.
std::vector<std::filesystem::path> candidateWinePrefixes(const std::filesystem::path& home);

/// The prefix the run works in: winePrefixVariable when it is set and not empty; otherwise
/// the first candidate for which wanted is true; otherwise ~/.wine.
std::filesystem::path
findWinePrefix(const char* winePrefixVariable, const std::filesystem::path& home,
               const std::function<bool(const std::filesystem::path&)>& wanted);

} // namespace platform
