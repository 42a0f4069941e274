// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <string>
#include <string_view>

// Where the core's texts cross into the windows and back, all of them here. The wizard's own
// texts and names are Windows-1252; paths as typed or listed (the path box, the folder
// browser, the registry preset) and texts meant for the user (shownText) are UTF-8.
QString fromAnsi(std::string_view text);
std::string toAnsi(const QString& text);
QString fromUtf8Text(std::string_view text);
std::string toUtf8Text(const QString& text);
