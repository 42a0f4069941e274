// SPDX-License-Identifier: MIT
#pragma once

#include "undo/UndoCommit.h"
#include "undo/UndoRecord.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace staging {
class InstallProgress;
}

namespace undo {

class UndoFolder;

/// A file of a record that holds neither the content its run found nor the one it left.
struct ChangedFile
{
    int Record = 0;
    std::string Path;
};

/// What an undo did to the files of one record.
struct UndoOutcome
{
    int Restored = 0;
    int Removed = 0;
    /// Files that held their previous content already (a run ended during its commit).
    int Unchanged = 0;
};

/// An undo that failed; its text says what became of the game's files and of every record.
class UndoFailure final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Puts a game folder back as it was before the runs of its undo records.
class UndoRunner final
{
public:
    explicit UndoRunner(const UndoFolder& folder, UndoCommit::LinkFile link = {},
                        UndoCommit::RenameFile rename = {});

    /// Throws InOutError, "Undo record N is damaged: ...", unless every copy of previous content
    /// that the record keeps is there as a plain file with the content its manifest notes, and
    /// the record's folder holds nothing else (work files of a killed write aside).
    void checkKeptFiles(const UndoRecord& record) const;

    /// The changed files of these records, newest first, each record judged by the files as
    /// the undo of the newer ones would leave them; a file that holds what the oldest record
    /// that names it wants is changed for none. Throws InOutError when a file cannot be read,
    /// and "Undo record N is damaged: ..." when a target's folder is not where its installation
    /// wrote (see undo).
    std::vector<ChangedFile> changedFiles(const std::vector<UndoRecord>& newestFirst) const;

    /// Told of each record, newest first, once its files are put back.
    using Undone = std::function<void(const UndoRecord&, const UndoOutcome&)>;

    /// Undoes these records, newest first, as one commit, all or nothing, as an installation
    /// commits: each file any of them wrote is put back as the oldest that names it found it,
    /// by a hard link to that record's kept copy (a copy across file systems) swapped in, or
    /// taken away where that run created it; a file that holds that content already is left.
    /// Each target's folder is reached from the game folder one name at a time, the player's
    /// links followed by hand; it must lie inside the game folder's real path, or be the very
    /// folder the record notes for it (a folder linked from another disk); otherwise the record
    /// is damaged. A record without notes follows links only where they stay inside.
    /// Changed files are put back too when forced, otherwise they make it fail before anything
    /// changes. One flush of each folder follows; then each record, newest first, goes with the
    /// folders its run made that are empty again. Progress, when given, is told of the staging
    /// on the calling thread. Answers how many records were undone; throws UndoFailure saying
    /// what the game's files and the records are left as.
    int undo(const std::vector<UndoRecord>& newestFirst, bool force,
             staging::InstallProgress* progress = nullptr, const Undone& undone = {}) const;

private:
    const UndoFolder& m_folder;
    UndoCommit::LinkFile m_link;
    UndoCommit::RenameFile m_rename;
};

} // namespace undo
