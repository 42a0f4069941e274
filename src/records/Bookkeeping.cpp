#include "records/Bookkeeping.h"

#include "catalogue/Catalogue.h"
#include "gamefolder/GamePath.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <charconv>

namespace records {

namespace {

void makeRecordFolders(platform::FileSystem& fs, std::string_view gameFolder)
{
    for (const char* relative : {"carchanger", "carchanger\\cars"}) {
        const std::string folder = gamefolder::joinGamePath(gameFolder, relative);
        if (!fs.folderExists(folder))
            fs.createFolder(folder);
    }
}

void writeTextureList(platform::FileSystem& fs, const Replacement& replacement, int index)
{
    const std::string file = gamefolder::joinGamePath(
        replacement.GameFolder, "carchanger\\cars\\" + std::to_string(index) + ".txt");
    fs.writeLines(file, replacement.TextureList);
}

void saveList(platform::FileSystem& fs, const CarList& list, const Replacement& replacement)
{
    list.SaveCarList(fs, gamefolder::joinGamePath(replacement.GameFolder, CarListFileName));
}

std::string modCarName(const Replacement& replacement)
{
    return replacement.ModCarName.empty() ? std::string("(no name)") : replacement.ModCarName;
}

// The ID of a row, or nothing for a row from elsewhere that has none.
const std::string* idOf(const CarListRow& row)
{
    return row.SubItems.size() > 1 ? &row.SubItems[1] : nullptr;
}

// The ID as a decimal number with an optional sign; nothing when it is not one or too big.
std::optional<long long> idNumber(const CarListRow& row)
{
    const std::string* id = idOf(row);
    if (!id || id->empty())
        return std::nullopt;
    const char* first = id->data();
    const char* last = first + id->size();
    if (*first == '+' && ++first != last && *first == '-')
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

CarListRow newRow(const Replacement& replacement, const ReplacedCar& car)
{
    return {modCarName(replacement), {car.DisplayName, std::to_string(car.Index)}, 0};
}

} // namespace

std::optional<std::string> RecordSingleReplacement(platform::FileSystem& fs, CarList& list,
                                                   const Replacement& replacement,
                                                   const ReplacedCar& car)
{
    auto notice = list.useGameFolder(fs, replacement.GameFolder);
    makeRecordFolders(fs, replacement.GameFolder);
    writeTextureList(fs, replacement, car.Index);

    const std::string name = modCarName(replacement);
    bool matched = false;
    for (auto& row : list.rows()) {
        if (idNumber(row) == car.Index) {
            row.Caption = name;
            matched = true;
        }
    }
    if (!matched)
        list.rows().push_back(newRow(replacement, car));
    saveList(fs, list, replacement);
    return notice;
}

std::optional<std::string> RecordMultipleReplacements(platform::FileSystem& fs, CarList& list,
                                                      const Replacement& replacement,
                                                      std::vector<ReplacedCar> selected,
                                                      catalogue::CatalogLookup& lookup)
{
    auto notice = list.useGameFolder(fs, replacement.GameFolder);
    makeRecordFolders(fs, replacement.GameFolder);

    std::stable_sort(selected.begin(), selected.end(),
                     [](const ReplacedCar& a, const ReplacedCar& b) { return a.Index < b.Index; });
    selected.erase(
        std::unique(selected.begin(), selected.end(),
                    [](const ReplacedCar& a, const ReplacedCar& b) { return a.Index == b.Index; }),
        selected.end());
    // Only the rows that were there before are matched; each index is selected once, so a
    // row appended here is never looked for again.
    const std::size_t earlierRows = list.rows().size();
    for (const auto& car : selected) {
        const std::string id = std::to_string(car.Index);
        auto& rows = list.rows();
        const auto end = rows.begin() + static_cast<std::ptrdiff_t>(earlierRows);
        const auto match = std::find_if(rows.begin(), end, [&id](const CarListRow& row) {
            const std::string* rowId = idOf(row);
            return rowId && *rowId == id;
        });

        lookup.SelectedIndex = car.Index;
        lookup.SelectCatalogEntry();
        if (lookup.CurrentEntry.PrimaryModel.empty())
            continue;

        if (match == end)
            rows.push_back(newRow(replacement, car));
        else
            match->Caption = modCarName(replacement);
        writeTextureList(fs, replacement, car.Index);
    }
    saveList(fs, list, replacement);
    return notice;
}

} // namespace records
