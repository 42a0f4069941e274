// SPDX-License-Identifier: MIT
#include "cli/HistoryVerb.h"

#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "undo/UndoFolder.h"

#include <algorithm>
#include <ostream>

namespace cli {

int HistoryVerb::execute(const undo::UndoFolder& folder) const
{
    using platform::cp1252ToUtf8;
    std::vector<int> numbers = folder.numbers();
    if (numbers.empty()) {
        m_out << "No installation to undo in "
              << folder.fileSystem().shownText(folder.gameFolder()).str() << "\n";
        return 0;
    }
    std::reverse(numbers.begin(), numbers.end());
    int result = 0;
    for (const int number : numbers) {
        try {
            const undo::UndoRecord record = folder.read(number);
            int replaced = 0;
            int created = 0;
            for (const undo::UndoEntry& file : record.Files) {
                replaced += file.Old != undo::NoFile ? 1 : 0;
                // A texture list that the bookkeeping did not write (a make header) is neither.
                created += file.Old == undo::NoFile && file.New != undo::NoFile ? 1 : 0;
            }
            std::string cars;
            for (const std::string& car : record.ReplacedCars)
                cars += (cars.empty() ? "" : ", ") + car;
            m_out << number << "  " << record.Date << "  " << cp1252ToUtf8(record.ModCarName)
                  << "  replaces " << (cars.empty() ? "-" : cp1252ToUtf8(cars)) << "  " << replaced
                  << " files replaced, " << created << " created\n";
        } catch (const platform::InOutError& error) {
            m_err << "carinstaller: " << folder.fileSystem().shownText(error.what()).str() << "\n";
            result = 1;
        }
    }
    return result;
}

} // namespace cli
