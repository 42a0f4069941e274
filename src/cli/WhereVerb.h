// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>

namespace gamefolder {
struct GameFolderChoice;
}

namespace cli {

/// carinstaller --where: every place the game was looked for, the prefix chosen and why, and
/// the game folder the wizard presets, as a host path and a Windows path.
class WhereVerb final
{
public:
    explicit WhereVerb(std::ostream& out) : m_out(out) {}

    /// 0 when a game folder was found, 1 otherwise.
    int execute(const gamefolder::GameFolderChoice& choice) const;

private:
    std::ostream& m_out;
};

} // namespace cli
