// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FileHandle.h"
#include "platform/FileStamp.h"
#include "platform/Result.h"
#include "staging/PlannedCopy.h"
#include "undo/BackgroundChecksums.h"
#include "undo/UndoFolder.h"
#include "undo/UndoNote.h"
#include "undo/UndoRecord.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class FileSystem;
}

namespace undo {

/// Writes the undo record of one installation into the game folder. Create it before the run
/// makes any folder, so that it sees which folders the run makes; open() the record while the
/// run is planned, write() it once every new file is staged, and let the run's one flush make
/// it durable before the first game file is replaced.
///
/// The previous content of every file the run replaces is kept without a copy, as a second
/// name of the old file in the record (a hard link), or as a copy where the file system has no
/// hard links.
class UndoRecorder final
{
public:
    /// Makes a hard link; answers 0 or the errno. Tests put in one that fails.
    using LinkFile = std::function<int(const char* existing, const char* link)>;

    /// modCarName as the car name caption shows it ("(no name)" when empty); replacedCars as
    /// the history lists them.
    UndoRecorder(platform::FileSystem& fileSystem, std::string gameFolder, std::string modCarName,
                 std::vector<std::string> replacedCars, LinkFile link = {});
    ~UndoRecorder();
    UndoRecorder(const UndoRecorder&) = delete;
    UndoRecorder& operator=(const UndoRecorder&) = delete;

    /// Makes the record's folder under the next free number and holds it, after clearing what
    /// killed runs left of their records. Nothing of the game has changed when it fails.
    platform::Result<void> open();

    /// Keeps the previous content of every file the run is about to write, and starts working
    /// out the checksums of old and new content on threads of their own.
    platform::Result<void> keep(const std::vector<staging::PlannedCopy>& copies);

    /// Waits for the checksums and writes the complete manifest, not yet flushed (see
    /// filesToFlush).
    platform::Result<void> write();

    /// What must be on disk before the first game file is replaced: the manifest and the kept
    /// files, with the names the record's folders hold.
    std::vector<std::filesystem::path> filesToFlush() const;

    /// The manifest is on disk: the record no longer needs holding.
    void durable();

    /// Right after the commit: notes how the kept copies and the files the run wrote stand now,
    /// so that an undo can tell them unchanged without reading them. Best effort: without the
    /// note an undo reads every file. A file the run wrote is noted only when it is still the
    /// very file as the commit put it in place (one of installed, every value the same), last
    /// written before commitStarted.
    void noteCommitted(const std::vector<platform::FileStamp>& installed,
                       const std::timespec& commitStarted) noexcept;

    /// The installation did not commit: the record goes, and so do the folders that the run
    /// and the record made, when empty.
    void abandon();

    /// The record's number, 0 before it is made.
    int number() const { return m_record.Number; }

private:
    std::string relativePath(const std::string& target) const;
    // Notes the device and inode of the folder an entry is written into, once per folder.
    void noteFolder(const std::string& entryPath, const std::filesystem::path& hostFolder);
    // The previous content of a game file into the record as entry i; its host path, or
    // nothing when the file has gone meanwhile.
    std::optional<std::filesystem::path> keepOne(const std::string& target, std::size_t i);
    void releaseHold();
    // Adds the checksum of a package file, read in its real folder under its real name.
    std::size_t addSource(const std::filesystem::path& source);
    // The content of files that the newest records wrote and noted, by device and inode: a
    // file still as noted needs no reading for its checksum.
    void learnNotedFiles();

    UndoFolder m_folder;
    LinkFile m_link;
    UndoRecord m_record;
    std::vector<std::filesystem::path> m_written;
    std::vector<std::filesystem::path> m_folders;
    // Per entry: where its old and its new checksum come from among the background ones.
    static constexpr std::size_t Known = static_cast<std::size_t>(-1);
    std::vector<std::pair<std::size_t, std::size_t>> m_sumOf;
    // The folders the checksums read in: the record's, and those of the package's files.
    // Declared before the checksums, so that they close only once the reading threads end.
    platform::FileHandle m_recordFolder;
    std::map<std::filesystem::path, platform::FileHandle> m_sourceFolders;
    BackgroundChecksums m_checksums;
    struct KnownFile
    {
        NotedFile Noted;
        std::string Sum;
    };
    std::map<std::pair<dev_t, ino_t>, KnownFile> m_known;
    // Holds the record folder while it has no manifest, so that no other run removes it.
    int m_hold = -1;
};

} // namespace undo
