// SPDX-License-Identifier: MIT
#pragma once

#include "install/InstallPlan.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace install {

class CommitObserver;
class InstallProgress;
class WritebackStarter;

// The run's files written beside their targets under hidden temporary names, then swapped in.
// What is not committed is removed with the object; a failed commit puts every replaced file
// back first.
class StagedInstall final
{
public:
    /// Makes a hard link; answers 0 or the errno. Tests put in one that fails, as on FAT.
    using LinkFile = std::function<int(const char* existing, const char* link)>;
    /// Renames a kept old file back over its target when a commit is rolled back; answers 0
    /// or the errno. Tests put in one that fails.
    using RenameFile = std::function<int(const char* from, const char* to)>;

    explicit StagedInstall(const InstallPlan& plan, LinkFile link = {}, RenameFile restore = {});
    ~StagedInstall();
    StagedInstall(const StagedInstall&) = delete;
    StagedInstall& operator=(const StagedInstall&) = delete;

    // Copies every planned file into its temporary and, unless told not to, makes them all
    // durable. Returns one line per file that could not be staged; when any, nothing should be
    // committed.
    std::vector<std::string> stage(InstallProgress* progress, bool makeDurable = true);
    // Makes the staged files durable, and with them these other files (with their folders'
    // entries), in one wait per file system where it can. Returns the problem, if any.
    std::vector<std::string> flush(const std::vector<std::filesystem::path>& alsoDurable = {});
    // Renames the staged files over their targets in plan order; throws InOutError (after
    // restoring what was replaced) when one cannot be renamed.
    void commit(CommitObserver* observer);

    /// After a commit that threw: every file that could not be written or put back, with its
    /// reason; putBack() tells whether every replaced file holds its old content again.
    const std::vector<std::string>& commitProblems() const { return m_commitProblems; }
    bool putBack() const { return m_putBack; }
    /// After a commit that went through: 0, or the errno of a folder whose new names could not
    /// be made durable (the files are in place, but a crash could still lose them).
    int flushError() const { return m_flushError; }
    /// After a commit that threw without putting every file back: removes the game folder's
    /// second names of the old contents, for a caller whose undo record holds them.
    void dropKeptFiles();
    /// The staged temporary of each planned copy, in plan order (empty for removals).
    std::vector<std::filesystem::path> stagedFiles() const;

private:
    struct Slot
    {
        const PlannedCopy* Copy = nullptr;
        std::string Temporary;
        std::string Kept;
        bool Committed = false;
        // The package file could not be opened or read (it vanished after the plan was made,
        // or its disk failed): the error is its, not the game file's.
        bool SourceFailed = false;
    };

    int stageOne(Slot& slot, InstallProgress* progress, std::uint64_t& done, std::uint64_t total,
                 WritebackStarter* writeback);
    int flushAll(const std::vector<std::filesystem::path>& alsoDurable);
    // Puts back what was replaced, then throws the error for file.
    [[noreturn]] void failCommit(const WrittenFile& file, int error);
    // Answers one line per file that could not be put back.
    std::vector<std::string> rollBack();
    void discard();

    const InstallPlan& m_plan;
    LinkFile m_link;
    RenameFile m_restore;
    std::vector<Slot> m_slots;
    std::vector<std::string> m_commitProblems;
    bool m_putBack = true;
    int m_flushError = 0;
};

} // namespace install
