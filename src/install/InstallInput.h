// SPDX-License-Identifier: MIT
#pragma once

#include "catalogue/CatalogEntry.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace install {

/// An add-on colour chosen for one question: the file installed over the question's texture.
struct AddonColor
{
    /// The texture name the choice is installed as; also its folder under "addoncolor\".
    std::string Target;
    /// The chosen file in that folder, Windows-1252.
    std::string Choice;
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

    /// The package file installed over the first texture (a colour variant, or that texture
    /// itself for "Standard"); none: no colour variant.
    std::optional<std::string> ColorVariantSource;

    /// Back up the stock models of every car to be replaced ("ja" enabled and checked).
    bool BackupModels = false;
    bool InstallSounds = false;
    bool BackupSounds = false;
    bool InstallVehicleTable = false;
    bool BackupVehicleTable = false;

    /// The add-on colours chosen, per question; none: the package's own texture.
    std::array<std::optional<AddonColor>, 4> AddonColors;

    /// The cars whose files are replaced, in order.
    std::vector<catalogue::CatalogEntry> Cars;
};

} // namespace install
