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

class GameTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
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

TEST_F(GameTreeTest, WalksFollowLinksOnlyAsAllowed)
{
    fs::create_directory_symlink(root / "outside", root / "game/models");
    fs::create_directory_symlink("sub", root / "game/maps/inside");
    fs::create_directory_symlink(root / "game/maps", root / "game/absolute");
    fs::create_directory_symlink("loop", root / "game/loop");
    const auto tree = platform::GameTree::open(root / "game");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree.value().realPath(), root / "game");

    using Links = platform::GameTree::Links;
    const struct
    {
        const char* Path;
        Links Policy;
        int Error;
    } cases[] = {
        {"", Links::Refuse, 0},
        {"maps\\sub", Links::Refuse, 0},
        {"maps/inside", Links::Refuse, ELOOP},
        {"maps/inside", Links::Inside, 0},
        {"absolute", Links::Inside, 0},
        {"models", Links::Inside, EXDEV},
        {"models/2024", Links::Anywhere, 0},
        {"loop", Links::Anywhere, ELOOP},
        {"maps/tex.bmp", Links::Anywhere, ENOTDIR},
        {"maps/none", Links::Anywhere, ENOENT},
        {"maps/../../outside", Links::Anywhere, EINVAL},
    };
    for (const auto& c : cases) {
        platform::FileHandle folder;
        EXPECT_EQ(tree.value().openFolder(c.Path, c.Policy, folder), c.Error) << c.Path;
        EXPECT_EQ(static_cast<bool>(folder), c.Error == 0) << c.Path;
    }
}

TEST_F(GameTreeTest, RemovalsNeverFollowALink)
{
    fs::create_directory_symlink(root / "outside", root / "game/carchanger/undo/7");
    fs::create_directories(root / "game/carchanger/undo/8/deep");
    fs::create_directory_symlink(root / "outside", root / "game/carchanger/undo/8/deep/out");
    std::ofstream(root / "game/carchanger/undo/8/deep/file") << "x";
    const int undo = ::open((root / "game/carchanger/undo").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(undo, 0);

    EXPECT_EQ(platform::removeTreeAt(undo, "7"), ENOTDIR);
    EXPECT_EQ(platform::removeEmptyFolderAt(undo, "7"), ENOTDIR);
    EXPECT_EQ(platform::removeTreeAt(undo, "8"), 0);
    EXPECT_EQ(platform::removeFileAt(undo, "7"), 0);
    ::close(undo);

    EXPECT_FALSE(fs::exists(root / "game/carchanger/undo/8"));
    EXPECT_TRUE(fs::exists(root / "outside/2024/photo.jpg"));
}

TEST_F(GameTreeTest, OpeningForReadingNeverWaits)
{
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (root / "socket").string();
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::create_symlink("/dev/zero", root / "zero");
    fs::create_symlink(root / "game/maps/tex.bmp", root / "link");

    using platform::EntryKind;
    const struct
    {
        const char* Name;
        bool Follow;
        EntryKind Kind;
        bool Opens;
    } cases[] = {
        {"pipe", true, EntryKind::NamedPipe, false},   {"socket", true, EntryKind::Socket, false},
        {"zero", true, EntryKind::Device, false},      {"link", false, EntryKind::Link, false},
        {"link", true, EntryKind::Regular, true},      {"none", true, EntryKind::Missing, false},
        {"game", true, EntryKind::Folder, false},
    };
    for (const auto& c : cases) {
        const platform::OpenedFile file = platform::openRegularFile(root / c.Name, c.Follow);
        EXPECT_EQ(file.Kind, c.Kind) << c.Name;
        EXPECT_EQ(static_cast<bool>(file), c.Opens) << c.Name;
    }
    EXPECT_EQ(platform::openRegularFile(root / "pipe").reason(),
              "it is not a regular file (a named pipe)");
    ::close(listener);
}

} // namespace
