// SPDX-License-Identifier: MIT
#include "undo/Sha256.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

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
    for (const Case& c : cases) {
        folder.write("file", c.content);
        const auto digest = undo::sha256OfFile(folder.path() / "file");
        ASSERT_TRUE(digest);
        EXPECT_EQ(digest->size(), 64u);
        if (c.digest) {
            EXPECT_EQ(*digest, c.digest);
        }
    }
    EXPECT_FALSE(undo::sha256OfFile(folder.path() / "missing"));
}

} // namespace
