// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileSystem;
}

namespace package {

/// How a problem of a package meets the player: the wizard cannot install the car (or shows
/// an error), or it installs it without something the author meant.
enum class ProblemLevel
{
    Error,
    Warning
};

/// One problem, in UTF-8 for the terminal.
struct PackageProblem
{
    ProblemLevel Level = ProblemLevel::Warning;
    std::string Text;

    bool operator==(const PackageProblem&) const = default;
};

/// Everything a player would meet in the package: setup.ini and the files it names, the
/// credit line, setup.bmp, readme.txt, addoncolor.ini and its folders, the sounds, names the
/// code page cannot spell, and files that nothing uses. programName is the file name of the
/// wizard's program in the package (it, ".carinstaller" and the package's own description
/// files are no unused files).
std::vector<PackageProblem> checkPackage(const platform::FileSystem& fileSystem,
                                         const std::string& PackageDir,
                                         std::string_view programName);

} // namespace package
