// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Why the wizard cannot start, found out and told before any window exists: a player who
// starts it from a file manager sees no terminal, and the loader's or Qt's own words blame
// the installation.
namespace startupfailure {

/// The complaint when the hidden .carinstaller beside the program, the window program in it,
/// or (with requiredList) one of the files its list of required files names is missing;
/// nothing when they are all there. programFolder is the folder carinstaller lies in.
std::optional<std::string> missingBundle(const std::filesystem::path& programFolder,
                                         bool requiredList);

/// The complaint when the platforms Qt is to try (QT_QPA_PLATFORM's list form) all need a
/// display server and the environment names none; nothing otherwise.
std::optional<std::string> missingDisplay(const std::string& platforms);

/// Prints message on standard error and, when a display is set, also shows it in a message box
/// of the first of zenity, kdialog and xmessage found on PATH, waiting until it is closed.
void report(const std::string& message);

} // namespace startupfailure
