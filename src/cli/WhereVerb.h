// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>

namespace gamefolder {
struct GamePrefixSearch;
}

namespace cli {

/// carinstaller --where: every place the game was looked for, the prefix chosen and why, and
/// the game folder the wizard presets.
class WhereVerb final
{
public:
    explicit WhereVerb(std::ostream& out) : m_out(out) {}

    /// 0 when the preset names a game folder that is there, 1 otherwise.
    int execute(const gamefolder::GamePrefixSearch& search) const;

private:
    std::ostream& m_out;
};

} // namespace cli
