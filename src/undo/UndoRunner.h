// SPDX-License-Identifier: MIT
#pragma once

#include "undo/UndoRecord.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace install {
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

/// Puts a game folder back as it was before the runs of its undo records, newest first.
class UndoRunner final
{
public:
    explicit UndoRunner(const UndoFolder& folder);

    /// Throws InOutError, "Undo record N is damaged: ...", unless every copy of previous content
    /// that the record keeps is there as a plain file with the content its manifest notes, and
    /// the record's folder holds nothing else (work files of a killed write aside).
    void checkKeptFiles(const UndoRecord& record) const;

    /// The changed files of these records, newest first, each record judged by the files as
    /// the undo of the newer ones would leave them. Throws InOutError when a file cannot be read.
    std::vector<ChangedFile> changedFiles(const std::vector<UndoRecord>& newestFirst) const;

    /// Undoes one record, all or nothing, as an installation commits: every previous content
    /// is staged beside its file and flushed, then swapped in, and files the run created are
    /// taken away in the same commit. Changed files are put back too when forced, otherwise
    /// they make it throw before anything changes. Removes the record and the folders its run
    /// made that are empty again. Progress, when given, is told of the staging on the calling
    /// thread. Throws InOutError.
    UndoOutcome undo(const UndoRecord& record, bool force,
                     install::InstallProgress* progress = nullptr) const;

private:
    enum class Step
    {
        Nothing,
        Restore,
        Remove,
        Changed
    };
    static Step stepFor(const UndoEntry& entry, const std::string& current);
    std::filesystem::path hostOf(const UndoEntry& entry) const;

    const UndoFolder& m_folder;
};

} // namespace undo
