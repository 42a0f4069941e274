// SPDX-License-Identifier: MIT
#include "gamefolder/RegistryPreset.h"
#include "gamefolder/launchers/WinePrefixSearch.h"
#include "SystemReg.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using gamefolder::readRegistryPreset;
using platform::WineRegistryFile;

using testsupport::systemReg;

using namespace std::string_literals;

// A row pairs the raw text of a registry value with the folder that folderFromValueText must make
// of it.
struct ValueTextCase
{
    const char* name;
    // Held as std::string because the texts contain NULs: a const char* would end at the first
    // one, and rows such as ThreeNuls and NulInside would lose what they test.
    std::string text;
    const char* folder;
};

// GoogleTest finds this overload by argument type, and PrintToStringParamName turns its output
// into the test's name, so each name must be unique and made of letters, digits or underscores.
void PrintTo(const ValueTextCase& c, std::ostream* out)
{
    *out << c.name;
}

// The s suffix keeps NULs in the length. In NulInside, cutting after the last backslash drops C
// and the final NUL, and the inner NUL then becomes CR LF. NoBackslash has nothing to cut after,
// so the folder is empty.
const ValueTextCase valueTextCases[] = {
    {"OneNul", "C:\\Games\\Torvane\\\0"s, "C:\\Games\\Torvane\\"},
    {"ThreeNuls", "C:\\Games\\Torvane\\\0\0\0"s, "C:\\Games\\Torvane\\"},
    // Without the closing backslash the parent folder remains.
    {"NoClosingBackslash", "C:\\Games\\Torvane"s, "C:\\Games\\"},
    // A NUL inside: what follows the last backslash goes, CR LF with it.
    {"NulInside", "C:\\A\0B\\C\0"s, "C:\\A\r\nB\\"},
    {"NoBackslash", "Torvane\0"s, ""},
    {"OnlyABackslash", "\\"s, "\\"},
};

class ValueTexts : public testing::TestWithParam<ValueTextCase>
{
};

TEST_P(ValueTexts, MakesTheValueAFolder)
{
    const ValueTextCase& c = GetParam();
    EXPECT_EQ(gamefolder::folderFromValueText(c.text), c.folder);
}

INSTANTIATE_TEST_SUITE_P(Values, ValueTexts, testing::ValuesIn(valueTextCases),
                         testing::PrintToStringParamName());

const char* const refused = "Invalid data type for 'idir'";

// A row gives one line of a registry file and the expected result. A null folder or refusal means
// that this part must be unset; both are null where the value is simply passed over.
struct PresetLine
{
    const char* name;
    const char* line;
    const char* folder;
    const char* refusal;
};

void PrintTo(const PresetLine& c, std::ostream* out)
{
    *out << c.name;
}

const PresetLine presetLines[] = {
    {"Binary", R"("idir"=hex:43,3a,5c,47,5c,00)", "C:\\G\\", nullptr},
    // Windows-1252 bytes: E8 is a Latin small e with grave.
    {"BinaryWindows1252", R"("idir"=hex:43,3a,5c,e8,5c,00)", "C:\\\xC3\xA8\\", nullptr},
    {"TypeNone", R"("idir"=hex(0):43,3a,5c)", "C:\\", nullptr},
    {"TypeBigEndianNumber", R"("idir"=hex(5):43,3a,5c,00)", "C:\\", nullptr},
    {"TypeSixtyFourBitNumber", R"("idir"=hex(b):43,3a,5c,00,00,00,00,00)", "C:\\", nullptr},
    // A multi-string reads as its characters with NULs between, each one made CR LF.
    {"MultiString", R"("idir"=str(7):"C:\\Hry\x010c\\\0D:\\\0")", "C:\\Hry\xC4\x8C\\\r\nD:\\",
     nullptr},
    {"MultiStringInHex", R"("idir"=hex(7):43,00,3a,00,5c,00,00,00,00,00)", "C:\\", nullptr},
    {"QuotedString", R"("idir"="C:\\Games\\")", nullptr, refused},
    {"StrString", R"("idir"=str:"C:\\Games\\")", nullptr, refused},
    {"ExpandString", R"("idir"=str(2):"%ProgramFiles%\\Torvane\\")", nullptr, refused},
    {"StringInHex", R"("idir"=hex(1):43,00,00,00)", nullptr, refused},
    {"ExpandStringInHex", R"("idir"=hex(2):43,00,00,00)", nullptr, refused},
    {"Dword", R"("idir"=dword:0000005c)", nullptr, refused},
    {"DwordInHex", R"("idir"=hex(4):5c,00,00,00)", nullptr, refused},
    // Size 0 stops before the type is looked at; so do a missing or unreadable value.
    {"EmptyBinary", R"("idir"=hex:)", nullptr, nullptr},
    {"EmptyDwordInHex", R"("idir"=hex(4):)", nullptr, nullptr},
    {"MissingValue", R"("other"=hex:43,3a,5c)", nullptr, nullptr},
    {"UnreadableValue", R"("idir"=hex:4x)", nullptr, nullptr},
};

