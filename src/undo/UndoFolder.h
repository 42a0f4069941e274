// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FileHandle.h"
#include "platform/GameTree.h"
#include "undo/UndoRecord.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class FileSystem;
}

namespace undo {

/// The folder of the undo records, relative to the game folder.
inline constexpr std::string_view RecordsFolder = "carchanger\\undo\\";

/// The name of the file a run puts first into a record folder it makes, and takes away once
/// the manifest is on disk: the clean-up of abandoned records removes only folders that hold
/// it (or nothing at all). Not of the form of a work file, which a later run would clear.
inline constexpr std::string_view RecordMarker = ".carinstaller.record";

/// The folder in which a game folder keeps its undo records, "carchanger\undo\", one numbered
/// sub-folder per committed run. The records are the program's own: "carchanger", its "undo"
/// and each record folder are reached from the opened game folder without following a link,
/// and a link in their place is refused, never followed nor removed.
class UndoFolder final
{
public:
    UndoFolder(platform::FileSystem& fileSystem, std::string gameFolder);

    platform::FileSystem& fileSystem() const { return m_fs; }
    const std::string& gameFolder() const { return m_gameFolder; }

    /// A path inside the game folder, as a wizard path.
    std::string gamePath(std::string_view relative) const;
    /// The host file a wizard path names; throws InOutError when its drive is not mapped.
    std::filesystem::path host(std::string_view wizardPath) const;
    /// The record's folder (empty name) or a file in it, as a wizard path.
    std::string recordPath(int number, std::string_view name = {}) const;

    /// The game folder opened once, its real path taken at the first use (under the lock of
    /// the run that uses it). Throws InOutError when it cannot be opened.
    const platform::GameTree& tree() const;
    /// A path relative to the game folder with the names the host folders hold (found as
    /// resolve() finds them), '/' between them. Throws InOutError.
    std::string hostRelative(std::string_view relative) const;

    /// Opens "carchanger\undo" as a real folder inside the game folder; an empty handle when
    /// it does not exist and create is false. Throws InOutError naming the entry when
    /// "carchanger" or its "undo" is a link or no folder, and when it cannot be made.
    platform::FileHandle openRecords(bool create = false) const;
    /// Opens a record's folder; throws InOutError, "Undo record N is damaged: ...", when it is
    /// reached through a link or is no folder.
    platform::FileHandle openRecord(int number) const;

    /// The numbers of the records that hold a manifest, lowest first, and of those whose
    /// folder is a link (they read as damaged). A folder without a manifest is a record whose
    /// run ended before it changed anything. None where the records folder is not a real one.
    std::vector<int> numbers() const;
    /// The numbers of every entry with a record's name there is, complete or not, lowest first.
    std::vector<int> folderNumbers() const;
    /// The number after every record folder there is, complete or not. Throws InOutError when
    /// that number would not fit a record's number (2^31 - 1 at most).
    int nextNumber() const;
    /// Throws InOutError when the manifest cannot be read or is damaged; a record folder or a
    /// manifest reached through a link, or a manifest that is no regular file, is damaged.
    UndoRecord read(int number) const;
    /// Removes the record's folder, at once: a removal that is killed leaves no record behind.
    /// Throws InOutError with the folder and the reason.
    void remove(int number) const;
    /// The same; answers 0 or the errno.
    int tryRemove(int number) const;

    /// Makes the next free record folder and holds it for this process: a folder without a
    /// manifest is a record being written as long as its maker lives. Answers the number and
    /// the descriptor that holds it (close it once the manifest is written, or the record
    /// removed). Throws InOutError.
    std::pair<int, int> makeRecord() const;
    /// Runs between making a record folder and taking its lock, with the record's number:
    /// tests put another run's steps there.
    void setStepAfterMaking(std::function<void(int)> step) { m_afterMaking = std::move(step); }
    /// Removes the record folders without a manifest whose maker has ended: a run killed
    /// while it wrote its record leaves one, whose kept files would hold disk space for ever.
    /// Only an empty folder or one that holds the RecordMarker is the program's own; leaves
    /// alone every other folder, and what it cannot lock or remove.
    void removeAbandonedRecords() const;
    /// Removes those of these folders (relative to the game folder) that are empty, deepest
    /// first; something else may have put files into the others. A folder reached through a
    /// link, or a link in a folder's place, is left.
    void removeEmptyFolders(std::vector<std::string> relative) const;

private:
    // The records folder, or none where it is missing or not a real folder of the game.
    platform::FileHandle recordsIfOwn() const;
    // Removes a record folder, found in the opened records folder, by moving it aside first.
    int removeRecordIn(int recordsFd, int number) const;

    platform::FileSystem& m_fs;
    std::string m_gameFolder;
    std::function<void(int)> m_afterMaking;
    mutable std::optional<platform::GameTree> m_tree;
};

} // namespace undo
