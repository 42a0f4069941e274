// SPDX-License-Identifier: MIT
#include "CliFixture.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

class CheckVerb : public CliFixture
{
};

} // namespace

// --check prints each problem with its weight and a count, and fails only on errors; the
// package is the one beside the program or the one --package names.
TEST_F(CheckVerb, ListsTheProblemsAndFailsOnErrorsOnly)
{
    EXPECT_EQ(command({"--check"}), 0);
    EXPECT_EQ(m_out.str(), "No problems found in " + m_root.dir() + "package/\n");

    m_root.write("package/maps/old.bmp", "x");
    EXPECT_EQ(command({"--check"}), 0);
    EXPECT_EQ(m_out.str(), "warning: maps\\old.bmp: nothing in the package uses this file\n"
                           "0 errors, 1 warning in " +
                               m_root.dir() + "package/\n");

    m_root.write("other/setup.ini", "Roadster, Anna, a\r\n");
    EXPECT_EQ(command({"--check", "--package", (m_root.path() / "other").string()}), 1);
    EXPECT_EQ(m_out.str(), "error: setup.ini has no model on line 2: the wizard opens on its "
                           "error page\n1 error, 0 warnings in " +
                               m_root.dir() + "other/\n");
    EXPECT_EQ(m_err.str(), "");

    EXPECT_EQ(command({"--check", "--package=" + (m_root.path() / "none").string()}), 1);
    EXPECT_EQ(m_out.str(), "error: there is no package folder " + m_root.dir() + "none/\n");
}

TEST_F(CheckVerb, ArgumentsItDoesNotTakeAreRefused)
{
    const struct
    {
        std::vector<std::string> arguments;
        const char* err;
    } cases[] = {
        {{"--check", "--check"}, "--check is given twice"},
        {{"--check", "--where"}, "only one of"},
        {{"--check", "--game", "/x"}, "--check looks at the package only: it takes no --game"},
        {{"--check", "--package"}, "--package needs a value"},
        {{"--check", "--package", "a", "--package", "b"}, "--package is given twice"},
        {{"--package", "a"}, "--package goes with --check only"},
        {{"--check", "--car", "1"}, "--car goes with --install only"},
        {{"--check", "setup.ini"}, "unknown argument \"setup.ini\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        EXPECT_EQ(command(c.arguments), 2);
        EXPECT_THAT(m_err.str(), HasSubstr(c.err));
        EXPECT_EQ(m_out.str(), "");
    }
}
