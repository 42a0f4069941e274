// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>

namespace undo {
class UndoFolder;
}

namespace cli {

/// carinstaller --undo [N]: undoes the newest record, or record N and every newer one.
class UndoVerb final
{
public:
    UndoVerb(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    /// from 0 undoes the newest record only.
    int execute(const undo::UndoFolder& folder, int from, bool force) const;

private:
    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace cli
