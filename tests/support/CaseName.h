// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

/// The name of a parameterised test's row, made of the row's description: apostrophes go, each
/// run of other characters than ASCII letters and digits becomes one '_', none at either end
/// ("the game's folder: none" gives "the_games_folder_none").
std::string caseName(std::string_view description);

/// Names each row of a parameterised test by its field `name`, as caseName makes it.
inline constexpr auto byName = [](const auto& info) { return caseName(info.param.name); };

} // namespace testsupport
