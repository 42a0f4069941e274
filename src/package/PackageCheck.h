// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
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

/// A kind of problem: its code, which scripts may rely on and which never changes meaning
/// (the README lists them), and the weight every problem of the kind has.
struct ProblemKind
{
    std::string_view Code;
    ProblemLevel Level;
};

/// Every kind of problem the check reports, errors first.
std::span<const ProblemKind> problemKinds();

/// The kind of the code; the code must be one of problemKinds().
const ProblemKind& problemKind(std::string_view code);

/// One problem, in UTF-8 for the terminal.
struct PackageProblem
{
    ProblemLevel Level = ProblemLevel::Warning;
    /// The code of its kind.
    std::string Code;
    /// The file it is in or about, relative to the package folder with '/' between its parts
    /// ("setup.ini", "sounds/engine.wav"); empty where it is about no file.
    std::string File;
    /// The line of File it is on, from 1; 0 where it is about the whole file.
    std::size_t Line = 0;
    /// What is wrong and what the player meets, without the file and line.
    std::string Text;

    bool operator==(const PackageProblem&) const = default;
};

/// The problem of a code, its weight that of its kind.
PackageProblem packageProblem(std::string_view code, std::string file, std::size_t line,
                              std::string text);

/// Bytes as UTF-8 text: valid UTF-8 as it is, each byte of a malformed sequence as U+FFFD.
/// A host file name or path may be any bytes; what the check prints is always UTF-8.
std::string validUtf8(std::string_view bytes);

/// Everything a player would meet in the package: setup.ini and the files it names, the
/// credit line, setup.bmp, readme.txt, addoncolor.ini and its folders, the sounds, names the
/// code page cannot spell, and files that nothing uses. programName is the file name of the
/// wizard's program in the package (it, ".carinstaller" and the package's own description
/// files are no unused files).
std::vector<PackageProblem> checkPackage(const platform::FileSystem& fileSystem,
                                         const std::string& PackageDir,
                                         std::string_view programName);

} // namespace package
