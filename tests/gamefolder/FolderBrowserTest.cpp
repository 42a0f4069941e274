// SPDX-License-Identifier: MIT
#include "gamefolder/FolderBrowser.h"
#include "platform/InOutError.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using gamefolder::FolderBrowser;

// Checks how the folder browser moves through drives and folders, using a small Wine prefix built
// anew for each test. The constructor lays out folders under drive_c and drive links in
// dosdevices; a test then starts with goHome or chooseDrive, moves on with open, and compares the
// entries, the current folder and its host path. Since open takes an index into the entries now
// listed, the helper line turns a name into that index, which is good only until the list changes.
class FolderBrowserTest : public ::testing::Test
{
protected:
    FolderBrowserTest()
    {
        // Must come before the calls of link, as create_symlink does not make missing parent
        // folders.
        m_root.makeFolder("prefix/dosdevices");
        m_root.makeFolder("prefix/drive_c/Games/Torvane/models");
        m_root.makeFolder("prefix/drive_c/windows");
        // The expected lists below hold neither this folder nor file.txt: dot folders and plain
        // files are left out.
        m_root.makeFolder("prefix/drive_c/.hidden");
        m_root.makeFolder("prefix/drive_c/Hry\xC4\x8C");
        m_root.write("prefix/drive_c/file.txt", "x");
        // A relative target counts from the folder the link lies in, so this leads to
        // prefix/drive_c.
        link("../drive_c", "c:");
        link("../nowhere", "d:");
        link("/", "z:");
        // A raw device entry, not a drive.
        link("/dev/null", "d::");
    }

    void link(const char* target, const char* name)
    {
        std::filesystem::create_symlink(target, m_root.path() / "prefix/dosdevices" / name);
    }

    static std::vector<std::string> names(const FolderBrowser& browser)
    {
        std::vector<std::string> lines;
        // Level 2, the name Torvane and OnPath set give "..Torvane*", so one string checks depth,
        // name and path mark together.
        for (const auto& entry : browser.entries())
            lines.push_back(std::string(entry.Level, '.') + entry.Name.str() +
                            (entry.OnPath ? "*" : ""));
        return lines;
    }

    static std::size_t line(const FolderBrowser& browser, const std::string& name)
    {
        for (std::size_t i = 0; i < browser.entries().size(); ++i) {
            if (browser.entries()[i].Name.str() == name)
                return i;
        }
        // This does not end the test; the size returned is one past the last valid index.
        ADD_FAILURE() << name;
        return browser.entries().size();
    }

    testsupport::TempFolder m_root;
};

TEST_F(FolderBrowserTest, ListsThePathThenTheSubfolders)
{
    FolderBrowser browser(m_root.path() / "prefix");
    std::vector<std::string> drives;
    for (const auto& drive : browser.drives())
        drives.push_back(drive.Name.str());
    // D: is listed although its target is missing; the host root comes after the letters.
    EXPECT_EQ(drives, (std::vector<std::string>{"C:", "D:", "Z:", "/"}));

    browser.goHome();
    EXPECT_EQ(browser.currentFolder().str(), "C:\\");
    EXPECT_EQ(names(browser),
              (std::vector<std::string>{"C:\\*", ".Games", ".Hry\xC4\x8C", ".windows"}));

    browser.open(line(browser, "Games"));
    browser.open(line(browser, "Torvane"));
    EXPECT_EQ(browser.currentFolder().str(), "C:\\Games\\Torvane");
    EXPECT_EQ(names(browser),
              (std::vector<std::string>{"C:\\*", ".Games*", "..Torvane*", "...models"}));
    // Index 2 is Torvane, the deepest line on the path, not its subfolder models at index 3.
    EXPECT_EQ(browser.currentEntry(), 2u);
    EXPECT_EQ(browser.separator(), '\\');

    // A line on the path goes back up.
    browser.open(1);
    EXPECT_EQ(browser.currentFolder().str(), "C:\\Games");
    browser.open(line(browser, "C:\\"));
    browser.open(line(browser, "Hry\xC4\x8C"));
    EXPECT_EQ(browser.currentFolder().str(), "C:\\Hry\xC4\x8C");
    // Paths compare as text, so the host path has to run through the c: link, unresolved.
    EXPECT_EQ(browser.hostFolder(), m_root.path() / "prefix/dosdevices/c:/Hry\xC4\x8C");
}

TEST_F(FolderBrowserTest, HostFoldersAreReportedAsHostPaths)
{
    FolderBrowser browser(m_root.path() / "prefix");
    browser.chooseDrive(browser.drives().size() - 1);
    EXPECT_EQ(browser.currentFolder().str(), "/");
    EXPECT_EQ(browser.separator(), '/');
    // relative_path drops the leading slash: /tmp/x opens tmp, then x. Each open changes the list,
    // so the index is looked up anew.
    for (const auto& part : m_root.path().relative_path())
        browser.open(line(browser, part.string()));
    EXPECT_EQ(browser.currentFolder().str(), m_root.path().string());
    EXPECT_EQ(browser.hostFolder(), m_root.path());
}

TEST_F(FolderBrowserTest, AFolderThatDoesNotOpenLeavesTheBrowserWhereItWas)
{
    FolderBrowser browser(m_root.path() / "prefix");
    browser.goHome();
    // Taken while the folder still exists, so that open gets a valid index whose folder is then
    // gone.
    const std::size_t games = line(browser, "Games");
    std::filesystem::remove_all(m_root.path() / "prefix/drive_c/Games");
    try {
        browser.open(games);
        FAIL() << "opened a removed folder";
    } catch (const platform::InOutError& error) {
        // rfind with position 0 matches only at the start; the system's reason after the colon is
        // left open.
        EXPECT_EQ(std::string(error.what()).rfind("Cannot open folder \"C:\\Games\": ", 0), 0u)
            << error.what();
    }
    EXPECT_EQ(browser.currentFolder().str(), "C:\\");
    // Still the drive and three subfolders, the removed Games among them: the failed open kept the
    // old list.
    EXPECT_EQ(browser.entries().size(), 4u);

    // A drive whose target is missing, as a drive that is not ready.
    EXPECT_THROW(browser.chooseDrive(1), platform::InOutError);
    EXPECT_EQ(browser.currentFolder().str(), "C:\\");
}

TEST_F(FolderBrowserTest, WithoutDriveCTheBrowserStartsAtTheHostRoot)
{
    // Removes the link itself; drive_c stays, yet without its letter it is no starting point.
    std::filesystem::remove(m_root.path() / "prefix/dosdevices/c:");
    FolderBrowser browser(m_root.path() / "prefix");
    browser.goHome();
    EXPECT_EQ(browser.currentFolder().str(), "/");

    // Nor does a drive C whose target is gone hold it up.
    link("../missing", "c:");
    FolderBrowser dangling(m_root.path() / "prefix");
    dangling.goHome();
    EXPECT_EQ(dangling.currentFolder().str(), "/");
}

} // namespace
