// SPDX-License-Identifier: MIT
#include "CliFixture.h"

#include "BrokenPackages.h"
#include "package/PackageCheck.h"
#include "TableRows.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <regex>
#include <set>

using ::testing::HasSubstr;

namespace {

// Runs --check in-process through command(), which empties m_out and m_err and returns the exit
// status, so a run's output has to be judged before the next run replaces it. The tests lay out a
// package under m_root, spoil it where needed, and compare the printed text or the JSON that
// checkJson() has parsed. Status 0 stands for a package that passes, 1 for one that fails and 2
// for arguments that are refused. The README test needs no package: it compares two tables of
// codes.
class CheckVerb : public CliFixture
{
protected:
    // --check with the arguments given, its JSON parsed as a script parses it (which fails on
    // a text that is no UTF-8).
    nlohmann::json checkJson(std::vector<std::string> more, int expectedExit)
    {
        // Goes in front of the caller's arguments, so {"--strict"} runs as --check --format json
        // --strict.
        more.insert(more.begin(), {"--check", "--format", "json"});
        // EXPECT, because the ASSERT macros return without a value and so fit only void functions.
        // After a wrong status the output is still parsed, which tells more about the failure.
        EXPECT_EQ(command(more), expectedExit);
        EXPECT_EQ(m_err.str(), "");
        try {
            return nlohmann::json::parse(m_out.str());
        } catch (const nlohmann::json::exception& error) {
            // The failure is recorded here and the caller gets a null value, so a caller that
            // looks inside the result has to check its kind first.
            ADD_FAILURE() << error.what() << "\n" << m_out.str();
            return {};
        }
    }
};

} // namespace

// --check prints each problem as a compiler prints a diagnostic, and a count; it fails only on
// errors, and with --strict on warnings too; the package is the one beside the program or the
// one --package names.
TEST_F(CheckVerb, ListsTheProblemsAndFailsOnErrorsOrWithStrictOnWarnings)
{
    testsupport::PackageWriter(m_root).writeCareful();
    EXPECT_EQ(command({"--check"}), 0);
    EXPECT_EQ(m_out.str(), "No problems found in " + m_root.dir() + "package/\n");
    EXPECT_EQ(command({"--check", "--strict"}), 0);

    // Neither file belongs in the careful package, and each must give exactly one warning:
    // engine.wav is reported as an unknown sound and not also as unused. The whole text is
    // compared, so the order counts too, sounds before maps.
    m_root.write("package/maps/old.bmp", "x");
    m_root.write("package/sounds/engine.wav", "x");
    EXPECT_EQ(command({"--check", "--format", "text"}), 0);
    EXPECT_EQ(m_out.str(),
              "sounds/engine.wav: warning: this file is none of on.wav, off.wav, 0.wav, 1.wav and "
              "horn.wav: the wizard never installs it [sound-unknown]\n"
              "maps/old.bmp: warning: nothing in the package uses this file [file-unused]\n"
              "0 errors, 2 warnings in " +
                  m_root.dir() + "package/\n");
    // The options are swapped here, as their order must not matter. The counts stay at 0 errors, 2
    // warnings; only the status and the note in brackets change.
    EXPECT_EQ(command({"--strict", "--check"}), 1);
    EXPECT_THAT(m_out.str(), HasSubstr("0 errors, 2 warnings in " + m_root.dir() +
                                       "package/ (--strict: warnings fail)\n"));

    m_root.write("other/setup.ini", "Roadster, Anna, a\r\n");
    EXPECT_EQ(command({"--check", "--package", (m_root.path() / "other").string()}), 1);
    EXPECT_EQ(m_out.str(), "setup.ini:2: error: no model is named on this line: the wizard opens "
                           "on its error page [model-line-missing]\n1 error, 0 warnings in " +
                               m_root.dir() + "other/\n");
    EXPECT_EQ(m_err.str(), "");

    // The --package=VALUE form. With no folder to look into, the error stands alone: no file
    // before it and no count after it. The folder is shown with a closing slash that the argument
    // did not have.
    EXPECT_EQ(command({"--check", "--package=" + (m_root.path() / "none").string()}), 1);
    EXPECT_EQ(m_out.str(),
              "error: there is no package folder " + m_root.dir() + "none/ [package-missing]\n");
    // Parsed values are compared, so the order of keys and the spacing do not matter. File and
    // line must be there as null, not left out.
    const nlohmann::json none = checkJson({"--package", (m_root.path() / "none").string()}, 1);
    EXPECT_EQ(none, nlohmann::json::parse(R"({"package": ")" + m_root.dir() +
                                          R"(none/", "problems": [{"severity": "error",
                 "code": "package-missing", "file": null, "line": null,
                 "message": "there is no package folder )" +
                                          m_root.dir() + R"(none/"}]})"));
}

