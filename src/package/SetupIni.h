// SPDX-License-Identifier: MIT
#pragma once

#include "package/CreditLine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileSystem;
}

namespace package {

/// What setup.ini in the package folder says. Its lines have meaning by position:
/// 1 the credit line, 2 the car model (relative to "models\"), 3 the optional second model,
/// 4 onward one texture name each (relative to "maps\"). Nothing is trimmed.
struct SetupIni
{
    /// The file exists and could be read.
    bool found = false;
    /// The lines in file order.
    std::vector<std::string> lines;
    /// The parsed credit line; empty when line 1 is empty or missing.
    std::optional<CreditLine> credits;
    /// PackageDir + "models\" + line 2, or empty.
    std::string ModelSource;
    /// PackageDir + "models\" + line 3, or empty.
    std::string CrashModelSource;
    /// Lines 4 onward, in order. Not capped: every further line is one more texture.
    std::vector<std::string> MapFiles;

    int SetupLineCount() const { return static_cast<int>(lines.size()); }
    /// Line n (1-based), or the empty text for a line the file lacks.
    std::string line(int n) const;
    /// The car's name as its caption shows it, and as the records name the mod: "---" when
    /// the credit line is empty.
    std::string carName() const;
    /// The wizard cannot go on: no setup.ini, or no model named on line 2.
    bool unusable() const { return !found || ModelSource.empty(); }
};

/// The setup.ini read from its bytes, as readSetupIni does with the file's content.
SetupIni parseSetupIni(std::string_view content, const std::string& PackageDir);

/// Reads PackageDir + "setup.ini". A missing or unreadable file gives found = false.
SetupIni readSetupIni(const platform::FileSystem& fileSystem, const std::string& PackageDir);

/// The model path that line 2 names, as at start-up: PackageDir + "models\" + line 2.
std::string standardModelSource(const std::string& PackageDir, const std::string& modelLine);

} // namespace package
