#pragma once

// What the program sets up before its windows exist, so that it looks the same on every
// desktop, also when it runs from the self-contained release folder.
namespace releasesetup {

/// The folder beside the executable that holds what a release brings along (libraries,
/// Qt plugins, fonts). Hidden, so that the package folder looks as before.
inline constexpr const char* bundleFolderName = ".carinstaller";

/// Chooses the X11 platform unless the user has set QT_QPA_PLATFORM. Call before the
/// QApplication is made. Window positions are part of the layout, and Wayland lets no
/// client place its windows; on a Wayland desktop the wizard runs through XWayland.
void choosePlatform();

/// Registers the fonts shipped in the release folder (`.carinstaller/fonts` beside the
/// executable), so that the dialog font measures the same on every machine whatever the
/// system has installed. Does nothing where the folder is absent, as in a developer build.
void registerBundledFonts();

} // namespace releasesetup
