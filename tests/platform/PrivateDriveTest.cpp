// SPDX-License-Identifier: MIT
#include "WinePrefixFixture.h"

#include "platform/InOutError.h"
#include "platform/Utf8Text.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace {

using platform::Utf8Text;
using PrivateDrive = WinePrefixFixture;

// A typed folder (UTF-8) and a wizard path (Windows-1252) are both bytes, and the same bytes
// name different folders in the two ("M\xC3\xBCll" is "Müll" typed, "MÃ¼ll" as a wizard path):
// neither goes where the other is meant without a word.
static_assert(!std::is_convertible_v<std::string, Utf8Text>);
static_assert(!std::is_convertible_v<const char*, Utf8Text>);
static_assert(!std::is_convertible_v<Utf8Text, std::string>);
static_assert(!std::is_convertible_v<Utf8Text, std::string_view>);
static_assert(!std::is_invocable_v<decltype(&platform::FileSystem::wizardPathOfText),
                                   platform::FileSystem&, std::string>);
static_assert(
    std::is_same_v<decltype(std::declval<const platform::FileSystem&>().shownText("")), Utf8Text>);

// "C:\HryČ\" once became "C:\Hry?\": the wizard called the existing folder missing and, told
// to create it, made a folder "Hry?".
TEST_F(PrivateDrive, TypedFolderTheCodePageCannotSpellReachesTheRealFolder)
{
    writeHost(m_driveC / "Hry\xC4\x8C/models/car.4ds", "stock");

    const std::string folder = fs().wizardPathOfText(Utf8Text("C:\\Hry\xC4\x8C\\"));
    ASSERT_EQ(folder.size(), 3u) << folder;
    EXPECT_EQ(folder.substr(1), ":\\");
    // c: and d: (even dangling) belong to the prefix.
    EXPECT_NE(folder[0], 'C');
    EXPECT_NE(folder[0], 'D');

    EXPECT_TRUE(fs().folderExists(folder));
    EXPECT_TRUE(fs().fileExists(folder + "MODELS\\car.4ds"));
    fs().createFolder(folder + "maps");
    EXPECT_TRUE(std::filesystem::is_directory(m_driveC / "Hry\xC4\x8C/maps"));
    EXPECT_FALSE(std::filesystem::exists(m_driveC / "Hry?"));

    // Letter case of the typed name does not matter, as for any name; the same folder keeps
    // its letter, another one gets the next.
    EXPECT_EQ(fs().wizardPathOfText(Utf8Text("c:\\hry\xC4\x8D")), folder);
    const std::string other = fs().wizardPathOfText(Utf8Text("C:\\Hry\xC4\x8C\\\xC5\x98"));
    EXPECT_NE(other, folder);
    // ".." under a drive of this run stays inside its folder.
    EXPECT_EQ(*fs().resolve(folder + "..\\..\\x"), cRoot() / "Hry\xC4\x8C/x");
}

// A typed path with a NUL after ".." once mapped a drive to "c:/..<NUL>..", which the host
// reads as the folder above drive C.
TEST_F(PrivateDrive, TypedTextEndsAtItsFirstNul)
{
    using namespace std::string_literals;
    const std::string folder = fs().wizardPathOfText(Utf8Text("C:\\Hry\xC4\x8C\\..\0..\\x"s));
    const auto host = fs().resolve(folder + "models");
    ASSERT_TRUE(host);
    EXPECT_EQ(host->native().find('\0'), std::string::npos);
    EXPECT_EQ(*host, cRoot() / "models");
}

TEST_F(PrivateDrive, FolderThatDoesNotExistYetCanBeCreated)
{
    const std::string folder = fs().wizardPathOfText(Utf8Text("C:\\Neu\xC4\x8C\\"));
    EXPECT_FALSE(fs().folderExists(folder));
    fs().createFolder(folder);
    fs().createFolder(folder + "models");
    EXPECT_TRUE(std::filesystem::is_directory(m_driveC / "Neu\xC4\x8C/models"));
}

TEST_F(PrivateDrive, SpellableTextsAndFoldersStayAsTheyAre)
{
    EXPECT_EQ(fs().wizardPathOfText(Utf8Text("C:\\Spiele\\M\xC3\xBCll\\")),
              "C:\\Spiele\\M\xFCll\\");
    EXPECT_EQ(fs().wizardPathOfText(Utf8Text("")), "");
    EXPECT_EQ(fs().wizardFolderOf("/home/anna/M\xC3\xBCll"), "/home/anna/M\xFCll/");
    EXPECT_EQ(fs().wizardFolderOf("/home/anna/"), "/home/anna/");
    EXPECT_EQ(fs().wizardFolderOf("/"), "/");
}

// Messages named such a folder by the letter of the run ("Y:\models\car.4ds"), which the user
// never typed and Wine does not know.
TEST_F(PrivateDrive, MessagesSpellTheFolderALetterOfTheRunStandsFor)
{
    const std::string typed = fs().wizardPathOfText(Utf8Text("C:\\Hry\xC4\x8C\\"));
    const std::string picked = fs().wizardFolderOf(m_root / "Spiele \xC5\x99");
    const std::string stray = std::string(1, typed[0]) + ":\\";
    EXPECT_EQ(fs().shownText("Cannot write file \"" + typed + "models\\car.4ds\": No space (" +
                             picked + "maps\\x.bmp)\nQuoted " + stray + "twice: x\\y" + stray)
                  .str(),
              "Cannot write file \"C:\\Hry\xC4\x8C\\models\\car.4ds\": No space (" +
                  (m_root / "Spiele \xC5\x99").string() +
                  "/maps/x.bmp)\nQuoted C:\\Hry\xC4\x8C\\twice: x\\y" + stray);
    // Windows-1252 text comes out as UTF-8.
    EXPECT_EQ(fs().shownText("M\xFCll").str(), "M\xC3\xBCll");
}

TEST_F(PrivateDrive, RunsOutOfLettersWithAClearError)
{
    for (char letter = 'e'; letter <= 'y'; ++letter)
        std::filesystem::create_directory_symlink("../drive_c", m_prefix / "dosdevices" /
                                                                    std::string{letter, ':'});
    EXPECT_THROW(fs().wizardFolderOf(m_root / "\xC5\x99"), platform::InOutError);
}

} // namespace
