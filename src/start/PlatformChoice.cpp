// SPDX-License-Identifier: MIT
#include "start/PlatformChoice.h"

#include <cstdlib>
#include <string_view>

namespace startupfailure {

namespace {

// The variable's value without the blanks around it; empty when it is not set.
std::string trimmedVariable(const char* name)
{
    const char* value = std::getenv(name);
    std::string_view text = value != nullptr ? value : "";
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace

std::string platformsToTry(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-platform" || arguments[i] == "--platform")
            return arguments[i + 1];
    }
    // An empty value counts as unset, as Qt itself treats it.
    std::string named = trimmedVariable("QT_QPA_PLATFORM");
    if (named.empty()) {
        // A Wayland session without XWayland still gets a window, placed by the compositor.
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        named = wayland == nullptr || *wayland == '\0' ? "xcb" : "xcb;wayland";
    } else if (named.find(';') == std::string::npos && named != "xcb") {
        named += ";xcb";
    }
    return named;
}

} // namespace startupfailure
