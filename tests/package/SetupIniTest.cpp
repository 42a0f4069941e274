// SPDX-License-Identifier: MIT
#include "package/SetupIni.h"
#include "package/PackageOptions.h"
#include "platform/FileSystem.h"

#include "TableRows.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Writes setup.ini files and option files into temporary folders and checks what the package
// readers make of them. The fixture holds a folder and a FileSystem built on it, and read() parses
// the setup.ini found there at the time of the call, so a test writes the file first. One table
// covers the lines by position (credits, model, crash model, then textures), another the detection
// of optional parts. The last tests turn the path of an executable into the package folder, also
// where Windows-1252 lacks a letter of the path.
class SetupIniTest : public ::testing::Test
{
protected:
    testsupport::TempFolder m_package;
    // Members are initialised in the order of their declaration, so the folder has to stay above
    // this line, which takes its path. The fixture creates no "no-prefix" folder.
    platform::FileSystem m_fs{m_package.path() / "no-prefix", m_package.path()};

    package::SetupIni read() const { return package::readSetupIni(m_fs, m_package.dir()); }
};

TEST_F(SetupIniTest, MissingFileIsUnusableAndSetsNothing)
{
    const auto setup = read();
    EXPECT_FALSE(setup.found);
    EXPECT_TRUE(setup.unusable());
    EXPECT_EQ(setup.SetupLineCount(), 0);
    EXPECT_FALSE(setup.credits);
    EXPECT_EQ(setup.ModelSource, "");
}

struct LinesCase
{
    const char* name;
    std::string content;
    // An empty line in the middle counts, a line end after the last line does not: "R, A,
    // a\ncar.4ds\n\nbody.bmp\nwheel.bmp\n" gives 5.
    int lineCount;
    bool unusable;
    const char* carName; // nullptr: line 1 empty, the labels keep their captions
    // An empty string here or in crash means that the line is empty or absent.
    const char* model;
    const char* crash;
    std::vector<std::string> maps;

    friend void PrintTo(const LinesCase& c, std::ostream* out)
    {
        *out << testsupport::caseName(c.name);
    }
};

class SetupIniLines : public SetupIniTest, public ::testing::WithParamInterface<LinesCase>
{
};

TEST_P(SetupIniLines, LinesByPosition)
{
    const LinesCase& c = GetParam();
    const std::string dir = m_package.dir();
    m_package.write("setup.ini", c.content);
    const auto setup = read();
    EXPECT_TRUE(setup.found);
    EXPECT_EQ(setup.SetupLineCount(), c.lineCount);
    EXPECT_EQ(setup.unusable(), c.unusable);
    // An ASSERT, because the next check dereferences the optional and must not be reached when it
    // is empty against expectation.
    ASSERT_EQ(setup.credits.has_value(), c.carName != nullptr);
    if (c.carName) {
        EXPECT_EQ(setup.credits->carName, c.carName);
    }
    // An empty name has to give an empty source, not the bare models folder, so the expected path
    // is put together only for a name that is there.
    EXPECT_EQ(setup.ModelSource, *c.model ? dir + "models\\" + c.model : "");
    EXPECT_EQ(setup.CrashModelSource, *c.crash ? dir + "models\\" + c.crash : "");
    EXPECT_EQ(setup.MapFiles, c.maps);
}

// The NUL row passes its length, as a string made from the bare literal would end at the NUL: 8 +
// 8 bytes for two lines, 1 for the NUL and 8 for the texture line make 25. The texture behind the
// NUL must not turn up in the maps, nor in the line count.
INSTANTIATE_TEST_SUITE_P(
    , SetupIniLines,
    ::testing::ValuesIn(std::vector<LinesCase>{
        {"empty file", "", 0, true, nullptr, "", "", {}},
        {"two lines", "Roadster, Anna, a\r\ncar.4ds\r\n", 2, false, "Roadster", "car.4ds", "", {}},
        {"four lines",
         "R, A, a\ncar.4ds\ncrash.4ds\nbody.bmp",
         4,
         false,
         "R",
         "car.4ds",
         "crash.4ds",
         {"body.bmp"}},
        {"empty line 3",
         "R, A, a\ncar.4ds\n\nbody.bmp\nwheel.bmp\n",
         5,
         false,
         "R",
         "car.4ds",
         "",
         {"body.bmp", "wheel.bmp"}},
        {"empty model line", "R, A, a\n\ncrash.4ds\n", 3, true, "R", "", "crash.4ds", {}},
        {"empty credit line", "\ncar.4ds\n", 2, false, nullptr, "car.4ds", "", {}},
        // Nothing is trimmed: blanks belong to the names.
        {"blanks kept", " R , A, a\n car.4ds \n", 2, false, " R ", " car.4ds ", "", {}},
        {"byte-order mark stays in the car name",
         "\xEF\xBB\xBFRoadster, A, a\ncar.4ds\n",
         2,
         false,
         "\xEF\xBB\xBFRoadster",
         "car.4ds",
         "",
         {}},
        {"NUL ends the text",
         std::string("R, A, a\ncar.4ds\n\0tex.bmp\n", 25),
         2,
         false,
         "R",
         "car.4ds",
         "",
         {}},
    }),
    ::testing::PrintToStringParamName());

