// SPDX-License-Identifier: MIT
#include "package/PackageCheck.h"

#include "BrokenPackages.h"
#include "platform/FileSystem.h"
#include "TableRows.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using package::ProblemLevel;

// The careful package, checked.
class PackageCheck : public ::testing::Test
{
public:
    PackageCheck() { m_package.writeCareful(); }

    std::vector<package::PackageProblem> check() const
    {
        const platform::FileSystem fs(m_root.path() / "prefix", m_root.path());
        return package::checkPackage(fs, m_root.dir() + "package/", "carinstaller");
    }

    testsupport::TempFolder m_root;
    testsupport::PackageWriter m_package{m_root};
};

} // namespace

TEST_F(PackageCheck, ACarefulPackageHasNoProblem)
{
    EXPECT_EQ(check(), std::vector<package::PackageProblem>());
}

// The check reads the readme as the viewer does: what the viewer never shows is no reason
// to warn, and a value is as long as the viewer gets it.
TEST_F(PackageCheck, ReadmeValuesTheViewerNeverShowsAreNotWarnedOf)
{
    const std::string x2048(2048, 'x');
    const std::string x2047(2047, 'x');
    m_package.write("readme.txt",
                    // blanks around a value and what follows a NUL are not shown
                    "[deutsch]\r\n1=\t\t" + x2047 + "\t \r\n2=" + x2047 + std::string(1, '\0') +
                        "tail\r\n"
                        // nor a key past 100
                        "[english]\r\n1=Hello\r\n101=" +
                        x2048 +
                        "\r\n[ cesky ]\r\n1=Ahoj\r\n[francais]\r\n1=Salut\r\n"
                        // nor a second section of a name
                        "[english]\r\n2=" +
                        x2048 + "\r\n");
    EXPECT_EQ(check(), std::vector<package::PackageProblem>());
}

namespace testsupport {

// The row's test name, also where a failure prints the row.
static void PrintTo(const BrokenPackage& c, std::ostream* out)
{
    *out << caseName(c.Name);
}

} // namespace testsupport

namespace {

class PackageCheckFaults : public PackageCheck,
                           public ::testing::WithParamInterface<testsupport::BrokenPackage>
{
};

} // namespace

// Each fault alone in the package, and the one problem it gives: its weight, its code, where
// it is and what it says.
TEST_P(PackageCheckFaults, EachFaultIsNamedOnceWithItsWeight)
{
    const testsupport::BrokenPackage& c = GetParam();
    c.Spoil(m_package);
    const auto problems = check();
    ASSERT_EQ(problems.size(), 1u)
        << (problems.empty() ? "" : problems.front().Text + "\n" + problems.back().Text);
    const package::PackageProblem& problem = problems.front();
    EXPECT_EQ(problem.Level, c.Level);
    EXPECT_EQ(problem.Code, c.Problem.Code);
    EXPECT_EQ(problem.File, c.Problem.File);
    EXPECT_EQ(problem.Line, c.Problem.Line);
    EXPECT_EQ(problem.Text.substr(0, c.Problem.Text.size()), c.Problem.Text);
}

INSTANTIATE_TEST_SUITE_P(, PackageCheckFaults, ::testing::ValuesIn(testsupport::brokenPackages()),
                         ::testing::PrintToStringParamName());

// Every kind shows among the faults but the device name (its own test below) and the package
// folder that is not there (the verb's own).
TEST(PackageCheckFaultList, CoversEveryKindOfProblem)
{
    std::set<std::string> codes;
    for (const testsupport::BrokenPackage& c : testsupport::brokenPackages())
        codes.insert(c.Problem.Code);
    for (const package::ProblemKind& kind : package::problemKinds()) {
        if (kind.Code != "device-name" && kind.Code != "package-missing") {
            EXPECT_TRUE(codes.contains(std::string(kind.Code))) << kind.Code;
        }
    }
}

namespace {

struct DeviceCase
{
    std::string name;
    const char* device;

    friend void PrintTo(const DeviceCase& c, std::ostream* out)
    {
        *out << testsupport::caseName(c.name);
    }
};

class PackageCheckDevices : public PackageCheck, public ::testing::WithParamInterface<DeviceCase>
{
};

} // namespace

