// SPDX-License-Identifier: MIT
#include "cli/CheckVerb.h"

#include "package/PackageCheck.h"
#include "platform/FileSystem.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <vector>

namespace cli {

namespace {

using package::PackageProblem;
using package::ProblemLevel;

// Anything that is not Error reads "warning", the same split by which execute counts, so the
// printed words and the totals agree.
const char* severity(ProblemLevel level)
{
    return level == ProblemLevel::Error ? "error" : "warning";
}

// "setup.ini:2: error: the model ... [model-missing]", as a compiler prints a diagnostic.
std::string textLine(const PackageProblem& problem)
{
    std::string line;
    if (!problem.File.empty()) {
        line += problem.File + ":";
        if (problem.Line != 0)
            line += std::to_string(problem.Line) + ":";
        line += " ";
    }
    return line + severity(problem.Level) + ": " + problem.Text + " [" + problem.Code + "]";
}

nlohmann::ordered_json jsonOf(const PackageProblem& problem)
{
    // File and line start as null and are filled in below when known, so a script finds the same
    // five keys in the same order in each problem.
    nlohmann::ordered_json object = {{"severity", severity(problem.Level)},
                                     {"code", problem.Code},
                                     {"file", nullptr},
                                     {"line", nullptr},
                                     {"message", problem.Text}};
    if (!problem.File.empty())
        object["file"] = problem.File;
    if (problem.Line != 0)
        object["line"] = problem.Line;
    return object;
}

} // namespace

int CheckVerb::execute(const std::string& packageDir, const std::string& programName,
                       const CheckOptions& options) const
{
    // The folder as the host names it; what the check prints is UTF-8 whatever its bytes.
    std::string shownDir = m_fs.shownText(packageDir).str();
    shownDir = package::validUtf8(shownDir);
    std::vector<PackageProblem> problems;
    // A missing folder becomes a problem in the list instead of an early return, so it is counted
    // and printed in either format like the others.
    if (!m_fs.folderExists(packageDir))
        problems.push_back(package::packageProblem("package-missing", {}, 0,
                                                   "there is no package folder " + shownDir));
    else
        problems = package::checkPackage(m_fs, packageDir, programName);

    int errors = 0;
    int warnings = 0;
    for (const PackageProblem& problem : problems)
        (problem.Level == ProblemLevel::Error ? errors : warnings) += 1;
    // Two warnings and no error pass with 0; with Strict the same package answers 1.
    const bool failed = errors > 0 || (options.Strict && warnings > 0);

    if (options.Format == CheckFormat::Json) {
        // An explicit array, because a default json value is null: without problems the report
        // then holds [] and a script can still loop over it.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const PackageProblem& problem : problems)
            list.push_back(jsonOf(problem));
        const nlohmann::ordered_json report = {{"package", shownDir},
                                               {"problems", std::move(list)}};
        // Every text in it is UTF-8 already; a byte that is not would be replaced, not thrown.
        m_out << report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << "\n";
        return failed ? 1 : 0;
    }

    for (const PackageProblem& problem : problems)
        m_out << textLine(problem) << "\n";
    const auto counted = [](int count, const char* what) {
        return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
    };
    // The missing-folder problem added above stands alone and already names the folder, so no
    // totals follow it.
    if (problems.empty())
        m_out << "No problems found in " << shownDir << "\n";
    else if (problems.front().Code != "package-missing")
        m_out << counted(errors, "error") << ", " << counted(warnings, "warning") << " in "
              << shownDir << (options.Strict && warnings > 0 ? " (--strict: warnings fail)" : "")
              << "\n";
    return failed ? 1 : 0;
}

} // namespace cli
