// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace startupfailure {

/// The Qt platforms to try, in QT_QPA_PLATFORM's list form, for the program's arguments
/// (without its name) and the environment:
/// - Nothing named: xcb. Window positions are part of the layout, and Wayland lets no client
///   place its windows; on a Wayland desktop the wizard runs through XWayland, and natively
///   only where that cannot start ("xcb;wayland" when WAYLAND_DISPLAY is set).
/// - One platform named in QT_QPA_PLATFORM: that one, then xcb when it is missing or cannot
///   start ("wayland;xcb").
/// - A list in QT_QPA_PLATFORM, or Qt's -platform option (which Qt takes over the
///   environment): as named.
std::string platformsToTry(const std::vector<std::string>& arguments);

} // namespace startupfailure
