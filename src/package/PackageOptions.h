#pragma once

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

/// The package folder of an executable: its host folder in Windows-1252, ending with '/'.
std::string packageDirOf(const std::string& executableHostPath);

/// The folder of the running program, from /proc/self/exe.
std::string runningPackageDir();

} // namespace package
