// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace undo {
class UndoFolder;
}

namespace cli {

/// A record's moment, "YYYY-MM-DD HH:MM:SS UTC", on the local clock with its zone
/// ("2026-12-21 22:03:34 CET"), as the time zone of the process (TZ) has it. A text of another
/// form is answered as it is.
std::string localTimeText(std::string_view recordDate);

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
