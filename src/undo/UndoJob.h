// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Result.h"
#include "staging/GameFolderLock.h"
#include "undo/UndoFolder.h"
#include "undo/UndoRecord.h"
#include "undo/UndoRunner.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace staging {
class InstallProgress;
}

namespace platform {
class FileSystem;
}

namespace undo {

/// What an undo of a record and every newer one would do, worked out under the lock.
struct UndoPlan
{
    /// The records to undo, newest first; each has passed the check of its kept copies.
    std::vector<UndoRecord> Records;
    /// The files the undo puts back or removes, each counted once however many of the
    /// records wrote it.
    int FileCount = 0;
    /// Files changed since their installation: undone only when forced.
    std::vector<ChangedFile> Changed;
};

/// The files a record's run wrote: those it replaced and those it created.
int writtenFileCount(const UndoRecord& record);

/// Undoes a record and every newer one as one job: the lock on the game folder, the records
/// read and every kept copy of every record checked before the first file is touched, then
/// every file of all of them put back in one commit, all or nothing, and the records removed
/// newest first. The lock is taken by plan() and held until the job ends, so the plan stays
/// true while the user is asked.
class UndoJob final
{
public:
    /// The file system is the job's own: its name cache and drive letters are not shared with
    /// another thread.
    UndoJob(platform::FileSystem& fileSystem, std::string gameFolder);

    /// Plans undoing record `from` and every newer one; from 0 plans the newest alone. Fails
    /// with GameFolderBusy while another run holds the game folder, when there is no such
    /// record, or when a record to undo is damaged; nothing is changed then.
    platform::Result<UndoPlan> plan(int from);

    /// Told of each record, newest first, once its files are put back.
    using Undone = UndoRunner::Undone;

    /// Undoes what plan() planned; changed files are put back only when forced, otherwise they
    /// fail the run before anything changes. A failure before the commit leaves the game as it
    /// was; one after it says which records were undone and which stay. Progress is told on the
    /// calling thread.
    platform::Result<int> run(bool force, staging::InstallProgress* progress = nullptr,
                              const Undone& undone = {});

    /// Makes the hard links that put kept files back; tests put in one that fails, as across
    /// file systems.
    UndoCommit::LinkFile UndoLink;
    /// Renames the put back files over their targets; tests put in one that fails.
    UndoCommit::RenameFile UndoRename;

private:
    UndoFolder m_folder;
    std::optional<staging::GameFolderLock> m_lock;
    std::optional<UndoPlan> m_plan;
};

} // namespace undo
