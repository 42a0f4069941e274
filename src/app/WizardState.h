// SPDX-License-Identifier: MIT
#pragma once

#include "app/FinishRoute.h"
#include "catalogue/Catalogue.h"
#include "lang/TextKey.h"
#include "records/CarList.h"

#include <array>
#include <string>
#include <vector>

/// The state that the wizard's pages share, for the whole run. Nothing of it is saved.
struct WizardState
{
    /// Folder of the running program, ending with a separator.
    std::string PackageDir;
    /// Full path of the car model to install.
    std::string ModelSource;
    /// Full path of the second model, or empty.
    std::string CrashModelSource;
    /// Texture names from setup.ini, in order.
    std::vector<std::string> MapFiles;
    int SetupLineCount = 0;
    /// The lines of setup.ini.
    std::vector<std::string> SetupLines;
    int ColorVariantCount = 0;

    /// SelectedIndex and CurrentEntry of the catalogue lookup.
    catalogue::CatalogLookup Catalog;

    int FinishRoute = RouteInstall;
    int HasVehiclesBin = 0;

    std::string LanguageName;
    lang::UiTexts UiText;

    std::array<std::string, 4> AddonColorCaption;
    std::array<std::string, 4> AddonColorTarget;
    std::array<std::string, 4> AddonColorChoice;

    /// The texture names the installation run put into the game, for the replacement records.
    std::vector<std::string> TextureList;
    /// The car list that ListView1 shows.
    records::CarList CarList;
};
