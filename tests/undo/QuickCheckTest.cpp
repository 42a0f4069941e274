// SPDX-License-Identifier: MIT
// The undo's quick check: a file whose device, inode, size, modification and change time are
// as the record noted them right after the commit is taken as unchanged without reading it.
#include "TableRows.h"
#include "UndoFixture.h"

#include "platform/ChangeTimes.h"
#include "platform/FileHandle.h"
#include "undo/UndoFolder.h"
#include "undo/UndoNote.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

struct stat statOf(const fs::path& file)
{
    struct stat entry = {};
    EXPECT_EQ(::lstat(file.c_str(), &entry), 0) << file;
    return entry;
}

// Writes other bytes over a file in place, at the same size, and puts its times back as
// `touch -r` does: only its change time shows the write.
void changeInPlace(const fs::path& file)
{
    const struct stat before = statOf(file);
    const platform::FileHandle out(::open(file.c_str(), O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(out) << file;
    const std::string bytes(static_cast<std::size_t>(before.st_size), '#');
    ASSERT_EQ(::pwrite(out.get(), bytes.data(), bytes.size(), 0),
              static_cast<ssize_t>(bytes.size()));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::futimens(out.get(), times), 0);
}

class QuickCheck : public UndoFixture
{
protected:
    fs::path gameDir() const { return m_root.path() / "game"; }
    fs::path recordDir() const { return gameDir() / "carchanger/undo/1"; }

    undo::UndoRecord record() const
    {
        return undo::UndoFolder(const_cast<platform::FileSystem&>(m_fs), m_input.GameFolder)
            .read(1);
    }

    std::size_t entryOf(const std::string& path) const
    {
        const undo::UndoRecord read = record();
        for (std::size_t i = 0; i < read.Files.size(); ++i) {
            if (read.Files[i].Path == path)
                return i;
        }
        ADD_FAILURE() << "no entry " << path;
        return 0;
    }

    std::optional<undo::UndoNote> note() const
    {
        const platform::FileHandle folder(::open(recordDir().c_str(), O_RDONLY | O_DIRECTORY));
        return undo::readNote(folder.get());
    }
};

struct InPlaceChange
{
    const char* name;
    bool kept;
    const char* expected;

    friend void PrintTo(const InPlaceChange& c, std::ostream* out)
    {
        *out << testsupport::caseName(c.name);
    }
};

class QuickCheckFiles : public QuickCheck, public ::testing::WithParamInterface<InPlaceChange>
{
};

struct SpoiltNote
{
    const char* name;
    std::function<void(const fs::path&)> spoil;

    friend void PrintTo(const SpoiltNote& c, std::ostream* out)
    {
        *out << testsupport::caseName(c.name);
    }
};

class QuickCheckNotes : public QuickCheck, public ::testing::WithParamInterface<SpoiltNote>
{
};

} // namespace

