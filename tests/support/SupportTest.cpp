// SPDX-License-Identifier: MIT
// The fixtures' own tools: a snapshot that misses an entry or a change would let every
// "nothing changed" check of the suite pass on its own.
#include "FolderTree.h"
#include "NonRegularFiles.h"
#include "ProgramRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(FolderTree, ShowsEveryEntryByItsKindWithoutFollowingLinks)
{
    testsupport::TempFolder root;
    root.write("game/maps/body.bmp", "BODY");
    root.makeFolder("game/empty");
    // Lies beside game, not in it: the photo could enter the snapshot only if the link to its
    // folder were followed.
    root.write("outside/photo.jpg", "photo");
    // The target is stored as written, relative to the link's own folder, so the snapshot must
    // show "maps/body.bmp" and not a full path.
    fs::create_symlink("maps/body.bmp", root.path() / "game/link.bmp");
    fs::create_directory_symlink(root.path() / "outside", root.path() / "game/linked");
    ASSERT_TRUE(testsupport::makeNamedPipe(root.path() / "game/pipe"));
    ASSERT_TRUE(testsupport::makeSocket(root.path() / "game/socket"));
    const auto game = root.path() / "game";

    // Compared as a whole map, so an entry too many fails the test as well as one missing or shown
    // wrongly.
    const testsupport::FolderTree all = {
        {"empty", "<folder>"},
        {"link.bmp", "-> maps/body.bmp"},
        {"linked", "-> " + (root.path() / "outside").string()},
        {"maps", "<folder>"},
        {"maps/body.bmp", "BODY"},
        {"pipe", "<named pipe>"},
        {"socket", "<socket>"},
    };
    EXPECT_EQ(testsupport::treeOf(game), all);
    EXPECT_EQ(testsupport::treeOf(game,
                                  [](const std::string& name, const fs::file_status& status) {
                                      // The folder maps is left out, yet its file is still offered
                                      // to the filter, so the name test has to reject
                                      // "maps/body.bmp" itself. "linked" stays, because the status
                                      // given is that of the link and not of the folder it leads
                                      // to.
                                      return !fs::is_directory(status) && !name.starts_with("maps");
                                  }),
              (testsupport::FolderTree{{"link.bmp", "-> maps/body.bmp"},
                                       {"linked", "-> " + (root.path() / "outside").string()},
                                       {"pipe", "<named pipe>"},
                                       {"socket", "<socket>"}}));
    EXPECT_TRUE(testsupport::treeOf(root.path() / "missing").empty());

    // A change of content, the same size, shows.
    root.write("game/maps/body.bmp", "B0DY");
    EXPECT_NE(testsupport::treeOf(game), all);
}

TEST(TempFolder, IsMadeUnderTheParentGivenAndRemovedWithWhatItHolds)
{
    testsupport::TempFolder parent;
    // Outlives the block below, so the path can still be checked once the destructor has run.
    fs::path made;
    {
        const testsupport::TempFolder folder("bench", parent.path());
        made = folder.path();
        EXPECT_EQ(made.parent_path(), parent.path());
        EXPECT_TRUE(made.filename().string().starts_with("carinstaller-bench-"));
        folder.write("deep/er/file.txt", "x");
        // A removal that followed this link would take the parent folder with it.
        fs::create_symlink(parent.path(), made / "back");
    }
    // symlink_status also notices a dangling link left at the path, which a plain exists() would
    // report as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(made)));
    // Only the folder went, not what a link in it led to.
    EXPECT_TRUE(fs::exists(parent.path()));

    // mkdtemp makes only the last folder of its path, so a missing parent is an error.
    EXPECT_THROW(testsupport::TempFolder("x", parent.path() / "missing"), std::runtime_error);
    parent.write("file", "x");
    // A regular file stands where a folder is needed. The filesystem_error that create_directories
    // can throw is itself a runtime_error, so the expectation covers it as well as writeFile's own
    // exception.
    EXPECT_THROW(testsupport::writeFile(parent.path() / "file/under", "x"), std::runtime_error);
}

TEST(ProgramRun, CollectsWhatTheProgramPrintedAndKillsItAtTheDeadline)
{
    testsupport::TempFolder scratch;
    // Status -1 stands for two rows, the killed program and the one that does not exist; only the
    // first has output. In the killed row exec puts sleep in the shell's place, so the kill
    // reaches the sleeper itself and no child process outlives the test.
    const struct
    {
        fs::path program;
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"/bin/sh", {"-c", "echo out; echo err >&2; exit 3"}, 3, "out\n", "err\n"},
        // Its environment is HOME and WINEPREFIX only; its standard input is empty.
        {"/usr/bin/env",
         {},
         0,
         "HOME=" + scratch.path().string() +
             "\nWINEPREFIX=" + (scratch.path() / "prefix").string() + "\n",
         ""},
        {"/bin/cat", {}, 0, "", ""},
        {"/bin/sh", {"-c", "echo started; exec sleep 60"}, -1, "started\n", ""},
        {scratch.path() / "none", {}, -1, "", ""},
    };
    for (const auto& c : cases) {
        // back() may not be called on an empty vector, hence the check for rows without arguments.
        SCOPED_TRACE(c.program.string() + (c.arguments.empty() ? "" : " " + c.arguments.back()));
        // The deadline of one second is meant for the sleeping row; the others end by themselves.
        // All rows share one scratch folder, which works because each run is finished before the
        // next starts.
        const auto run = testsupport::runProgram(scratch.path(), c.program, c.arguments,
                                                 std::chrono::seconds(1));
        EXPECT_EQ(run.Status, c.status);
        EXPECT_EQ(run.Out, c.out);
        EXPECT_EQ(run.Err, c.err);
    }
}

} // namespace
