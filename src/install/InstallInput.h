// SPDX-License-Identifier: MIT
#pragma once

#include "catalogue/CatalogEntry.h"

#include <array>
#include <string>
#include <vector>

namespace install {

/// One add-on colour question as the window leaves it.
struct AddonColorSelection
{
    /// The question's list is shown.
    bool Shown = false;
    /// The selected entry; 0 is "Standard", -1 none.
    int Index = -1;
    /// The chosen file name (the selected entry's text), Windows-1252.
    std::string Choice;
    /// The texture name the choice is installed as; also its folder under "addoncolor\".
    std::string Target;
};

/// Everything one installation run reads, as plain values. Texts are Windows-1252 wizard paths
/// and names.
struct InstallInput
{
    /// The path box's text, used as typed (see gamefolder::joinGamePath).
    std::string GameFolder;
    /// The package folder, ending with a separator.
    std::string PackageDir;
    /// Full path of the car model to install.
    std::string ModelSource;
    /// Full path of the second (crash) model, or empty.
    std::string CrashModelSource;
    /// Texture names from setup.ini, in order; an empty line is an empty name.
    std::vector<std::string> MapFiles;

    /// The colour variant list is shown; its selected entry (0 "Standard", -1 none) and text.
    bool ColorVariantShown = false;
    int ColorVariantIndex = -1;
    std::string ColorVariantText;

    /// Back up the stock models of every car to be replaced ("ja" enabled and checked).
    bool BackupModels = false;
    bool InstallSounds = false;
    bool BackupSounds = false;
    bool InstallVehicleTable = false;
    bool BackupVehicleTable = false;

    std::array<AddonColorSelection, 4> AddonColors;

    /// The selected rows of the multiple-selection list (catalogue indexes). When there are
    /// any, every car among them is replaced; otherwise the one car of CurrentEntry.
    std::vector<int> SelectedRows;
    catalogue::CatalogEntry CurrentEntry;
};

} // namespace install
