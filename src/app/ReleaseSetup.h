// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// What the program sets up before its windows exist, so that it looks the same on every
// desktop, also when it runs from the self-contained release folder.
namespace releasesetup {

/// The folder beside the executable that holds what a release brings along (libraries,
/// Qt plugins, fonts). Hidden, so that the package folder looks as before.
inline constexpr const char* bundleFolderName = ".carinstaller";

/// Chooses the Qt platforms to try, in QT_QPA_PLATFORM's list form, and answers them. Call
/// before the QApplication is made; arguments are the program's, without its name.
/// - Nothing named: xcb. Window positions are part of the layout, and Wayland lets no client
///   place its windows; on a Wayland desktop the wizard runs through XWayland, and natively
///   only where that cannot start ("xcb;wayland" when WAYLAND_DISPLAY is set).
/// - One platform named in QT_QPA_PLATFORM: that one, then xcb when it is missing or cannot
///   start ("wayland;xcb").
/// - A list in QT_QPA_PLATFORM, or Qt's -platform option (which Qt takes over the
///   environment): as named.
std::string choosePlatform(const std::vector<std::string>& arguments);

/// Registers the fonts shipped in the release folder (`.carinstaller/fonts` beside the
/// executable), so that the dialog font measures the same on every machine whatever the
/// system has installed. Does nothing where the folder is absent, as in a developer build.
void registerBundledFonts();

} // namespace releasesetup
