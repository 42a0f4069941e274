// SPDX-License-Identifier: MIT
#include "undo/Sha256.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct KnownDigest
{
    const char* name;
    std::string content;
    const char* digest;
};

void PrintTo(const KnownDigest& c, std::ostream* out)
{
    *out << c.name;
}

const KnownDigest knownDigests[] = {
    {"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    // Longer than the read buffer, so the digest spans several reads.
    {"LongerThanTheReadBuffer", std::string((1u << 20) + 3, 'a'), nullptr},
};

class KnownDigests : public testing::TestWithParam<KnownDigest>
{
};

// The manifests of earlier records must keep matching: the digest is plain SHA-256 in lower
// case hex, whatever library computes it.
TEST_P(KnownDigests, KnownDigestsOfFiles)
{
    const KnownDigest& c = GetParam();
    testsupport::TempFolder folder;
    folder.write("file", c.content);
    const auto digest = undo::sha256OfFile(folder.path() / "file");
    ASSERT_TRUE(digest);
    EXPECT_EQ(digest->size(), 64u);
    if (c.digest) {
        EXPECT_EQ(*digest, c.digest);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, KnownDigests, testing::ValuesIn(knownDigests),
                         testing::PrintToStringParamName());

TEST(Sha256, AMissingFileHasNoDigest)
{
    testsupport::TempFolder folder;
    EXPECT_FALSE(undo::sha256OfFile(folder.path() / "missing"));
}

} // namespace
