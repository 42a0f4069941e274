// SPDX-License-Identifier: MIT
#include "cli/UndoVerb.h"

#include "cli/PrintedText.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "undo/UndoFolder.h"
#include "undo/UndoJob.h"

#include <ostream>

namespace cli {

// Undoes installations in two steps on one UndoJob: plan finds what has changed since, then run
// does the work and reports through a callback. Changed files are listed even with force, but
// without it they end the verb before run is called.
int UndoVerb::execute(const undo::UndoFolder& folder, int from, bool force) const
{
    using platform::cp1252ToUtf8;
    undo::UndoJob job(folder.fileSystem(), folder.gameFolder());
    const auto plan = job.plan(from);
    if (!plan) {
        printFailure(m_err, folder.fileSystem(), plan.failure().text());
        return 1;
    }
    if (const auto& changed = plan.value().Changed; !changed.empty()) {
        m_err << "carinstaller: these files were changed since their installation:\n";
        for (const undo::ChangedFile& file : changed)
            m_err << "  " << hostSeparators(cp1252ToUtf8(file.Path)) << " (installation "
                  << file.Record << ")\n";
        if (!force) {
            m_err << "Nothing was undone. Give --force to undo them too.\n";
            return 1;
        }
    }

    // The callback prints a line for each record reported to it, so records already undone stay on
    // the output even if the run fails later and the verb returns 1.
    const auto undone = job.run(
        force, nullptr, [this](const undo::UndoRecord& record, const undo::UndoOutcome& outcome) {
            m_out << "Undid installation " << record.Number << " ("
                  << cp1252ToUtf8(record.ModCarName) << "): " << outcome.Restored
                  << (outcome.Restored == 1 ? " file" : " files") << " put back, "
                  << outcome.Removed << " removed";
            // Left out at 0, so the usual line names only the files put back and removed.
            if (outcome.Unchanged > 0)
                m_out << ", " << outcome.Unchanged << " were as before already";
            m_out << "\n";
        });
    if (!undone) {
        // The failure says which records were undone and which not.
        printFailure(m_err, folder.fileSystem(), undone.failure().text());
        return 1;
    }
    return 0;
}

} // namespace cli