TEST_F(CheckVerb, ACarefulPackageHasAnEmptyListOfProblems)
{
    testsupport::PackageWriter(m_root).writeCareful();
    EXPECT_EQ(checkJson({}, 0), nlohmann::json({{"package", m_root.dir() + "package/"},
                                                {"problems", nlohmann::json::array()}}));
}

namespace testsupport {

// The row's test name, also where a failure prints the row.
static void PrintTo(const BrokenPackage& c, std::ostream* out)
{
    *out << caseName(c.Name);
}

} // namespace testsupport

namespace {

class CheckVerbProblems : public CheckVerb,
                          public ::testing::WithParamInterface<testsupport::BrokenPackage>
{
};

} // namespace

// Each fault of the broken packages, in both forms: the JSON object's one problem with its
// weight, code, file, line and text, the text's one line that says the same, and the exit
// status with and without --strict.
TEST_P(CheckVerbProblems, EveryKindOfProblemReadsTheSameInJsonAndText)
{
    const testsupport::PackageWriter package(m_root);
    const testsupport::BrokenPackage& c = GetParam();
    package.writeCareful();
    c.Spoil(package);
    const bool error = c.Level == package::ProblemLevel::Error;
    const nlohmann::json report = checkJson({}, error ? 1 : 0);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report.size(), 2u);
    EXPECT_EQ(report["package"], m_root.dir() + "package/");
    ASSERT_EQ(report["problems"].size(), 1u) << report.dump(2);
    const nlohmann::json& problem = report["problems"][0];
    EXPECT_EQ(problem.size(), 5u);
    EXPECT_EQ(problem["severity"], error ? "error" : "warning");
    EXPECT_EQ(problem["code"], c.Problem.Code);
    EXPECT_EQ(problem["file"], c.Problem.File);
    if (c.Problem.Line == 0)
        EXPECT_TRUE(problem["line"].is_null());
    else
        EXPECT_EQ(problem["line"], c.Problem.Line);
    const std::string message = problem["message"];
    EXPECT_EQ(message.substr(0, c.Problem.Text.size()), c.Problem.Text);
    checkJson({"--strict"}, 1);

    EXPECT_EQ(command({"--check"}), error ? 1 : 0);
    const std::string where = std::string(c.Problem.File) + ":" +
                              (c.Problem.Line == 0 ? "" : std::to_string(c.Problem.Line) + ":");
    EXPECT_EQ(m_out.str(), where + " " + (error ? "error" : "warning") + ": " + message + " [" +
                               c.Problem.Code + "]\n" + (error ? "1 error, 0" : "0 errors, 1") +
                               (error ? " warnings in " : " warning in ") + m_root.dir() +
                               "package/\n");
}

INSTANTIATE_TEST_SUITE_P(Packages, CheckVerbProblems,
                         ::testing::ValuesIn(testsupport::brokenPackages()),
                         ::testing::PrintToStringParamName());

