// SPDX-License-Identifier: MIT
#include "job/InstallChoices.h"

#include "catalogue/Catalogue.h"
#include "gamefolder/GamePath.h"
#include "platform/CaseFold.h"
#include "platform/FileSystem.h"

namespace job {

// Works out which cars a job concerns, what of theirs the game folder holds, and which list entry
// a name means. Selected rows become catalogue entries in carsToReplace, and carChosen reuses it
// for a multiple selection, so both agree on what counts as a car. The entries then feed the two
// stock file checks, which stop at the first file they find. choiceEntry stands apart and works on
// plain lists of names. Nothing is kept between calls.
std::vector<catalogue::CatalogEntry> carsToReplace(const std::vector<int>& selectedRows,
                                                   const catalogue::CatalogEntry& currentEntry)
{
    if (selectedRows.empty())
        return {currentEntry};
    // Looked up on the side: the current entry stays the single mode's car.
    std::vector<catalogue::CatalogEntry> cars;
    for (const int row : selectedRows) {
        catalogue::CatalogEntry car = catalogue::entryOfRow(row);
        // An empty primary model marks a row that is no car, so the result can be empty although
        // rows were selected.
        if (!car.PrimaryModel.empty())
            cars.push_back(std::move(car));
    }
    return cars;
}

bool carChosen(const std::vector<int>& selectedRows, int chosenRow)
{
    // A make header or separator names no files: choosing one is choosing no car.
    if (!selectedRows.empty())
        return !carsToReplace(selectedRows, {}).empty();
    // The range is tested first because rowKind is asked only about rows the catalogue has.
    return chosenRow >= 0 && chosenRow < catalogue::CatalogRowCount &&
           catalogue::rowKind(chosenRow) == catalogue::RowKind::Car;
}

bool stockModelInGame(const platform::FileSystem& fileSystem, const std::string& gameFolder,
                      const std::vector<catalogue::CatalogEntry>& cars)
{
    for (const catalogue::CatalogEntry& car : cars) {
        if (fileSystem.fileExists(
                gamefolder::joinGamePath(gameFolder, "models\\" + car.PrimaryModel)))
            return true;
    }
    return false;
}

bool stockSoundInGame(const platform::FileSystem& fileSystem, const std::string& gameFolder,
                      const std::vector<catalogue::CatalogEntry>& cars)
{
    for (const catalogue::CatalogEntry& car : cars) {
        for (const std::string* sound :
             {&car.SoundOn, &car.SoundOff, &car.Sound0, &car.Sound1, &car.HornSound}) {
            if (fileSystem.fileExists(gamefolder::joinGamePath(gameFolder, "sounds\\" + *sound)))
                return true;
        }
    }
    return false;
}

// Exact names are tried before "Standard", so a file of that very name wins over entry 0. With the
// files "Red" and "red", the name "red" gives 2, while "RED" fits both once folded and gives
// nothing.
std::optional<int> choiceEntry(const std::vector<std::string>& files, std::string_view name)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i] == name)
            return static_cast<int>(i) + 1;
    }
    if (name == "Standard")
        return 0;
    std::optional<int> found;
    const std::string folded = platform::foldCp1252(name);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (platform::foldCp1252(files[i]) != folded)
            continue;
        if (found)
            return std::nullopt;
        found = static_cast<int>(i) + 1;
    }
    return found;
}

} // namespace job
