// SPDX-License-Identifier: MIT
#include "undo/Sha256.h"

#include "NonRegularFiles.h"
#include "platform/FileHandle.h"
#include "platform/InOutError.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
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

platform::FileHandle openFolder(const std::filesystem::path& folder)
{
    return platform::FileHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The manifests of earlier records must keep matching: the digest is plain SHA-256 in lower
// case hex, whatever library computes it.
TEST_P(KnownDigests, KnownDigestsOfFiles)
{
    const KnownDigest& c = GetParam();
    testsupport::TempFolder folder;
    folder.write("file", c.content);
    std::string buffer;
    const auto digest = undo::sha256OfFile(openFolder(folder.path()).get(), "file", "file", buffer);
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
    std::string buffer;
    EXPECT_FALSE(undo::sha256OfFile(openFolder(folder.path()).get(), "missing", "missing", buffer));
}

struct PutInPlace
{
    const char* name;
    std::function<bool(const std::filesystem::path&)> make;
    const char* reason;
};

void PrintTo(const PutInPlace& c, std::ostream* out)
{
    *out << c.name;
}

const PutInPlace putInPlace[] = {
    {"ALinkToAReadableFile",
     [](const std::filesystem::path& file) {
         std::filesystem::create_symlink("target", file);
         return true;
     },
     "(a symbolic link)"},
    // No one writes to it: an ordinary open would wait for ever.
    {"ANamedPipe", testsupport::makeNamedPipe, "(a named pipe)"},
};

class PutInAFilesPlace : public testing::TestWithParam<PutInPlace>
{
};

// What is put in a file's place is refused by what it is, never followed nor waited on.
TEST_P(PutInAFilesPlace, IsRefusedWithoutWaiting)
{
    const PutInPlace& c = GetParam();
    testsupport::TempFolder folder;
    folder.write("target", "abc");
    ASSERT_TRUE(c.make(folder.path() / "file"));
    std::string buffer;
    try {
        (void)undo::sha256OfFile(openFolder(folder.path()).get(), "file", "shown/file", buffer);
        ADD_FAILURE() << "read";
    } catch (const platform::InOutError& error) {
        EXPECT_EQ(std::string(error.what()),
                  std::string("Cannot read file \"shown/file\": it is not a regular file ") +
                      c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Sha256, PutInAFilesPlace, testing::ValuesIn(putInPlace),
                         testing::PrintToStringParamName());

} // namespace
