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

namespace {

// "installation 3", "installations 3 and 2", "installations 4, 3 and 2".
std::string installations(const std::vector<int>& numbers)
{
    std::string text = numbers.size() == 1 ? "installation " : "installations ";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            text += i + 1 == numbers.size() ? " and " : ", ";
        text += std::to_string(numbers[i]);
    }
    return text;
}

std::string capitalised(std::string text)
{
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

} // namespace

platform::Result<int> UndoJob::run(bool force, staging::InstallProgress* progress,
                                   const Undone& undone)
{
    if (!m_plan)
        return platform::Failure{"Nothing was undone: the undo was not planned", {}};
    const UndoRunner runner(m_folder, UndoLink, UndoRename);
    // A plan is run once, however the run ends.
    const std::vector<UndoRecord> records = std::move(m_plan->Records);
    m_plan.reset();
    std::vector<int> done;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const UndoRecord& record = records[i];
        std::string text;
        bool nothingChanged = false;
        try {
            const UndoOutcome outcome = runner.undo(record, force, progress);
            done.push_back(record.Number);
            if (undone)
                undone(record, outcome);
            continue;
        } catch (const UndoFailure& failure) {
            if (failure.left() == UndoFailure::Left::FilesPutBack && undone)
                undone(record, failure.outcome());
            text = failure.what();
            nothingChanged = failure.left() == UndoFailure::Left::NothingChanged;
        } catch (const platform::InOutError& error) {
            text = error.what();
            nothingChanged = true;
        }
        // Which records were undone and which not, in so many words: the undo stops at the
        // first that fails, newest first.
        std::vector<int> left;
        for (std::size_t j = i + 1; j < records.size(); ++j)
            left.push_back(records[j].Number);
        if (done.empty() && nothingChanged) {
            // The first record changed nothing: the game is as it was before the undo.
            const auto details = text.find('\n');
            return platform::Failure{
                std::string(platform::NothingUndone) +
                    (details == std::string::npos ? std::string() : text.substr(details)),
                {}};
        }
        if (!done.empty())
            text = capitalised(installations(done)) + (done.size() == 1 ? " was" : " were") +
                   " undone.\n" + text;
        if (!left.empty())
            text += "\n" + capitalised(installations(left)) +
                    (left.size() == 1 ? " was" : " were") + " not undone.";
        return platform::Failure{text, {}};
    }
    return static_cast<int>(done.size());
}

} // namespace undo
