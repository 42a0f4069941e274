// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FileHandle.h"
#include "platform/FileStamp.h"
#include "staging/PlannedCopy.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace staging {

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
    // restoring what was replaced) when one cannot be renamed. First, before any rename, it
    // throws with nothing changed when a target the plan looked at is not as it was then (its
    // device, inode, size, modification time, and its change time as it stood when staging
    // began, after the run's own links to it were made): another program changed it.
    void commit(CommitObserver* observer);

    /// After a commit that threw: every file that could not be written or put back, with its
    /// reason; putBack() tells whether every replaced file holds its old content again.
    const std::vector<std::string>& commitProblems() const { return m_commitProblems; }
    bool putBack() const { return m_putBack; }
    /// After a commit that went through: 0, or the errno of a folder whose new names could not
    /// be made durable (the files are in place, but a crash could still lose them).
    int flushError() const { return m_flushError; }
    /// After a commit that went through: each new file as its rename left it (its content final
    /// since the flush, its change time the rename's), and the moment the renames began on the
    /// clock that stamps files, which lies past every one of those modification times where the
    /// file system stamps in fractions of a second. A file found later with one of these
    /// stamps, its modification before that moment, holds what the run put there: another
    /// program's write since shows in its modification or change time.
    std::vector<platform::FileStamp> installedFiles() const;
    timespec commitStarted() const { return m_commitStarted; }
    /// After a commit that threw without putting every file back: removes the game folder's
    /// second names of the old contents, for a caller whose undo record holds them.
    void dropKeptFiles();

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
        // Why the source was not opened, when it is no regular file.
        std::string SourceReason;
        // The target's folder among m_folders, opened once: every name of the slot is made,
        // renamed and removed in it, never through a path that could lead elsewhere by then.
        std::size_t Folder = 0;
        // The target's change time once the run's own links to it were made.
        std::optional<timespec> Changed;
        // The new file just before its rename.
        std::optional<platform::FileStamp> Installed;
    };

    // The opened folder of a slot; -1 (errno set) when it cannot be opened.
    int folderOf(const Slot& slot);
    static std::string nameOf(const std::string& path);
    // The first target that another program changed since the plan looked at it, if any.
    std::optional<std::string> changedTarget() const;
    // How each new file stands before the renames, and the moment they begin, a tick after
    // the last of them was written.
    void noteInstalledFiles();
    int stageOne(Slot& slot, InstallProgress* progress, std::uint64_t& done, std::uint64_t total,
                 WritebackStarter* writeback);
    int flushAll(const std::vector<std::filesystem::path>& alsoDurable);
    // Puts back what was replaced, then throws the error for file.
    [[noreturn]] void failCommit(const WrittenFile& file, int error);
    // Answers one line per file that could not be put back.
    std::vector<std::string> rollBack();
    void discard();

    const InstallPlan& m_plan;
    std::vector<std::string> m_folderPaths;
    std::vector<platform::FileHandle> m_folders;
    LinkFile m_link;
    RenameFile m_restore;
    std::vector<Slot> m_slots;
    std::vector<std::string> m_commitProblems;
    bool m_putBack = true;
    int m_flushError = 0;
    timespec m_commitStarted = {};
};

} // namespace staging
