// SPDX-License-Identifier: MIT
#pragma once

#include "app/FinishRoute.h"
#include "catalogue/Catalogue.h"
#include "lang/TextKey.h"
#include "package/SetupIni.h"
#include "records/CarList.h"

#include <array>
#include <string>
#include <vector>

/// The state that the wizard's pages share, for the whole run. Nothing of it is saved.
struct WizardState
{
    /// Folder of the running program, ending with a separator.
    std::string PackageDir;
    /// The package's setup.ini as start-up read it.
    package::SetupIni Setup;
    /// The alternative model chosen (a file of the package's cars folder); empty: the model
    /// setup.ini names.
    std::string ModelChoice;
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

    /// The texture names the installation run put into the game, for the replacement records.
    std::vector<std::string> TextureList;
    /// The car list that ListView1 shows.
    records::CarList CarList;
};
