// SPDX-License-Identifier: MIT
#include "records/Bookkeeping.h"

#include "catalogue/Catalogue.h"

#include <algorithm>
#include <charconv>

namespace records {

namespace {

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

CarListRow newRow(const std::string& name, const ReplacedCar& car)
{
    return {name, {car.DisplayName, std::to_string(car.Index)}, 0};
}

} // namespace

std::string recordedCarName(const std::string& modCarName)
{
    return modCarName.empty() ? std::string("(no name)") : modCarName;
}

BookkeepingPlan planSingleReplacement(std::vector<CarListRow> rows, const std::string& modCarName,
                                      const ReplacedCar& car)
{
    BookkeepingPlan plan{std::move(rows), {car.Index}};
    const std::string name = recordedCarName(modCarName);
    bool matched = false;
    for (auto& row : plan.Rows) {
        if (idNumber(row) == car.Index) {
            row.Caption = name;
            matched = true;
        }
    }
    if (!matched)
        plan.Rows.push_back(newRow(name, car));
    return plan;
}

BookkeepingPlan planMultipleReplacements(std::vector<CarListRow> rows,
                                         const std::string& modCarName,
                                         std::vector<ReplacedCar> selected,
                                         catalogue::CatalogLookup& lookup)
{
    BookkeepingPlan plan{std::move(rows), {}};
    const std::string name = recordedCarName(modCarName);
    std::stable_sort(selected.begin(), selected.end(),
                     [](const ReplacedCar& a, const ReplacedCar& b) { return a.Index < b.Index; });
    selected.erase(
        std::unique(selected.begin(), selected.end(),
                    [](const ReplacedCar& a, const ReplacedCar& b) { return a.Index == b.Index; }),
        selected.end());
    // Only the rows that were there before are matched; each index is selected once, so a
    // row appended here is never looked for again.
    const std::size_t earlierRows = plan.Rows.size();
    for (const auto& car : selected) {
        const std::string id = std::to_string(car.Index);
        auto& list = plan.Rows;
        const auto end = list.begin() + static_cast<std::ptrdiff_t>(earlierRows);
        const auto match = std::find_if(list.begin(), end, [&id](const CarListRow& row) {
            const std::string* rowId = idOf(row);
            return rowId && *rowId == id;
        });

        lookup.SelectedIndex = car.Index;
        lookup.selectCatalogEntry();
        if (lookup.CurrentEntry.PrimaryModel.empty())
            continue;

        if (match == end)
            list.push_back(newRow(name, car));
        else
            match->Caption = name;
        plan.TextureLists.push_back(car.Index);
    }
    return plan;
}

} // namespace records
