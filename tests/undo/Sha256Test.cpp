// SPDX-License-Identifier: MIT
#include "undo/Sha256.h"

#include "NonRegularFiles.h"
#include "platform/FileHandle.h"
#include "platform/InOutError.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>

namespace {

// The manifests of earlier records must keep matching: the digest is plain SHA-256 in lower
// case hex, whatever library computes it.
TEST(Sha256, KnownDigestsOfFiles)
{
    struct Case
    {
        std::string content;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // Longer than the read buffer, so the digest spans several reads.
        {std::string((1u << 20) + 3, 'a'), nullptr},
    };
    testsupport::TempFolder folder;
    const platform::FileHandle fd(::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY));
    std::string buffer;
    for (const Case& c : cases) {
        folder.write("file", c.content);
        const auto digest = undo::sha256OfFile(fd.get(), "file", "file", buffer);
        ASSERT_TRUE(digest);
        EXPECT_EQ(digest->size(), 64u);
        if (c.digest) {
            EXPECT_EQ(*digest, c.digest);
        }
    }
    EXPECT_FALSE(undo::sha256OfFile(fd.get(), "missing", "missing", buffer));
}

// What is put in a file's place is refused by what it is, never followed nor waited on: a link
// to a readable file, and a named pipe that no one writes to, which would block an ordinary
// open for ever.
TEST(Sha256, ALinkOrAPipeInAFilesPlaceIsRefusedWithoutWaiting)
{
    testsupport::TempFolder folder;
    folder.write("target", "abc");
    std::filesystem::create_symlink("target", folder.path() / "link");
    ASSERT_TRUE(testsupport::makeNamedPipe(folder.path() / "pipe"));
    const platform::FileHandle fd(::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY));
    std::string buffer;
    for (const auto& [name, reason] :
         {std::pair<std::string, std::string>{"link", "(a symbolic link)"},
          {"pipe", "(a named pipe)"}}) {
        SCOPED_TRACE(name);
        try {
            (void)undo::sha256OfFile(fd.get(), name, "shown/" + name, buffer);
            ADD_FAILURE() << "read";
        } catch (const platform::InOutError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot read file \"shown/" + name +
                                                     "\": it is not a regular file " + reason);
        }
    }
}

} // namespace
