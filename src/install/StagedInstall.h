#pragma once

#include "install/InstallPlan.h"

#include <functional>
#include <string>
#include <vector>

namespace install {

class CommitObserver;
class InstallProgress;

// The run's files written beside their targets under hidden temporary names, then swapped in.
// What is not committed is removed with the object; a failed commit puts every replaced file
// back first.
class StagedInstall final
{
public:
    /// Makes a hard link; answers 0 or the errno. Tests put in one that fails, as on FAT.
    using LinkFile = std::function<int(const char* existing, const char* link)>;

    explicit StagedInstall(const InstallPlan& plan, LinkFile link = {});
    ~StagedInstall();
    StagedInstall(const StagedInstall&) = delete;
    StagedInstall& operator=(const StagedInstall&) = delete;

    // Copies every planned file into its temporary and makes them all durable. Returns one
    // line per file that could not be staged; when any, nothing should be committed.
    std::vector<std::string> stage(InstallProgress* progress);
    // Renames the staged files over their targets in plan order; throws InOutError (after
    // restoring what was replaced) when one cannot be renamed.
    void commit(CommitObserver* observer);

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

    int stageOne(Slot& slot, InstallProgress* progress, std::uint64_t& done, std::uint64_t total);
    int flushAll();
    // Puts back what was replaced, then throws the error for file.
    [[noreturn]] void failCommit(const WrittenFile& file, int error);
    void rollBack();
    void discard();

    const InstallPlan& m_plan;
    LinkFile m_link;
    std::vector<Slot> m_slots;
};

} // namespace install
