// SPDX-License-Identifier: MIT
#include "cli/WhereVerb.h"

#include "gamefolder/GameFolderSearch.h"

#include <ostream>

namespace cli {

// Prints the lines that whereReport builds from the choice and turns its Found flag into the exit
// code.
int WhereVerb::execute(const gamefolder::GameFolderChoice& choice) const
{
    const gamefolder::WhereReport report = gamefolder::whereReport(choice);
    for (const std::string& line : report.Lines)
        m_out << line << "\n";
    return report.Found ? 0 : 1;
}

} // namespace cli
