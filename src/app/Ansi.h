#pragma once

#include <QString>

#include <string>
#include <string_view>

// The core's texts are Windows-1252 and Qt's UTF-16: these two convert between them. Paths
// as typed or listed (the path box, the folder browser, the registry preset) are UTF-8 text
// and cross with QString's own UTF-8 conversions where they are used.
QString fromAnsi(std::string_view text);
std::string toAnsi(const QString& text);
