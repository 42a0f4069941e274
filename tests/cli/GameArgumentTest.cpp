// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "TableRows.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <unistd.h>

using ::testing::HasSubstr;

namespace {

// The home folder as the program finds it ($HOME), set for one test.
class HomeFolder final
{
public:
    explicit HomeFolder(const std::filesystem::path& home)
    {
        if (const char* old = std::getenv("HOME"))
            m_old = old;
        ::setenv("HOME", home.c_str(), 1);
    }
    ~HomeFolder()
    {
        if (m_old)
            ::setenv("HOME", m_old->c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

private:
    std::optional<std::string> m_old;
};

// The working folder, changed for one test.
class WorkingFolder final
{
public:
    explicit WorkingFolder(const std::filesystem::path& folder)
        : m_old(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(m_old); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path m_old;
};

class GameArgument : public CliFixture
{
};

// The home folder holds a models folder, "plain" has none, and "top" is a link to the root;
// $HOME is the home folder.
class NoGameFolder : public GameArgument
{
protected:
    NoGameFolder()
    {
        m_root.makeFolder("home/models");
        m_root.makeFolder("plain/photos");
        std::filesystem::create_directory_symlink("/", m_root.path() / "top");
        m_home.emplace(m_root.path() / "home");
    }

    std::optional<HomeFolder> m_home;
};

// "{root}" stands for the test's folder.
struct RefusedFolder
{
    std::vector<std::string> arguments;
    std::string err;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const RefusedFolder& c, std::ostream* out)
{
    *out << testsupport::caseName(c.arguments);
}

const RefusedFolder refusedFolders[] = {
    {{"--install", "--car", "1", "--game", "/"},
     "--game names /, the root folder: give the game's own folder"},
    {{"--install", "--car", "1", "--create", "--game", "/"}, "the root folder"},
    {{"--history", "--game", "/"}, "the root folder"},
    {{"--undo", "--game={root}top"}, "--game names {root}top, the root folder (/): give"},
    {{"--install", "--car", "1", "--create", "--game", "{root}home/"},
     "--game names {root}home/, the home folder: give the game's own folder"},
    {{"--undo", "--game", "{root}plain/../home"}, "the home folder: give"},
    {{"--install", "--car", "1", "--create", "--game", "/usr"},
     "--game names /usr, a folder of the system: give the game's own folder"},
    {{"--install", "--car", "1", "--game", "/etc/"}, "--game names /etc/, a folder of the system"},
    {{"--install", "--car", "1", "--create", "--game", "/proc/sys/x"},
     "which lies in /proc, a folder of the system"},
    {{"--install", "--car", "1", "--game", "{root}plain"},
     "--game names {root}plain, which has no models folder, so it is no game folder; give "
     "--create to install into it all the same"},
    {{"--install", "--car", "1", "--dry-run", "--game", "{root}plain"}, "has no models folder"},
    // An option's value never begins with "--".
    {{"--install", "--car", "--game", "{root}game"}, "--car needs a value after it"},
    {{"--install", "--game", "--car", "1"}, "--game needs the game folder after it"},
    {{"--install", "--car=--game", "--game", "{root}game"}, "--car needs a value after it"},
};

class NoGameFolderCases : public NoGameFolder, public ::testing::WithParamInterface<RefusedFolder>
{
};

} // namespace

// A folder that is no game folder is refused before anything is read or made, with status 2:
// the root, the home folder and the system's own folders for every verb (also through a link
// or a detour), one without a models folder for an installation that is not to make it.
TEST_P(NoGameFolderCases, AFolderThatIsNoGameFolderIsRefused)
{
    const std::map<std::string, std::string> root = {{"root", m_root.dir()}};
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(testsupport::filledIn(argument, root));
    const auto before = tree();
    EXPECT_EQ(command(arguments), 2);
    EXPECT_THAT(m_err.str(), HasSubstr(testsupport::filledIn(GetParam().err, root)));
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(tree(), before);
    EXPECT_FALSE(m_root.exists("home/maps"));
    EXPECT_FALSE(m_root.exists("plain/maps"));
    EXPECT_FALSE(std::filesystem::exists("/carchanger/undo"));
}

INSTANTIATE_TEST_SUITE_P(Arguments, NoGameFolderCases, ::testing::ValuesIn(refusedFolders),
                         ::testing::PrintToStringParamName());

// --create takes the folder as it is; an undo or the history needs no models folder to
// say that there is nothing to undo.
TEST_F(NoGameFolder, CreateTakesAFolderWithoutModelsAndTheHistoryNeedsNone)
{
    const std::string root = m_root.dir();
    EXPECT_EQ(command({"--history", "--game", root + "plain"}), 0) << m_err.str();
    EXPECT_EQ(command({"--install", "--car", "1", "--create", "--game", root + "plain"}), 0)
        << m_err.str();
    EXPECT_EQ(m_root.read("plain/models/" + entry(1).PrimaryModel), "MODEL");
    EXPECT_TRUE(m_root.exists("plain/photos"));
}

// A relative folder is the one in the working folder, and every line names it absolutely.
TEST_F(GameArgument, ARelativeFolderIsMadeAbsolute)
{
    const WorkingFolder here(m_root.path());
    ASSERT_EQ(command({"--install", "--car", "1", "--dry-run", "--game", "game"}), 0)
        << m_err.str();
    EXPECT_THAT(m_out.str(), HasSubstr("The installation into " + m_root.dir() + "game would"));
    ASSERT_EQ(command({"--install", "--car", "1", "--game", "./game/"}), 0) << m_err.str();
    EXPECT_THAT(m_out.str(), HasSubstr("Installed Roadster into " + m_root.dir() + "game/;"));
    EXPECT_EQ(game("models/" + entry(1).PrimaryModel), "MODEL");
    EXPECT_EQ(command({"--history", "--game", "game"}), 0) << m_err.str();
    EXPECT_THAT(m_out.str(), HasSubstr("Roadster"));
    // Where there is nothing to undo, the line names the folder absolutely too.
    EXPECT_EQ(command({"--install", "--car", "1", "--game", "none"}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("there is no game folder " + m_root.dir() + "none"));
}
