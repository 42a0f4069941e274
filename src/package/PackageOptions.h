// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace platform {
class FileSystem;
}

namespace package {

/// The optional items of a package that decide which pages the wizard passes on the way
/// to the installation.
struct PackageOptions
{
    /// The "sounds" folder holds at least one of on.wav, off.wav, 0.wav, 1.wav, horn.wav.
    bool hasSounds = false;
    /// "addoncolor.ini" exists.
    bool hasAddonColorIni = false;
    /// "tables\vehicles.bin" exists.
    bool hasVehiclesBin = false;
};

PackageOptions detectPackageOptions(const platform::FileSystem& fileSystem,
                                    const std::string& PackageDir);

/// PackageDir for an executable: the wizard path of its folder, ending with a separator. A
/// folder that Windows-1252 cannot spell gets a drive letter of this run (see
/// FileSystem::wizardFolderOf), so PackageDir always names the package folder.
std::string packageDirOf(platform::FileSystem& fileSystem,
                         const std::filesystem::path& executableHostPath);

/// The host path of the running program, from /proc/self/exe.
std::filesystem::path runningExecutable();

} // namespace package
