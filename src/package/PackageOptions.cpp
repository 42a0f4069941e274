// SPDX-License-Identifier: MIT
#include "package/PackageOptions.h"

#include "catalogue/SoundSet.h"
#include "platform/FileSystem.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace package {

// PackageDir is joined to the names as it stands, so it must already end with a separator, as the
// result of packageDirOf does.
PackageOptions detectPackageOptions(const platform::FileSystem& fileSystem,
                                    const std::string& PackageDir)
{
    PackageOptions options;
    // Without the folder none of the sound files is looked up. The || in the loop stops asking the
    // file system after the first one found.
    if (fileSystem.folderExists(PackageDir + "sounds")) {
        for (const auto name : catalogue::PackageSoundFiles)
            options.hasSounds = options.hasSounds ||
                                fileSystem.fileExists(PackageDir + "sounds\\" + std::string(name));
    }
    options.hasAddonColorIni = fileSystem.fileExists(PackageDir + "addoncolor.ini");
    options.hasVehiclesBin = fileSystem.fileExists(PackageDir + "tables\\vehicles.bin");
    return options;
}

std::string packageDirOf(platform::FileSystem& fileSystem,
                         const std::filesystem::path& executableHostPath)
{
    return fileSystem.wizardFolderOf(executableHostPath.parent_path());
}

std::filesystem::path runningExecutable()
{
    std::error_code error;
    // The error_code overload reports failure without throwing. The fallback name matters little
    // to packageDirOf, which uses just the parent folder: the current one.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::current_path(error) / "carinstaller";
    return exe;
}

} // namespace package