class PresetLines : public testing::TestWithParam<PresetLine>
{
};

TEST_P(PresetLines, AcceptsRawBytesAndRefusesTextAndNumbers)
{
    const PresetLine& c = GetParam();
    const auto preset = readRegistryPreset(
        WineRegistryFile::fromText(systemReg("win32", "Software\\\\Quintrel\\\\Torvane", c.line)));
    // Replacing an unset optional with "(none)" lets one comparison check both presence and
    // content, and a failure prints readable text.
    EXPECT_EQ(preset.Folder.value_or(platform::Utf8Text("(none)")).str(),
              c.folder ? c.folder : "(none)");
    EXPECT_EQ(preset.Refusal.value_or("(none)"), c.refusal ? c.refusal : "(none)");
}

INSTANTIATE_TEST_SUITE_P(Lines, PresetLines, testing::ValuesIn(presetLines),
                         testing::PrintToStringParamName());

TEST(RegistryPreset, ReadsTheRealWineFixture)
{
    // The game's installer wrote C:\Games\Torvane\ and a NUL, as binary, into a 64-bit prefix.
    const auto preset = readRegistryPreset(
        WineRegistryFile::read(CARINSTALLER_FIXTURE_DIR "/wine/system-binary32.reg"));
    EXPECT_EQ(preset.Folder.value_or(platform::Utf8Text("(none)")).str(), "C:\\Games\\Torvane\\");
    EXPECT_FALSE(preset.Refusal);
}

// GoogleTest builds a new fixture object for each test, so each starts with its own temporary home
// and no prefixes from another test.
class PrefixSearch : public ::testing::Test
{
protected:
    // The idir value is written either way; only the key above it differs. A search that looked
    // for the value name alone would therefore accept the wrong prefix.
    void prefix(const std::string& relative, bool holdsKey)
    {
        m_home.write(relative + "/system.reg",
                     systemReg("win64",
                               holdsKey ? "Software\\\\Wow6432Node\\\\Quintrel\\\\Torvane"
                                        : "Software\\\\Quintrel\\\\Other",
                               R"("idir"=hex:43,3a,5c,00)"));
    }
    // The null default stands for an environment variable that is not set.
    std::filesystem::path find(const char* winePrefixVariable = nullptr) const
    {
        return launchers::findWinePrefix(winePrefixVariable, m_home.path(),
                                         gamefolder::holdsGameKey);
    }
    std::filesystem::path home(const std::string& relative) const
    {
        return m_home.path() / relative;
    }

    testsupport::TempFolder m_home;
};

// Prefixes that hold the key are added from the back of the search order to the front, so each new
// one must win over those found before it.
TEST_F(PrefixSearch, StopsAtTheFirstPrefixThatHoldsTheGame)
{
    prefix(".wine", false);
    prefix(".local/share/Steam/steamapps/compatdata/100/pfx", false);
    prefix(".local/share/Steam/steamapps/compatdata/200/pfx", false);
    m_home.makeFolder(".local/share/Steam/steamapps/compatdata/300");
    prefix("Games/torvane", true);
    prefix(".local/share/bottles/bottles/Torvane", true);
    // Steam's usual link: the same prefixes under a second name.
    m_home.makeFolder(".steam");
    // A relative link target is resolved from the link's own folder, so ../ leads from .steam back
    // to the home. The .steam folder has to exist before the link is made.
    std::filesystem::create_directory_symlink("../.local/share/Steam", home(".steam/steam"));
    EXPECT_EQ(find(), home("Games/torvane"));

    prefix(".local/share/Steam/steamapps/compatdata/200/pfx", true);
    // The same prefix is reachable by two paths, and the one through .steam is expected.
    EXPECT_EQ(find(), home(".steam/steam/steamapps/compatdata/200/pfx"));

    prefix(".wine", true);
    EXPECT_EQ(find(), home(".wine"));
    // A given variable wins even though .wine holds the key, and its path comes back unchanged.
    EXPECT_EQ(find("/opt/prefix"), "/opt/prefix");
}

TEST_F(PrefixSearch, FallsBackToDotWine)
{
    prefix("Games/other", false);
    EXPECT_EQ(find(), home(".wine"));
    // An empty variable counts as unset.
    EXPECT_EQ(find(""), home(".wine"));
    // ~/.wine is searched even when missing; folders that are not prefixes cost a look.
    const auto candidates = launchers::candidateWinePrefixes(m_home.path());
    // Stops the test here on a wrong size, since the next line indexes the second element.
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[1], home("Games/other"));
}

} // namespace
