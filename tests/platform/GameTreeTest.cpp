// SPDX-License-Identifier: MIT
#include "platform/GameTree.h"
#include "platform/HostEntry.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Checks on real links, pipes and sockets that opening and removing entries reaches no further
// than the caller allowed. The fixture lays out a game tree beside an outside folder with a photo,
// and tests add links from one to the other. Walks opens the tree, then asks openFolder() for one
// path under one link policy; the answer is an errno value, with 0 for success, as it is for the
// removals. Openings checks which kind openRegularFile() reports and whether it opened the entry.
class GameTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The temporary folder may itself lie behind a link. Without canonical(), the comparison
        // of realPath() with root / "game" could fail for that reason alone.
        root = fs::canonical(m_scratch.path());
        fs::create_directories(root / "game/maps/sub");
        fs::create_directories(root / "game/carchanger/undo");
        fs::create_directories(root / "outside/2024");
        std::ofstream(root / "outside/2024/photo.jpg") << "photo";
        std::ofstream(root / "game/maps/tex.bmp") << "tex";
    }

    testsupport::TempFolder m_scratch{"tree"};
    fs::path root;
};

using Links = platform::GameTree::Links;

struct WalkCase
{
    const char* Name;
    const char* Path;
    Links Policy;
    int Error;
};

void PrintTo(const WalkCase& c, std::ostream* out)
{
    *out << c.Name;
}

// The same link gives ELOOP under Refuse and 0 under Inside. An absolute target is fine under
// Inside as long as it ends in the tree; leaving it gives EXDEV. The policy covers links only:
// ".." is EINVAL even under Anywhere.
const WalkCase walkCases[] = {
    {"TheTreeItself", "", Links::Refuse, 0},
    {"BackslashedFolder", "maps\\sub", Links::Refuse, 0},
    {"RefusedLink", "maps/inside", Links::Refuse, ELOOP},
    {"LinkInside", "maps/inside", Links::Inside, 0},
    {"AbsoluteLinkInside", "absolute", Links::Inside, 0},
    {"LinkOutOfTheTree", "models", Links::Inside, EXDEV},
    {"LinkAnywhere", "models/2024", Links::Anywhere, 0},
    {"LinkLoop", "loop", Links::Anywhere, ELOOP},
    {"AFile", "maps/tex.bmp", Links::Anywhere, ENOTDIR},
    {"Missing", "maps/none", Links::Anywhere, ENOENT},
    {"DotDotOut", "maps/../../outside", Links::Anywhere, EINVAL},
};

class Walks : public GameTreeTest, public ::testing::WithParamInterface<WalkCase>
{
};

TEST_P(Walks, WalksFollowLinksOnlyAsAllowed)
{
    fs::create_directory_symlink(root / "outside", root / "game/models");
    // A relative target is read from the link's own folder, so this one leads to game/maps/sub.
    fs::create_directory_symlink("sub", root / "game/maps/inside");
    fs::create_directory_symlink(root / "game/maps", root / "game/absolute");
    // Points at itself, so following it never ends in a folder.
    fs::create_directory_symlink("loop", root / "game/loop");
    const auto tree = platform::GameTree::open(root / "game");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree.value().realPath(), root / "game");

    const WalkCase& c = GetParam();
    platform::FileHandle folder;
    EXPECT_EQ(tree.value().openFolder(c.Path, c.Policy, folder), c.Error);
    // A failed walk must leave the handle empty, or a caller could take it for the folder.
    EXPECT_EQ(static_cast<bool>(folder), c.Error == 0);
}

INSTANTIATE_TEST_SUITE_P(Folders, Walks, ::testing::ValuesIn(walkCases),
                         ::testing::PrintToStringParamName());

TEST_F(GameTreeTest, RemovalsNeverFollowALink)
{
    // "7" is itself a link, while "8" is a real folder with a link deeper down; removing "8" must
    // delete that link without entering it.
    fs::create_directory_symlink(root / "outside", root / "game/carchanger/undo/7");
    fs::create_directories(root / "game/carchanger/undo/8/deep");
    fs::create_directory_symlink(root / "outside", root / "game/carchanger/undo/8/deep/out");
    std::ofstream(root / "game/carchanger/undo/8/deep/file") << "x";
    const int undo = ::open((root / "game/carchanger/undo").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(undo, 0);

    // A link to a folder does not count as a folder here, so both folder removals refuse it.
    EXPECT_EQ(platform::removeTreeAt(undo, "7"), ENOTDIR);
    EXPECT_EQ(platform::removeEmptyFolderAt(undo, "7"), ENOTDIR);
    EXPECT_EQ(platform::removeTreeAt(undo, "8"), 0);
    // Removes the link itself; the photo check below shows that its target stayed.
    EXPECT_EQ(platform::removeFileAt(undo, "7"), 0);
    ::close(undo);

    EXPECT_FALSE(fs::exists(root / "game/carchanger/undo/8"));
    EXPECT_TRUE(fs::exists(root / "outside/2024/photo.jpg"));
}

// Label names the test and must be unique; Name is the entry on disk and may repeat, as "link"
// does with and without Follow.
struct OpenCase
{
    const char* Label;
    const char* Name;
    bool Follow;
    platform::EntryKind Kind;
    bool Opens;
};

void PrintTo(const OpenCase& c, std::ostream* out)
{
    *out << c.Label;
}

const OpenCase openCases[] = {
    {"NamedPipe", "pipe", true, platform::EntryKind::NamedPipe, false},
    {"Socket", "socket", true, platform::EntryKind::Socket, false},
    {"LinkToADevice", "zero", true, platform::EntryKind::Device, false},
    {"LinkNotFollowed", "link", false, platform::EntryKind::Link, false},
    {"LinkFollowed", "link", true, platform::EntryKind::Regular, true},
    {"Missing", "none", true, platform::EntryKind::Missing, false},
    {"Folder", "game", true, platform::EntryKind::Folder, false},
};

class Openings : public GameTreeTest, public ::testing::WithParamInterface<OpenCase>
{
};

// A plain open of a named pipe for reading waits for a writer. None comes here, so an open that
// waits would hang the test instead of failing it.
TEST_P(Openings, OpeningForReadingNeverWaits)
{
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (root / "socket").string();
    // Copying one byte less than the array holds keeps the zero at its end, since copy() adds
    // none.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // With Follow set, the kind reported is that of the target, here a device that could be read
    // without end.
    fs::create_symlink("/dev/zero", root / "zero");
    fs::create_symlink(root / "game/maps/tex.bmp", root / "link");

    const OpenCase& c = GetParam();
    const platform::OpenedFile file = platform::openRegularFile(root / c.Name, c.Follow);
    EXPECT_EQ(file.Kind, c.Kind);
    EXPECT_EQ(static_cast<bool>(file), c.Opens);
    ::close(listener);
}

INSTANTIATE_TEST_SUITE_P(Entries, Openings, ::testing::ValuesIn(openCases),
                         ::testing::PrintToStringParamName());

TEST_F(GameTreeTest, ANamedPipeIsRefusedByItsKind)
{
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(platform::openRegularFile(root / "pipe").reason(),
              "it is not a regular file (a named pipe)");
}

} // namespace
