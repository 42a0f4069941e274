// SPDX-License-Identifier: MIT
#include "cli/CheckVerb.h"

#include "package/PackageCheck.h"
#include "platform/FileSystem.h"

#include <ostream>

namespace cli {

int CheckVerb::execute(const std::string& packageDir, const std::string& programName) const
{
    if (!m_fs.folderExists(packageDir)) {
        m_out << "error: there is no package folder " << m_fs.shownText(packageDir).str() << "\n";
        return 1;
    }
    int errors = 0;
    int warnings = 0;
    for (const package::PackageProblem& problem :
         package::checkPackage(m_fs, packageDir, programName)) {
        const bool isError = problem.Level == package::ProblemLevel::Error;
        (isError ? errors : warnings) += 1;
        m_out << (isError ? "error: " : "warning: ") << problem.Text << "\n";
    }
    const auto counted = [](int count, const char* what) {
        return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
    };
    if (errors == 0 && warnings == 0)
        m_out << "No problems found in " << m_fs.shownText(packageDir).str() << "\n";
    else
        m_out << counted(errors, "error") << ", " << counted(warnings, "warning") << " in "
              << m_fs.shownText(packageDir).str() << "\n";
    return errors == 0 ? 0 : 1;
}

} // namespace cli
