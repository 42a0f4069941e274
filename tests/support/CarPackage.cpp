// SPDX-License-Identifier: MIT
#include "CarPackage.h"

#include "package/SetupIni.h"
#include "TempFolder.h"

namespace testsupport {

std::string CarPackage::setupIni() const
{
    // With no crash model the third line is just "\r\n", so the first texture still stands on the
    // fourth: "body.bmp" keeps its place with or without "crash.4ds".
    std::string text = Credits + "\r\n" + Model.Name + "\r\n" + CrashModel.Name + "\r\n";
    for (const PackageFile& texture : Textures)
        text += texture.Name + "\r\n";
    return text;
}

void CarPackage::write(const std::filesystem::path& folder) const
{
    writeFile(folder / "setup.ini", setupIni());
    writeFile(folder / "models" / Model.Name, Model.Content);
    // With an empty name the path would be the models folder itself, which cannot be opened as a
    // file, and writeFile would throw.
    if (!CrashModel.Name.empty())
        writeFile(folder / "models" / CrashModel.Name, CrashModel.Content);
    for (const PackageFile& texture : Textures)
        writeFile(folder / "maps" / texture.Name, texture.Content);
}

install::InstallInput CarPackage::input(const std::string& packageDir,
                                        const std::string& gameFolder,
                                        std::vector<catalogue::CatalogEntry> cars) const
{
    install::InstallInput input;
    input.GameFolder = gameFolder;
    input.PackageDir = packageDir;
    // Plain concatenation: "P/" gives "P/models\car.4ds", while a packageDir without its final
    // separator would run into the folder's name.
    input.ModelSource = packageDir + "models\\" + Model.Name;
    if (!CrashModel.Name.empty())
        input.CrashModelSource = packageDir + "models\\" + CrashModel.Name;
    for (const PackageFile& texture : Textures)
        input.MapFiles.push_back(texture.Name);
    input.Cars = std::move(cars);
    return input;
}

job::InstallRequest CarPackage::request(const std::string& packageDir,
                                        const std::string& gameFolder, std::vector<int> cars) const
{
    job::InstallRequest request;
    request.PackageDir = packageDir;
    request.GameFolder = gameFolder;
    // Parsed from the same setupIni() that write() puts on disk, so both agree while the fields
    // stay unchanged.
    request.Setup = package::parseSetupIni(setupIni(), packageDir);
    // Must be read before cars is moved from below.
    request.Multiple = cars.size() > 1;
    request.Cars = std::move(cars);
    return request;
}

} // namespace testsupport
