// SPDX-License-Identifier: MIT
#include "undo/UndoJob.h"

#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "platform/JobTexts.h"
#include "staging/Leftovers.h"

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
            auto taken = staging::GameFolderLock::take(m_folder.host(game));
            if (!taken)
                return taken.failure();
            m_lock.emplace(std::move(taken.value()));
        }
        // What a killed installation or undo left goes first, under the lock, as an
        // installation clears it; then a link in the place of the records' folders is refused
        // by name, not taken for "no records".
        if (m_lock) {
            staging::removeLeftovers(m_folder.tree());
            (void)m_folder.openRecords();
        }
        const std::vector<int> numbers = m_folder.numbers();
        if (numbers.empty())
            return platform::Failure{std::string(platform::NoInstallationToUndo) + game, {}};
        if (from == 0)
            from = numbers.back();
        if (std::find(numbers.begin(), numbers.end(), from) == numbers.end())
            return platform::Failure{
                "There is no installation " + std::to_string(from) + " in " + game, {}};

        UndoPlan plan;
        for (auto number = numbers.rbegin(); number != numbers.rend() && *number >= from; ++number)
            plan.Records.push_back(m_folder.read(*number));
        // Every record is checked before any file is touched: a damaged one stops the undo
        // while the game is as it was.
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

platform::Result<int> UndoJob::run(bool force, staging::InstallProgress* progress,
                                   const Undone& undone)
{
    if (!m_plan)
        return platform::Failure{"Nothing was undone: the undo was not planned", {}};
    const UndoRunner runner(m_folder, UndoLink, UndoRename);
    // A plan is run once, however the run ends.
    const std::vector<UndoRecord> records = std::move(m_plan->Records);
    m_plan.reset();
    try {
        return runner.undo(records, force, progress, undone);
    } catch (const UndoFailure& failure) {
        return platform::Failure{failure.what(), {}};
    }
}

} // namespace undo
