// SPDX-License-Identifier: MIT
#include "undo/UndoJob.h"

#include "platform/FileSystem.h"
#include "platform/InOutError.h"

#include <algorithm>
#include <set>

namespace undo {

int writtenFileCount(const UndoRecord& record)
{
    // A texture list that the bookkeeping did not write (a make header) is neither.
    return static_cast<int>(
        std::count_if(record.Files.begin(), record.Files.end(), [](const UndoEntry& file) {
            return file.Old != NoFile || file.New != NoFile;
        }));
}

UndoJob::UndoJob(platform::FileSystem& fileSystem, std::string gameFolder)
    : m_folder(fileSystem, std::move(gameFolder))
{
}

platform::Result<UndoPlan> UndoJob::plan(int from)
{
    m_plan.reset();
    const std::string& game = m_folder.gameFolder();
    try {
        // Held to the end of the job: an installation or another undo of this game folder
        // must not change it, nor its records, while this one reads, asks and puts back.
        if (!m_lock && m_folder.fileSystem().folderExists(game)) {
            auto taken = install::GameFolderLock::take(m_folder.host(game));
            if (!taken)
                return taken.failure();
            m_lock.emplace(std::move(taken.value()));
        }
        const std::vector<int> numbers = m_folder.numbers();
        if (numbers.empty())
            return platform::Failure{"There is no installation to undo in " + game, {}};
        if (from == 0)
            from = numbers.back();
        if (std::find(numbers.begin(), numbers.end(), from) == numbers.end())
            return platform::Failure{
                "There is no installation " + std::to_string(from) + " in " + game, {}};

        UndoPlan plan;
        for (auto number = numbers.rbegin(); number != numbers.rend() && *number >= from; ++number)
            plan.Records.push_back(m_folder.read(*number));
        // Every record is checked before the first is touched: a damaged older one must not
        // stop the undo half-way, after the newer ones were undone.
        const UndoRunner runner(m_folder);
        for (const UndoRecord& record : plan.Records)
            runner.checkKeptFiles(record);
        plan.Changed = runner.changedFiles(plan.Records);

        std::set<std::string> files;
        for (const UndoRecord& record : plan.Records) {
            for (const UndoEntry& file : record.Files) {
                if (file.Old != NoFile || file.New != NoFile)
                    files.insert(file.Path);
            }
        }
        plan.FileCount = static_cast<int>(files.size());
        m_plan = plan;
        return plan;
    } catch (const platform::InOutError& error) {
        return platform::Failure{error.what(), {}};
    }
}

platform::Result<int> UndoJob::run(bool force, install::InstallProgress* progress,
                                   const Undone& undone)
{
    if (!m_plan)
        return platform::Failure{"Nothing was undone: the undo was not planned", {}};
    const UndoRunner runner(m_folder);
    int count = 0;
    for (const UndoRecord& record : m_plan->Records) {
        try {
            const UndoOutcome outcome = runner.undo(record, force, progress);
            ++count;
            if (undone)
                undone(record, outcome);
        } catch (const platform::InOutError& error) {
            m_plan.reset();
            return platform::Failure{error.what(), {}};
        }
    }
    m_plan.reset();
    return count;
}

} // namespace undo
