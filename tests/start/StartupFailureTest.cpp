// SPDX-License-Identifier: MIT
#include "start/StartupFailure.h"

#include "TableRows.h"
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Checks what startupfailure::missingBundle says about a package folder: nothing, or a sentence
// that names the missing folder or file. Each case fills a fresh temporary folder with files and
// tells whether the list of required files must be there. The complaints share this ending, so the
// table spells out only the part that differs.
const std::string CopyAgain = " is missing beside carinstaller: copy the whole folder of the "
                              "wizard, hidden files included.";

// Each file is a path relative to the package folder and its content. An unset complaint means
// that nothing is lacking.
struct Case
{
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;
    bool requiredList;
    std::optional<std::string> complaint;

    friend void PrintTo(const Case& c, std::ostream* out) { *out << testsupport::caseName(c.what); }
};

class StartupFailure : public ::testing::TestWithParam<Case>
{
};

// What the hidden folder holds decides what the start program says before it starts the
// window program; a release folder also has the list of the files the loader needs.
TEST_P(StartupFailure, NamesWhatTheHiddenFolderLacks)
{
    const Case& c = GetParam();
    testsupport::TempFolder package;
    for (const auto& [name, content] : c.files)
        package.write(name, content);
    EXPECT_EQ(startupfailure::missingBundle(package.path(), c.requiredList), c.complaint);
}

// Paths in the list are relative to .carinstaller, and a blank line asks for nothing. Writing
// libA.so.1/x turns libA.so.1 into a folder, which must not pass for the library. Without the
// list, the same folder is accepted or refused depending on requiredList alone.
INSTANTIATE_TEST_SUITE_P(
    , StartupFailure,
    ::testing::ValuesIn(std::vector<Case>{
        {"no folder", {}, false, "The folder .carinstaller" + CopyAgain},
        {"no window program",
         {{".carinstaller/fonts/a.ttf", ""}},
         false,
         "The file .carinstaller/wizard" + CopyAgain},
        {"a developer build's folder", {{".carinstaller/wizard", ""}}, false, std::nullopt},
        {"a release folder without its list",
         {{".carinstaller/wizard", ""}},
         true,
         "The file .carinstaller/required" + CopyAgain},
        {"a library of the list missing",
         {{".carinstaller/wizard", ""},
          {".carinstaller/required", "wizard\nlib/libA.so.1\nlib/libB.so.2\n"},
          {".carinstaller/lib/libA.so.1", ""}},
         true,
         "The file .carinstaller/lib/libB.so.2" + CopyAgain},
        {"a folder in the place of a library",
         {{".carinstaller/wizard", ""},
          {".carinstaller/required", "lib/libA.so.1\n"},
          {".carinstaller/lib/libA.so.1/x", ""}},
         true,
         "The file .carinstaller/lib/libA.so.1" + CopyAgain},
        {"everything there, blank lines in the list",
         {{".carinstaller/wizard", ""},
          {".carinstaller/required", "wizard\n\nlib/libA.so.1\n"},
          {".carinstaller/lib/libA.so.1", ""}},
         true,
         std::nullopt},
    }),
    ::testing::PrintToStringParamName());

} // namespace
