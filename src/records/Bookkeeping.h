// SPDX-License-Identifier: MIT
#pragma once

#include "records/CarList.h"

#include <optional>
#include <string>
#include <vector>

namespace catalogue {
struct CatalogLookup;
}

namespace platform {
class FileSystem;
}

namespace records {

/// What one installation leaves to be recorded.
struct Replacement
{
    /// The game folder as the path box holds it.
    std::string GameFolder;
    /// The car name of the package as its caption shows it; "(no name)" is recorded for empty.
    std::string ModCarName;
    /// The texture files the installation put in, in order.
    std::vector<std::string> TextureList;
};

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

/// The single mode's rows (see RecordSingleReplacement), from the rows the car list holds.
BookkeepingPlan planSingleReplacement(std::vector<CarListRow> rows, const std::string& modCarName,
                                      const ReplacedCar& car);

/// The multiple mode's rows (see RecordMultipleReplacements); leaves the lookup on the last
/// selected row.
BookkeepingPlan planMultipleReplacements(std::vector<CarListRow> rows,
                                         const std::string& modCarName,
                                         std::vector<ReplacedCar> selected,
                                         catalogue::CatalogLookup& lookup);

/// The name a car list row gets for the mod: "(no name)" for an empty one.
std::string recordedCarName(const std::string& modCarName);

/// Records the one car of the car combo box, whatever row it is: writes its texture list
/// "<index>.txt", then gives every car list row whose ID reads as that number the mod car's
/// name, or appends a row when none does, and saves the car list. Rows whose ID is missing or
/// not a decimal number never match. Returns a text for the "I/O Error" box from reading
/// another game folder's car list first (see CarList::useGameFolder). Throws InOutError.
std::optional<std::string> RecordSingleReplacement(platform::FileSystem& fs, CarList& list,
                                                   const Replacement& replacement,
                                                   const ReplacedCar& car);

/// Records every selected row, lowest index first, skipping make headers and separators (the
/// lookup, left on the last selected row, tells them): the first car list row whose ID text
/// equals the index gets the mod car's name, or a row is appended; then the row's texture list
/// is written. Saves the car list at the end. Returns and throws as RecordSingleReplacement.
std::optional<std::string> RecordMultipleReplacements(platform::FileSystem& fs, CarList& list,
                                                      const Replacement& replacement,
                                                      std::vector<ReplacedCar> selected,
                                                      catalogue::CatalogLookup& lookup);

} // namespace records