TEST_F(SetupIniTest, MoreThanAHundredTexturesAreAllKept)
{
    std::string content = "R, A, a\ncar.4ds\n\n";
    for (int i = 0; i < 150; ++i)
        content += "tex" + std::to_string(i) + ".bmp\r\n";
    m_package.write("setup.ini", content);
    const auto setup = read();
    // Ends the test on a wrong count, since front() and back() of an empty vector are undefined.
    ASSERT_EQ(setup.MapFiles.size(), 150u);
    EXPECT_EQ(setup.MapFiles.front(), "tex0.bmp");
    EXPECT_EQ(setup.MapFiles.back(), "tex149.bmp");
}

struct OptionsCase
{
    const char* name;
    // Paths relative to the package folder, each created before the detection runs.
    std::vector<const char*> files;
    bool sounds, addonColor, vehiclesBin;

    friend void PrintTo(const OptionsCase& c, std::ostream* out)
    {
        *out << testsupport::caseName(c.name);
    }
};

// A single known sound is enough for hasSounds. The counterexamples are a sound of another name
// and a file whose name merely begins like a known one.
std::vector<OptionsCase> optionsCases()
{
    return {
        {"nothing", {}, false, false, false},
        {"horn only", {"sounds/horn.wav"}, true, false, false},
        {"other sound names do not count",
         {"sounds/engine.wav", "sounds/ON.WAV.bak"},
         false,
         false,
         false},
        {"add-on colours and vehicle table",
         {"addoncolor.ini", "tables/vehicles.bin"},
         false,
         true,
         true},
        {"every sound",
         {"sounds/on.wav", "sounds/off.wav", "sounds/0.wav", "sounds/1.wav"},
         true,
         false,
         false},
    };
}

class SetupIniOptions : public SetupIniTest, public ::testing::WithParamInterface<OptionsCase>
{
};

TEST_P(SetupIniOptions, OptionDetection)
{
    const OptionsCase& c = GetParam();
    // A second folder, apart from the fixture's m_package on which m_fs was built; the detection
    // reaches it through the folder name passed in.
    testsupport::TempFolder package;
    // The content is one letter, no real sound or table, so the flags can only come from the files
    // being there under the right names.
    for (const char* file : c.files)
        package.write(file, "x");
    const auto options = package::detectPackageOptions(m_fs, package.dir());
    EXPECT_EQ(options.hasSounds, c.sounds);
    EXPECT_EQ(options.hasAddonColorIni, c.addonColor);
    EXPECT_EQ(options.hasVehiclesBin, c.vehiclesBin);
}

INSTANTIATE_TEST_SUITE_P(, SetupIniOptions, ::testing::ValuesIn(optionsCases()),
                         ::testing::PrintToStringParamName());

// The last component is dropped and the slash before it kept, so that file names can be appended
// directly. The second path shows the change of encoding: the two UTF-8 bytes C3 BC come back as
// the single Windows-1252 byte FC.
TEST_F(SetupIniTest, PackageDirNamesTheExecutablesFolder)
{
    EXPECT_EQ(package::packageDirOf(m_fs, "/home/anna/mods/roadster/carinstaller"),
              "/home/anna/mods/roadster/");
    EXPECT_EQ(package::packageDirOf(m_fs, "/home/anna/M\xC3\xBC"
                                          "ll/carinstaller"),
              "/home/anna/M\xFCll/");
}

// A package under a folder that Windows-1252 cannot spell ("ř") was read as "/home/ji?í/",
// which does not exist, and the wizard showed its error page.
TEST_F(SetupIniTest, PackageUnderAFolderTheCodePageCannotSpellIsRead)
{
    m_package.write("ji\xC5\x99\xC3\xAD/pkg/setup.ini", "Roadster, Anna, a.mail\r\ncar.4ds\r\n");
    const std::string dir =
        package::packageDirOf(m_fs, m_package.path() / "ji\xC5\x99\xC3\xAD/pkg/carinstaller");
    // Such a folder is named by a drive root of three characters: letter, colon, backslash. Which
    // letter it gets is left open, so only the other two are compared.
    EXPECT_EQ(dir.size(), 3u);
    EXPECT_EQ(dir.substr(1), ":\\");

    // Must go through the same m_fs that packageDirOf was given: the three characters alone say
    // nothing about the host folder.
    const auto setup = package::readSetupIni(m_fs, dir);
    // Stops here if the file was not found, before the credits are dereferenced below.
    ASSERT_TRUE(setup.found);
    EXPECT_FALSE(setup.unusable());
    EXPECT_EQ(setup.credits->carName, "Roadster");
    EXPECT_EQ(setup.ModelSource, dir + "models\\car.4ds");
    // The same folder keeps its letter.
    EXPECT_EQ(package::packageDirOf(m_fs, m_package.path() / "ji\xC5\x99\xC3\xAD/pkg/x"), dir);
}

} // namespace
