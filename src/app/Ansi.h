#pragma once

#include <QString>

#include <string>
#include <string_view>

// The core speaks Windows-1252; Qt speaks UTF-16. These are the only crossings.
QString fromAnsi(std::string_view text);
std::string toAnsi(const QString& text);
