#include "cli/UndoVerb.h"

#include "install/GameFolderLock.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "undo/UndoFolder.h"
#include "undo/UndoRunner.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace cli {

int UndoVerb::execute(const undo::UndoFolder& folder, int from, bool force) const
{
    using platform::cp1252ToUtf8;
    // Paths as the user knows them, also under a drive letter of this run.
    const auto shown = [&folder](const std::string& text) {
        return folder.fileSystem().shownText(text);
    };
    const std::string gameFolder = shown(folder.gameFolder());
    // Held to the end: an installation or another undo of this game folder must not change
    // it, nor its records, while this one reads and puts back.
    std::optional<install::GameFolderLock> lock;
    if (folder.fileSystem().folderExists(folder.gameFolder())) {
        auto taken = install::GameFolderLock::take(folder.host(folder.gameFolder()));
        if (!taken) {
            m_err << "carinstaller: " << shown(taken.failure().text()) << "\n";
            return 1;
        }
        lock.emplace(std::move(taken.value()));
    }
    const std::vector<int> numbers = folder.numbers();
    if (numbers.empty()) {
        m_err << "carinstaller: no installation to undo in " << gameFolder << "\n";
        return 1;
    }
    if (from == 0)
        from = numbers.back();
    if (std::find(numbers.begin(), numbers.end(), from) == numbers.end()) {
        m_err << "carinstaller: there is no installation " << from << " in " << gameFolder
              << "; --history lists them\n";
        return 1;
    }

    const undo::UndoRunner runner(folder);
    std::vector<undo::UndoRecord> records;
    try {
        for (auto number = numbers.rbegin(); number != numbers.rend() && *number >= from; ++number)
            records.push_back(folder.read(*number));
        // Every record is checked before the first is touched: a damaged older one must not
        // stop the undo half-way, after the newer ones were undone.
        for (const undo::UndoRecord& record : records)
            runner.checkKeptFiles(record);

        const auto changed = runner.changedFiles(records);
        if (!changed.empty()) {
            m_err << "carinstaller: these files were changed since their installation:\n";
            for (const undo::ChangedFile& file : changed)
                m_err << "  " << cp1252ToUtf8(file.Path) << " (installation " << file.Record
                      << ")\n";
            if (!force) {
                m_err << "Nothing was undone. Give --force to undo them too.\n";
                return 1;
            }
        }
    } catch (const platform::InOutError& error) {
        m_err << "carinstaller: " << shown(error.what()) << "\n";
        return 1;
    }

    for (const undo::UndoRecord& record : records) {
        try {
            const undo::UndoOutcome outcome = runner.undo(record, force);
            m_out << "Undid installation " << record.Number << " ("
                  << cp1252ToUtf8(record.ModCarName) << "): " << outcome.Restored
                  << (outcome.Restored == 1 ? " file" : " files") << " put back, "
                  << outcome.Removed << " removed";
            if (outcome.Unchanged > 0)
                m_out << ", " << outcome.Unchanged << " were as before already";
            m_out << "\n";
        } catch (const platform::InOutError& error) {
            m_err << "carinstaller: " << shown(error.what()) << "\n";
            if (record.Number != records.front().Number)
                m_err << "The newer installations listed above were undone.\n";
            return 1;
        }
    }
    return 0;
}

} // namespace cli
