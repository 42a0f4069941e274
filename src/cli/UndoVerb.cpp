// SPDX-License-Identifier: MIT
#include "cli/UndoVerb.h"

#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "undo/UndoFolder.h"
#include "undo/UndoJob.h"

#include <ostream>

namespace cli {

int UndoVerb::execute(const undo::UndoFolder& folder, int from, bool force) const
{
    using platform::cp1252ToUtf8;
    // Paths as the user knows them, also under a drive letter of this run.
    const auto shown = [&folder](const std::string& text) {
        return folder.fileSystem().shownText(text).str();
    };
    undo::UndoJob job(folder.fileSystem(), folder.gameFolder());
    const auto plan = job.plan(from);
    if (!plan) {
        m_err << "carinstaller: " << shown(plan.failure().text()) << "\n";
        return 1;
    }
    if (const auto& changed = plan.value().Changed; !changed.empty()) {
        m_err << "carinstaller: these files were changed since their installation:\n";
        for (const undo::ChangedFile& file : changed)
            m_err << "  " << cp1252ToUtf8(file.Path) << " (installation " << file.Record << ")\n";
        if (!force) {
            m_err << "Nothing was undone. Give --force to undo them too.\n";
            return 1;
        }
    }

    const auto undone = job.run(
        force, nullptr, [this](const undo::UndoRecord& record, const undo::UndoOutcome& outcome) {
            m_out << "Undid installation " << record.Number << " ("
                  << cp1252ToUtf8(record.ModCarName) << "): " << outcome.Restored
                  << (outcome.Restored == 1 ? " file" : " files") << " put back, "
                  << outcome.Removed << " removed";
            if (outcome.Unchanged > 0)
                m_out << ", " << outcome.Unchanged << " were as before already";
            m_out << "\n";
        });
    if (!undone) {
        // The failure says which records were undone and which not.
        m_err << "carinstaller: " << shown(undone.failure().text()) << "\n";
        return 1;
    }
    return 0;
}

} // namespace cli
