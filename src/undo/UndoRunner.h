// SPDX-License-Identifier: MIT
#pragma once

#include "undo/UndoCommit.h"
#include "undo/UndoRecord.h"

#include <filesystem>
#include <map>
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

/// What an undo of one record did.
struct UndoOutcome
{
    int Restored = 0;
    int Removed = 0;
    /// Files that held their previous content already (a run ended during its commit).
    int Unchanged = 0;
};

/// An undo of one record that failed, with what it left: its text says why, without saying
/// what became of other records.
class UndoFailure final : public std::runtime_error
{
public:
    enum class Left
    {
        /// Nothing of the record's files changed; the record is whole.
        NothingChanged,
        /// Some files could not be put back as they were; the record is kept.
        PartlyChanged,
        /// Every file was put back, but the record stayed (it could not be removed, or the
        /// folders could not be written to disk).
        FilesPutBack
    };
    UndoFailure(Left left, const std::string& text, UndoOutcome outcome = {})
        : std::runtime_error(text), m_left(left), m_outcome(outcome)
    {
    }
    Left left() const { return m_left; }
    const UndoOutcome& outcome() const { return m_outcome; }

private:
    Left m_left;
    UndoOutcome m_outcome;
};

/// Puts a game folder back as it was before the runs of its undo records, newest first.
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
    /// the undo of the newer ones would leave them. Throws InOutError when a file cannot be
    /// read, and "Undo record N is damaged: ..." when a target's folder is not where its
    /// installation wrote (see undo).
    std::vector<ChangedFile> changedFiles(const std::vector<UndoRecord>& newestFirst) const;

    /// Undoes one record, all or nothing, as an installation commits: every previous content
    /// is put beside its file by a hard link to the kept copy (a copy across file systems),
    /// then swapped in, and files the run created are taken away in the same commit. Each
    /// target's folder is reached from the game folder one name at a time, the player's links
    /// followed by hand; it must lie inside the game folder's real path, or be the very folder
    /// the record notes for it (a folder linked from another disk); otherwise the record is
    /// damaged. A record without notes follows links only where they stay inside.
    /// Changed files are put back too when forced, otherwise they make it fail before anything
    /// changes. Removes the record and the folders its run made that are empty again. Progress,
    /// when given, is told of the staging on the calling thread. Throws UndoFailure, and
    /// InOutError before anything changes.
    UndoOutcome undo(const UndoRecord& record, bool force,
                     staging::InstallProgress* progress = nullptr) const;

private:
    enum class Step
    {
        Nothing,
        Restore,
        Remove,
        Changed
    };
    static Step stepFor(const UndoEntry& entry, const std::string& current);

    const UndoFolder& m_folder;
    UndoCommit::LinkFile m_link;
    UndoCommit::RenameFile m_rename;
};

} // namespace undo
