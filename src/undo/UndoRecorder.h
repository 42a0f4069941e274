#pragma once

#include "install/CommitObserver.h"
#include "undo/UndoFolder.h"
#include "undo/UndoRecord.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class FileSystem;
}

namespace undo {

/// Writes the undo record of one installation into the game folder: made when the run is about
/// to commit, completed around the bookkeeping. Create it before the installation run, so that
/// it sees which folders the run makes.
///
/// The previous content of every file the run replaces is kept without a copy, as a second
/// name of the old file in the record (a hard link), or as a copy where the file system has no
/// hard links. The record is on disk before the first game file changes.
class UndoRecorder final : public install::CommitObserver
{
public:
    /// Makes a hard link; answers 0 or the errno. Tests put in one that fails.
    using LinkFile = std::function<int(const char* existing, const char* link)>;

    /// modCarName as the car name caption shows it ("(no name)" when empty); replacedCars as
    /// the history lists them.
    UndoRecorder(platform::FileSystem& fileSystem, std::string gameFolder, std::string modCarName,
                 std::vector<std::string> replacedCars, LinkFile link = {});
    ~UndoRecorder() override;
    UndoRecorder(const UndoRecorder&) = delete;
    UndoRecorder& operator=(const UndoRecorder&) = delete;

    /// Makes the record: keeps every file that is about to be replaced, notes the checksums of
    /// old and new content, writes the manifest and flushes it all. Throws InOutError, which
    /// ends the installation with nothing changed.
    void beforeCommit(const std::vector<install::StagedFile>& files) override;

    /// Keeps the car list file and the texture lists of these catalogue indexes before the
    /// bookkeeping replaces them. Does nothing when no record was made. Throws InOutError.
    void beforeBookkeeping(const std::vector<int>& carIndexes);
    /// Notes what the bookkeeping wrote. Throws InOutError.
    void afterBookkeeping();

    /// The installation did not commit: the record goes, and so do the folders that the run
    /// and the record made, when empty.
    void abandon();

    /// The record's number, 0 before it is made.
    int number() const { return m_record.Number; }

private:
    std::string relativePath(const std::string& target) const;
    // The previous content of a game file into the record as entry i; its checksum, or NoFile
    // when the file has gone meanwhile.
    std::string keep(const std::string& target, std::size_t i);
    void makeRecordFolder();
    void save();
    void releaseHold();

    UndoFolder m_folder;
    LinkFile m_link;
    UndoRecord m_record;
    // Holds the record folder while it has no manifest, so that no other run removes it.
    int m_hold = -1;
};

} // namespace undo
