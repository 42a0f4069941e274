// SPDX-License-Identifier: MIT
#pragma once

// Where the program's parts lie: carinstaller in the package folder, and beside it a hidden
// folder with the window program and everything it needs. Hidden, so that the package folder
// shows the mod's own files and the one program.
namespace bundlefolder {

/// The folder beside carinstaller that holds the window program and what a release brings
/// along (libraries, Qt plugins, fonts).
inline constexpr const char* Name = ".carinstaller";

/// The window program, in that folder. Its folder's parent is the package folder.
inline constexpr const char* WindowProgram = "wizard";

/// In a release folder: the files, relative to the bundle folder, without which the window
/// program cannot start at all (the libraries the loader must find), one a line.
inline constexpr const char* RequiredList = "required";

} // namespace bundlefolder
