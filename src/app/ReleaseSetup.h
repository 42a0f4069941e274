// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// What the program sets up before its windows exist, so that it looks the same on every
// desktop, also when it runs from the self-contained release folder.
namespace releasesetup {

/// Sets QT_QPA_PLATFORM to the Qt platforms to try (startupfailure::platformsToTry) and
/// answers them. Call before the QApplication is made; arguments are the program's, without
/// its name.
std::string choosePlatform(const std::vector<std::string>& arguments);

/// Registers the fonts shipped in the release folder (`fonts` beside the window program, in
/// `.carinstaller`), so that the dialog font measures the same on every machine whatever the
/// system has installed. Does nothing where the folder is absent, as in a developer build.
void registerBundledFonts();

} // namespace releasesetup
