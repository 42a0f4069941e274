// SPDX-License-Identifier: MIT
#include "cli/HistoryVerb.h"

#include "cli/PrintedText.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "undo/UndoFolder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <ostream>

namespace cli {

// Turns a record's UTC date into local time; a text of another form comes back unchanged, so the
// history still shows it.
std::string localTimeText(std::string_view recordDate)
{
    std::tm utc{};
    // Three characters for %3s and the terminating zero.
    char zone[4] = {};
    int length = 0;
    const std::string text(recordDate);
    // %n is not counted among the 7 conversions; it stores the characters read, so "2024-05-01
    // 12:00:00 UTC" gives 23 and any trailing text fails the size check.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d %3s%n", &utc.tm_year, &utc.tm_mon,
                    &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, zone, &length) != 7 ||
        static_cast<std::size_t>(length) != text.size() || std::string_view(zone) != "UTC")
        return text;
    // std::tm counts years from 1900 and months from 0: 2024-05 becomes 124 and 4.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    // timegm takes the fields as UTC, where mktime would take them as local time.
    const std::time_t moment = timegm(&utc);
    std::tm local{};
    char shown[64];
    if (moment == static_cast<std::time_t>(-1) || !localtime_r(&moment, &local) ||
        std::strftime(shown, sizeof shown, "%Y-%m-%d %H:%M:%S %Z", &local) == 0)
        return text;
    return shown;
}

int HistoryVerb::execute(const undo::UndoFolder& folder) const
{
    using platform::cp1252ToUtf8;
    std::vector<int> numbers = folder.numbers();
    if (numbers.empty()) {
        m_out << "No installation to undo in "
              << printedText(folder.fileSystem(), folder.gameFolder()) << "\n";
        return 0;
    }
    // Newest first, which relies on numbers() being ascending.
    std::reverse(numbers.begin(), numbers.end());
    int result = 0;
    for (const int number : numbers) {
        try {
            // Read before anything is printed, so an unreadable record leaves no half line; the
            // loop goes on with the older ones and the result becomes 1.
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
            m_out << number << "  " << localTimeText(record.Date) << "  "
                  << cp1252ToUtf8(record.ModCarName) << "  replaces "
                  << (cars.empty() ? "-" : cp1252ToUtf8(cars)) << "  " << replaced
                  << " files replaced, " << created << " created\n";
        } catch (const platform::InOutError& error) {
            printFailure(m_err, folder.fileSystem(), error.what());
            result = 1;
        }
    }
    return result;
}

} // namespace cli
