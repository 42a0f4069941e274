// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "TableRows.h"

#include "cli/PrintedText.h"
#include "platform/Utf8Text.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A game folder whose name Windows-1252 cannot spell ("HryČ"), once in the prefix's drive C
// and once outside every drive: the run reaches either through a drive letter of its own.
class PrintedPath : public CliFixture
{
protected:
    PrintedPath()
    {
        m_root.makeFolder("prefix/drive_c");
        m_root.makeFolder("prefix/dosdevices");
        std::filesystem::create_directory_symlink("../drive_c",
                                                  m_root.path() / "prefix/dosdevices/c:");
    }
};

} // namespace

// The drive letter the run made up for "HryČ" ("Y:\maps") once reached the terminal, and a
// folder in the prefix was named by its Windows path ("C:\HryČ\maps"); both are the Linux
// path now, '/' throughout, on every line of every verb.
TEST_F(PrintedPath, EveryVerbNamesTheHostFolderByItsLinuxPath)
{
    for (const std::string place : {"prefix/drive_c/", "elsewhere/"}) {
        SCOPED_TRACE(place);
        const std::string folder = m_root.dir() + place + "Hry\xC4\x8C/";
        m_root.makeFolder(place + "Hry\xC4\x8C/models");
        // The folder for the textures is a file: the installation fails.
        m_root.write(place + "Hry\xC4\x8C/maps", "");
        const std::vector<std::string> install = {"--install", "--car", "1", "--game", folder};

        EXPECT_EQ(command(install), 1);
        EXPECT_THAT(m_err.str(), HasSubstr("Cannot create folder \"" + folder + "maps\""));
        EXPECT_EQ(command({"--install", "--car", "1", "--dry-run", "--game", folder}), 1);
        EXPECT_THAT(m_err.str(), HasSubstr("the installation would fail: "));
        EXPECT_THAT(m_err.str(), HasSubstr("\"" + folder + "maps\""));
        EXPECT_EQ(command({"--undo", "--game", folder}), 1);
        EXPECT_THAT(m_err.str(), HasSubstr(folder));

        std::filesystem::remove(m_root.path() / place / "Hry\xC4\x8C/maps");
        ASSERT_EQ(command(install), 0) << m_err.str();
        EXPECT_THAT(m_out.str(), HasSubstr("Installed Roadster into " + folder + ";"));
        ASSERT_EQ(command({"--history", "--game", folder}), 0) << m_err.str();
        ASSERT_EQ(command({"--undo", "--game", folder}), 0) << m_err.str();
        EXPECT_EQ(command({"--history", "--game", folder}), 0);
        EXPECT_EQ(m_out.str(), "No installation to undo in " + folder + "\n");
        for (const std::string& text : {m_out.str(), m_err.str()})
            EXPECT_THAT(text, Not(HasSubstr(":\\")));
    }
}

namespace {

// "{own}" stands for the drive path the run made up for the folder "HryČ" in the test's folder,
// "{ownHost}" for that folder's host path, "{drive}" for the prefix's drive C.
struct PrintedCase
{
    const char* name;
    std::string text; // Windows-1252
    std::string printed;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const PrintedCase& c, std::ostream* out)
{
    *out << c.name;
}

const PrintedCase printedCases[] = {
    {"AFolderOfADriveLetterOfItsOwn", "Cannot create folder \"{own}maps\": File exists",
     "Cannot create folder \"{ownHost}maps\": File exists"},
    {"ADriveCPath", "Cannot read \"C:\\Spiele\\M\xFCll\\a.txt\"",
     "Cannot read \"{drive}Spiele/M\xC3\xBCll/a.txt\""},
    // Blanks belong to the path ("Program Files"); a line ends it.
    {"BlanksBelongToThePathALineEndsIt", "(C:\\Program Files\\x)\nc:\\y",
     "({drive}Program Files/x)\n{drive}y"},
    {"BackslashesAfterAHostPath", "\"/game/carchanger\\cars\\1.txt\"",
     "\"/game/carchanger/cars/1.txt\""},
    // A drive the run does not map, a letter inside a word, a relative Windows path.
    {"NoHostPath", "Q:\\x, AC:\\y, carchanger\\cars\\1.txt",
     "Q:\\x, AC:\\y, carchanger\\cars\\1.txt"},
};

class PrintedPathCases : public PrintedPath, public ::testing::WithParamInterface<PrintedCase>
{
};

} // namespace

// Each kind of path in a message as the printer spells it; what names no host file stays.
TEST_P(PrintedPathCases, DrivePathsBecomeHostPathsWhereAPathBegins)
{
    const std::map<std::string, std::string> folders = {
        {"drive", m_root.dir() + "prefix/drive_c/"},
        {"own", m_fs.wizardPathOfText(platform::Utf8Text(m_root.dir() + "Hry\xC4\x8C"))},
        {"ownHost", m_root.dir() + "Hry\xC4\x8C/"}};
    const PrintedCase& c = GetParam();
    EXPECT_EQ(cli::printedText(m_fs, testsupport::filledIn(c.text, folders)),
              testsupport::filledIn(c.printed, folders));
}

INSTANTIATE_TEST_SUITE_P(Texts, PrintedPathCases, ::testing::ValuesIn(printedCases),
                         ::testing::PrintToStringParamName());

TEST_F(PrintedPath, AFailureIsPrintedWithHostPaths)
{
    const std::string own = m_fs.wizardPathOfText(platform::Utf8Text(m_root.dir() + "Hry\xC4\x8C"));
    const std::string ownHost = m_root.dir() + "Hry\xC4\x8C/";
    std::ostringstream err;
    cli::printFailure(err, m_fs, "Cannot remove \"" + own + "a\"\nsecond line");
    EXPECT_EQ(err.str(), "carinstaller: Cannot remove \"" + ownHost + "a\"\nsecond line\n");
}
