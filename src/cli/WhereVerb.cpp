// SPDX-License-Identifier: MIT
#include "cli/WhereVerb.h"

#include "gamefolder/RegistryPresetSearch.h"

#include <ostream>

namespace cli {

int WhereVerb::execute(const gamefolder::GamePrefixSearch& search) const
{
    const gamefolder::WhereReport report = gamefolder::whereReport(search);
    for (const std::string& line : report.Lines)
        m_out << line << "\n";
    return report.Found ? 0 : 1;
}

} // namespace cli
