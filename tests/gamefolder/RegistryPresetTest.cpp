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

TEST(RegistryPreset, MakesTheValueAFolder)
{
    using namespace std::string_literals;
    struct Case
    {
        std::string text;
        const char* folder;
    };
    const Case cases[] = {
        {"C:\\Games\\Torvane\\\0"s, "C:\\Games\\Torvane\\"},
        {"C:\\Games\\Torvane\\\0\0\0"s, "C:\\Games\\Torvane\\"},
        // Without the closing backslash the parent folder remains.
        {"C:\\Games\\Torvane"s, "C:\\Games\\"},
        // A NUL inside: what follows the last backslash goes, CR LF with it.
        {"C:\\A\0B\\C\0"s, "C:\\A\r\nB\\"},
        {"Torvane\0"s, ""},
        {"\\"s, "\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gamefolder::folderFromValueText(c.text), c.folder) << c.folder;
}

TEST(RegistryPreset, AcceptsRawBytesAndRefusesTextAndNumbers)
{
    const char* const refused = "Invalid data type for 'idir'";
    struct Case
    {
        const char* line;
        const char* folder;
        const char* refusal;
    };
    const Case cases[] = {
        {R"("idir"=hex:43,3a,5c,47,5c,00)", "C:\\G\\", nullptr},
        // Windows-1252 bytes: E8 is a Latin small e with grave.
        {R"("idir"=hex:43,3a,5c,e8,5c,00)", "C:\\\xC3\xA8\\", nullptr},
        {R"("idir"=hex(0):43,3a,5c)", "C:\\", nullptr},
        {R"("idir"=hex(5):43,3a,5c,00)", "C:\\", nullptr},
        {R"("idir"=hex(b):43,3a,5c,00,00,00,00,00)", "C:\\", nullptr},
        // A multi-string reads as its characters with NULs between, each one made CR LF.
        {R"("idir"=str(7):"C:\\Hry\x010c\\\0D:\\\0")", "C:\\Hry\xC4\x8C\\\r\nD:\\", nullptr},
        {R"("idir"=hex(7):43,00,3a,00,5c,00,00,00,00,00)", "C:\\", nullptr},
        {R"("idir"="C:\\Games\\")", nullptr, refused},
        {R"("idir"=str:"C:\\Games\\")", nullptr, refused},
        {R"("idir"=str(2):"%ProgramFiles%\\Torvane\\")", nullptr, refused},
        {R"("idir"=hex(1):43,00,00,00)", nullptr, refused},
        {R"("idir"=hex(2):43,00,00,00)", nullptr, refused},
        {R"("idir"=dword:0000005c)", nullptr, refused},
        {R"("idir"=hex(4):5c,00,00,00)", nullptr, refused},
        // Size 0 stops before the type is looked at; so do a missing or unreadable value.
        {R"("idir"=hex:)", nullptr, nullptr},
        {R"("idir"=hex(4):)", nullptr, nullptr},
        {R"("other"=hex:43,3a,5c)", nullptr, nullptr},
        {R"("idir"=hex:4x)", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto preset = readRegistryPreset(WineRegistryFile::fromText(
            systemReg("win32", "Software\\\\Quintrel\\\\Torvane", c.line)));
        EXPECT_EQ(preset.Folder.value_or(platform::Utf8Text("(none)")).str(),
                  c.folder ? c.folder : "(none)")
            << c.line;
        EXPECT_EQ(preset.Refusal.value_or("(none)"), c.refusal ? c.refusal : "(none)") << c.line;
    }
}

TEST(RegistryPreset, ReadsTheRealWineFixture)
{
    // The game's installer wrote C:\Games\Torvane\ and a NUL, as binary, into a 64-bit prefix.
    const auto preset = readRegistryPreset(
        WineRegistryFile::read(CARINSTALLER_FIXTURE_DIR "/wine/system-binary32.reg"));
    EXPECT_EQ(preset.Folder.value_or(platform::Utf8Text("(none)")).str(), "C:\\Games\\Torvane\\");
    EXPECT_FALSE(preset.Refusal);
}

class PrefixSearch : public ::testing::Test
{
protected:
    void prefix(const std::string& relative, bool holdsKey)
    {
        m_home.write(relative + "/system.reg",
                     systemReg("win64",
                               holdsKey ? "Software\\\\Wow6432Node\\\\Quintrel\\\\Torvane"
                                        : "Software\\\\Quintrel\\\\Other",
                               R"("idir"=hex:43,3a,5c,00)"));
    }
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
    std::filesystem::create_directory_symlink("../.local/share/Steam", home(".steam/steam"));
    EXPECT_EQ(find(), home("Games/torvane"));

    prefix(".local/share/Steam/steamapps/compatdata/200/pfx", true);
    EXPECT_EQ(find(), home(".steam/steam/steamapps/compatdata/200/pfx"));

    prefix(".wine", true);
    EXPECT_EQ(find(), home(".wine"));
    EXPECT_EQ(find("/opt/prefix"), "/opt/prefix");
}

TEST_F(PrefixSearch, FallsBackToDotWine)
{
    prefix("Games/other", false);
    EXPECT_EQ(find(), home(".wine"));
    EXPECT_EQ(find(""), home(".wine"));
    // ~/.wine is searched even when missing; folders that are not prefixes cost a look.
    const auto candidates = launchers::candidateWinePrefixes(m_home.path());
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[1], home("Games/other"));
}

} // namespace
