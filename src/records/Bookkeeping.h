// SPDX-License-Identifier: MIT
#pragma once

#include "records/CarListRow.h"

#include <string>
#include <vector>

namespace catalogue {
struct CatalogLookup;
}

namespace records {

/// A replaced stock car: its catalogue index and its display name as the car list showed it.
struct ReplacedCar
{
    int Index = 0;
    std::string DisplayName;
};

/// What recording one installation leaves: the car list's rows, and the catalogue indexes
/// whose texture list "<index>.txt" is written, in the order they are written.
struct BookkeepingPlan
{
    std::vector<CarListRow> Rows;
    std::vector<int> TextureLists;
};

/// The single mode's rows, from the rows the car list holds: the one car of the car combo
/// box, whatever row it is, gets its texture list "<index>.txt", and every row whose ID reads
/// as that number gets the mod car's name, or a row is appended when none does. Rows whose ID
/// is missing or not a decimal number never match.
BookkeepingPlan planSingleReplacement(std::vector<CarListRow> rows, const std::string& modCarName,
                                      const ReplacedCar& car);

/// The multiple mode's rows: every selected row, lowest index first, make headers and
/// separators passed over (the lookup, left on the last selected row, tells them); the first
/// row whose ID text equals the index gets the mod car's name, or a row is appended, and the
/// row gets its texture list.
BookkeepingPlan planMultipleReplacements(std::vector<CarListRow> rows,
                                         const std::string& modCarName,
                                         std::vector<ReplacedCar> selected,
                                         catalogue::CatalogLookup& lookup);

/// The name a car list row gets for the mod: "(no name)" for an empty one.
std::string recordedCarName(const std::string& modCarName);

} // namespace records
