// SPDX-License-Identifier: MIT
#pragma once

#include "undo/UndoRecord.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class FileSystem;
}

namespace undo {

/// The folder in which a game folder keeps its undo records, "carchanger\undo\", one numbered
/// sub-folder per committed run.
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

    /// The numbers of the records that hold a manifest, lowest first. A folder without one is
    /// a record whose run ended before it changed anything.
    std::vector<int> numbers() const;
    /// The numbers of every record folder there is, complete or not, lowest first.
    std::vector<int> folderNumbers() const;
    /// The number after every record folder there is, complete or not. Throws InOutError when
    /// that number would not fit a record's number (2^31 - 1 at most).
    int nextNumber() const;
    /// Throws InOutError when the manifest cannot be read or is damaged.
    UndoRecord read(int number) const;
    /// Removes the record's folder, at once: a removal that is killed leaves no record behind.
    void remove(int number) const;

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
    /// Leaves alone what it cannot lock or remove.
    void removeAbandonedRecords() const;
    /// Removes those of these folders (relative to the game folder) that are empty, deepest
    /// first; something else may have put files into the others.
    void removeEmptyFolders(std::vector<std::string> relative) const;

private:
    platform::FileSystem& m_fs;
    std::string m_gameFolder;
    std::function<void(int)> m_afterMaking;
};

} // namespace undo
