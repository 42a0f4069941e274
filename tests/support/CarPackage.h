// SPDX-License-Identifier: MIT
#pragma once

#include "catalogue/CatalogEntry.h"
#include "install/InstallInput.h"
#include "job/InstallRequest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

/// A file of a package: its name (Windows-1252) and its bytes.
struct PackageFile
{
    std::string Name;
    std::string Content;
};

/// A car package as a mod author ships it: setup.ini's credit line, then the model, the crash
/// model and the textures it names, each with its bytes. The default is the roadster most
/// tests install: a model, a crash model and one texture.
struct CarPackage
{
    std::string Credits = "Roadster, Anna, anna.mail";
    /// In the folder models.
    PackageFile Model = {"car.4ds", "MODEL"};
    /// In the folder models; no name: the package has none (setup.ini's line is empty).
    PackageFile CrashModel = {"crash.4ds", "CRASH"};
    /// In the folder maps.
    std::vector<PackageFile> Textures = {{"body.bmp", "BODY"}};

    /// setup.ini's bytes: the credit line, the model, the crash model, each texture.
    std::string setupIni() const;

    /// Writes setup.ini, the models and the textures into the folder, making it.
    void write(const std::filesystem::path& folder) const;

    /// What the installation job reads to put the package's models and textures over the cars,
    /// with no option chosen. packageDir ends with a separator.
    install::InstallInput input(const std::string& packageDir, const std::string& gameFolder,
                                std::vector<catalogue::CatalogEntry> cars) const;
    /// The player's request of the package over the cars by catalogue row (several: the
    /// multiple selection), with no option chosen; its setup.ini read from setupIni().
    job::InstallRequest request(const std::string& packageDir, const std::string& gameFolder,
                                std::vector<int> cars) const;
};

} // namespace testsupport
