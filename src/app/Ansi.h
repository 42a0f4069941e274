// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Utf8Text.h"

#include <QString>

#include <string>
#include <string_view>

// Where the core's texts cross into the windows and back. The wizard's own texts and names
// are Windows-1252 (std::string); paths as typed or listed (the path box, the folder browser,
// the registry preset) and texts meant for the user (shownText) are UTF-8 (platform::Utf8Text).
QString fromAnsi(std::string_view text);
std::string toAnsi(const QString& text);
QString fromUtf8Text(const platform::Utf8Text& text);
platform::Utf8Text toUtf8Text(const QString& text);