// Changed in place at the same size, the modification time put back: the quick check must not
// pass either file, so the undo reports them as it does after any other change.
TEST_P(QuickCheckFiles, AFileChangedInPlaceWithItsTimesPutBackIsNotPassed)
{
    const InPlaceChange& c = GetParam();
    const std::string model = "models/" + m_input.Cars.front().PrimaryModel;
    const std::string entry = "models\\" + m_input.Cars.front().PrimaryModel;
    writeStockGame();
    installRecorded("Flash GT");
    const std::size_t i = entryOf(entry);
    const fs::path file = c.kept ? recordDir() / undo::UndoRecord::keptName(i) : gameDir() / model;
    const struct stat before = statOf(file);
    changeInPlace(file);
    const struct stat after = statOf(file);

    // On a file system the quick check trusts, the file is noted, and nothing but the change
    // time tells the write.
    if (platform::trustsChangeTimes(gameDir().c_str())) {
        const auto noted = note();
        ASSERT_TRUE(noted);
        const auto& files = c.kept ? noted->Kept : noted->Written;
        ASSERT_TRUE(files.contains(i));
        EXPECT_TRUE(files.at(i).matches(before));
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_FALSE(files.at(i).matches(after));
    }

    const auto changed = gameFiles();
    EXPECT_EQ(command({"--undo"}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr(c.expected));
    EXPECT_EQ(gameFiles(), changed);
}

INSTANTIATE_TEST_SUITE_P(
    , QuickCheckFiles,
    ::testing::ValuesIn(std::vector<InPlaceChange>{
        {"a kept copy, which makes the record damaged", true, "does not hold the content it kept"},
        {"a game file the installation wrote, which is changed", false, "(installation 1)"},
    }),
    ::testing::PrintToStringParamName());

// Another program that writes into a file right after the commit put it in place, before the
// run notes how its files stand, must not have its write taken for the run's: the note leaves
// that file out (and only that one), and the undo reads it and reports it as changed.
TEST_F(QuickCheck, AWriteRightAfterTheCommitIsNotNotedAsTheRunsFile)
{
    struct Meanwhile final : staging::CommitObserver
    {
        fs::path File;
        void beforeCommit(const std::vector<staging::StagedFile>&) override {}
        void afterCommit() override
        {
            const platform::FileHandle out(::open(File.c_str(), O_WRONLY | O_CLOEXEC));
            ASSERT_TRUE(out) << File;
            const std::string bytes(static_cast<std::size_t>(fs::file_size(File)), '#');
            ASSERT_EQ(::pwrite(out.get(), bytes.data(), bytes.size(), 0),
                      static_cast<ssize_t>(bytes.size()));
        }
    } other;
    const std::string model = "models/" + m_input.Cars.front().PrimaryModel;
    other.File = gameDir() / model;
    writeStockGame();
    installRecorded("Flash GT", {}, &other);

    if (platform::trustsChangeTimes(gameDir().c_str())) {
        const auto noted = note();
        ASSERT_TRUE(noted);
        EXPECT_FALSE(
            noted->Written.contains(entryOf("models\\" + m_input.Cars.front().PrimaryModel)));
        EXPECT_TRUE(noted->Written.contains(entryOf("maps\\body.bmp")));
    }
    const auto changed = gameFiles();
    EXPECT_EQ(command({"--undo"}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr(model + " (installation 1)"));
    EXPECT_EQ(gameFiles(), changed);
}

// A re-installation takes the checksum of a file it replaces from the note of the run that
// wrote it, where the file is still as noted; one changed in place with its times put back is
// read, so that undoing both runs still finds the change.
TEST_F(QuickCheck, AReinstallationReadsAFileChangedSinceTheNoteOfTheRunThatWroteIt)
{
    writeStockGame();
    installRecorded("Flash GT");
    changeInPlace(gameDir() / "maps/body.bmp");
    installRecorded("Comet");
    const auto changed = gameFiles();
    EXPECT_EQ(command({"--undo", "1"}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("maps/body.bmp (installation 1)"));
    EXPECT_EQ(gameFiles(), changed);
}

// Without a note, or with one a crash tore, every file is read: the undo works and finds the
// same changes as with the note.
TEST_P(QuickCheckNotes, ARecordWithoutAWholeNoteIsCheckedByReading)
{
    const SpoiltNote& c = GetParam();
    writeStockGame();
    const auto stock = gameFiles();
    installRecorded("Flash GT");
    c.spoil(recordDir());
    ASSERT_EQ(command({"--undo"}), 0) << m_err.str();
    EXPECT_EQ(gameFiles(), stock);

    installRecorded("Flash GT");
    c.spoil(recordDir());
    changeInPlace(gameDir() / "maps/body.bmp");
    const auto changed = gameFiles();
    EXPECT_EQ(command({"--undo"}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("maps/body.bmp (installation 1)"));
    EXPECT_EQ(gameFiles(), changed);
    EXPECT_EQ(command({"--undo", "--force"}), 0) << m_err.str();
    EXPECT_EQ(gameFiles(), stock);
}

INSTANTIATE_TEST_SUITE_P(, QuickCheckNotes,
                         ::testing::ValuesIn(std::vector<SpoiltNote>{
                             {"with its note", [](const fs::path&) {}},
                             // As a kill between commit and note and every older record leave it.
                             {"without it",
                              [](const fs::path& record) { fs::remove(record / undo::NoteName); }},
                             {"with a note cut short",
                              [](const fs::path& record) {
                                  const fs::path note = record / undo::NoteName;
                                  fs::resize_file(note, fs::file_size(note) / 2);
                              }},
                         }),
                         ::testing::PrintToStringParamName());