// Names from the package's text files are Windows-1252, host names any bytes: both are printed
// as UTF-8, a byte that is none as U+FFFD.
TEST_F(CheckVerb, NamesAreUtf8WhateverTheirBytes)
{
    testsupport::PackageWriter(m_root).writeCareful();
    // Byte FC is the u umlaut in Windows-1252 and has to come out as the two UTF-8 bytes C3 BC.
    m_root.write("package/setup.ini", std::string(testsupport::GoodSetup) + "K\xFChler.bmp\r\n");
    // A lone FF occurs in no UTF-8 text, so the name can only be shown with the replacement
    // character, EF BF BD.
    m_root.write("package/maps/\xFF.bmp", "x");
    const nlohmann::json report = checkJson({}, 0);
    ASSERT_EQ(report["problems"].size(), 2u) << report.dump(2);
    EXPECT_THAT(std::string(report["problems"][0]["message"]),
                HasSubstr("the texture \"K\xC3\xBChler.bmp\" is not in the folder maps"));
    EXPECT_EQ(report["problems"][1]["file"], "maps/\xEF\xBF\xBD.bmp");
    EXPECT_EQ(report["problems"][1]["code"], "name-not-windows-1252");
    EXPECT_EQ(command({"--check"}), 0);
    // The line break in front shows that the name starts its own line, after the texture's
    // warning.
    EXPECT_THAT(m_out.str(), HasSubstr("\nmaps/\xEF\xBF\xBD.bmp: warning: Windows-1252 cannot"));

    // A package folder that Windows-1252 cannot spell is named by its own path, not by the
    // drive letter the run reaches it by.
    const std::filesystem::path spelled = m_root.path() / "Hry\xC4\x8C";
    // The copy takes the subfolders along, and with them both faults, hence the two problems
    // expected below.
    std::filesystem::copy(m_root.path() / "package", spelled,
                          std::filesystem::copy_options::recursive);
    const nlohmann::json other = checkJson({"--package", spelled.string()}, 0);
    EXPECT_EQ(other["package"], spelled.string() + "/");
    EXPECT_EQ(other["problems"].size(), 2u);
}

// The README's table of codes lists every code with its weight, and no other.
TEST(CheckCodes, TheReadmeListsEveryCodeWithItsWeight)
{
    std::ifstream readme(CARINSTALLER_README);
    ASSERT_TRUE(readme) << CARINSTALLER_README;
    std::map<std::string, std::string> listed;
    // Matches a row such as | `file-unused` | warning | and takes the code and the weight from it.
    // The heading and other tables fall through for want of a backquoted code followed by a
    // weight.
    const std::regex row(R"(^\| `([a-z0-9-]+)` \| (error|warning) \|)");
    for (std::string line; std::getline(readme, line);) {
        std::smatch match;
        if (std::regex_search(line, match, row))
            listed[match[1]] = match[2];
    }
    std::map<std::string, std::string> codes;
    for (const package::ProblemKind& kind : package::problemKinds())
        codes[std::string(kind.Code)] =
            kind.Level == package::ProblemLevel::Error ? "error" : "warning";
    // Comparing whole maps fails on a code missing from either side and on a differing weight,
    // while the order of the README's rows is free.
    EXPECT_EQ(listed, codes);
}

namespace {

struct RefusedArguments
{
    std::vector<std::string> arguments;
    const char* err;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const RefusedArguments& c, std::ostream* out)
{
    *out << testsupport::caseName(c.arguments);
}

const RefusedArguments refusedArguments[] = {
    {{"--check", "--check"}, "--check is given twice"},
    {{"--check", "--where"}, "only one of"},
    {{"--check", "--game", "/x"}, "--check looks at the package only: it takes no --game"},
    {{"--check", "--package"}, "--package needs a value"},
    {{"--check", "--package", "a", "--package", "b"}, "--package is given twice"},
    {{"--package", "a"}, "--package goes with --check only"},
    {{"--check", "--car", "1"}, "--car goes with --install only"},
    {{"--check", "setup.ini"}, "unknown argument \"setup.ini\""},
    {{"--check", "--format"}, "--format needs a value"},
    {{"--check", "--format", "--strict"}, "--format needs a value"},
    {{"--check", "--format", "xml"}, "--format takes text or json, not \"xml\""},
    {{"--check", "--format=JSON"}, "--format takes text or json, not \"JSON\""},
    {{"--check", "--format", "json", "--format=text"}, "--format is given twice"},
    {{"--check", "--strict", "--strict"}, "--strict is given twice"},
    {{"--format", "json"}, "--format goes with --check only"},
    {{"--history", "--strict"}, "--strict goes with --check only"},
    {{"--install", "--car", "1", "--format=json"}, "--format goes with --check only"},
};

class CheckVerbRefusals : public CheckVerb, public ::testing::WithParamInterface<RefusedArguments>
{
};

} // namespace

TEST_P(CheckVerbRefusals, ArgumentsItDoesNotTakeAreRefused)
{
    const RefusedArguments& c = GetParam();
    EXPECT_EQ(command(c.arguments), 2);
    EXPECT_THAT(m_err.str(), HasSubstr(c.err));
    EXPECT_EQ(m_out.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Arguments, CheckVerbRefusals, ::testing::ValuesIn(refusedArguments),
                         ::testing::PrintToStringParamName());