// A name that Windows opens as a device, in any part of a name the package installs under
// its own (a texture, an add-on colour's target), whatever its letter case and extension.
TEST_P(PackageCheckDevices, NamesWindowsTakesForDevicesAreWarnedOf)
{
    const DeviceCase& c = GetParam();
    m_package.write("setup.ini", std::string(testsupport::GoodSetup) + c.name + "\r\n");
    std::string file = c.name;
    std::replace(file.begin(), file.end(), '\\', '/');
    m_package.write("maps/" + file, "TEXTURE");
    const auto problems = check();
    if (!c.device) {
        EXPECT_EQ(problems, std::vector<package::PackageProblem>());
        return;
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.front(),
              package::packageProblem("device-name", "setup.ini", 5,
                                      "Windows takes the name \"" + c.name + "\" for the device " +
                                          c.device +
                                          ": the game cannot open the file installed under "
                                          "it"));
    EXPECT_EQ(problems.front().Level, ProblemLevel::Warning);
}

INSTANTIATE_TEST_SUITE_P(, PackageCheckDevices,
                         ::testing::ValuesIn(std::vector<DeviceCase>{
                             {"CON", "CON"},
                             {"aux.bmp", "AUX"},
                             {"nul", "NUL"},
                             {"Prn.tga.bmp", "PRN"},
                             {"com1.bmp", "COM1"},
                             {"LPT9", "LPT9"},
                             {"decals\\con.bmp", "CON"},
                             {"aux\\side.bmp", "AUX"},
                             {"con .bmp", "CON"},
                             // Names that only look like one.
                             {"console.bmp", nullptr},
                             {"com10.bmp", nullptr},
                             {"com0.bmp", nullptr},
                             {"lpt.bmp", nullptr},
                             {"xnul.bmp", nullptr},
                         }),
                         ::testing::PrintToStringParamName());

TEST_F(PackageCheck, ADeviceNameAsAnAddOnColoursTargetIsWarnedOf)
{
    m_package.write("addoncolor.ini", "Roof?, nul.bmp\r\n");
    m_package.write("addoncolor/nul.bmp/blue.bmp", "BLUE");
    const auto problems = check();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems.front(),
              package::packageProblem("device-name", "addoncolor.ini", 1,
                                      "Windows takes the name \"nul.bmp\" for the device NUL: "
                                      "the game cannot open the file installed under it"));
}

namespace {

// U+FFFD, the replacement character.
const std::string R = "\xEF\xBF\xBD";

struct HostName
{
    const char* name;
    std::string bytes;
    std::string text;
};

void PrintTo(const HostName& c, std::ostream* out)
{
    *out << c.name;
}

const HostName hostNames[] = {
    {"TwoByteCharacter", "maps/Hry\xC4\x8C.bmp", "maps/Hry\xC4\x8C.bmp"},
    {"FourAndThreeByteCharacters", "\xF0\x9F\x9A\x97 \xE2\x82\xAC",
     "\xF0\x9F\x9A\x97 \xE2\x82\xAC"},
    {"Windows1252Letter", "K\xFChler", "K" + R + "hler"},
    // Cut short, at the end and before another character.
    {"CutShortAtTheEnd", "a\xE2\x82", "a" + R + R},
    {"CutShortBeforeACharacter", "\xC4x", R + "x"},
    // An overlong form, a surrogate, a code point past U+10FFFF, a lone continuation.
    {"OverlongNul", "\xC0\x80", R + R},
    {"OverlongSlash", "\xE0\x80\xAF", R + R + R},
    {"Surrogate", "\xED\xA0\x80", R + R + R},
    {"PastTheLastCodePoint", "\xF4\x90\x80\x80", R + R + R + R},
    {"LoneContinuation", "\x80", R},
};

class HostNames : public ::testing::TestWithParam<HostName>
{
};

} // namespace

// What the check prints is UTF-8, whatever bytes a host name holds: valid UTF-8 as it is,
// each byte of a malformed sequence as U+FFFD.
TEST_P(HostNames, EveryByteThatIsNoUtf8BecomesAReplacementCharacter)
{
    const HostName& c = GetParam();
    EXPECT_EQ(package::validUtf8(c.bytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(Names, HostNames, ::testing::ValuesIn(hostNames),
                         ::testing::PrintToStringParamName());

// The package that scripts/demo installs is one a player meets no error in.
TEST(PackageCheckDemo, TheDemoPackageHasNoError)
{
    testsupport::TempFolder root;
    platform::FileSystem fs(root.path() / "prefix", root.path());
    const std::string demo = fs.wizardFolderOf(CARINSTALLER_DEMO_PACKAGE);
    for (const package::PackageProblem& problem : package::checkPackage(fs, demo, "carinstaller"))
        EXPECT_EQ(problem.Level, ProblemLevel::Warning) << problem.Text;
}
