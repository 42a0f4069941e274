// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>

namespace undo {
class UndoFolder;
}

namespace cli {

/// carinstaller --history: the undo records of a game folder, newest first.
class HistoryVerb final
{
public:
    HistoryVerb(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    int execute(const undo::UndoFolder& folder) const;

private:
    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace cli
