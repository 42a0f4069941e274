// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace platform {
class FileSystem;
}

namespace cli {

/// A Windows-1252 text of the core (a message, a wizard path) as the terminal prints it: UTF-8,
/// and every path in it that names a host file by its Linux path with '/' throughout. A drive
/// path ("Y:\maps", "C:\Games\x") where a path begins (at the start, after a quote, a blank or
/// a bracket) becomes the host path its drive maps to, whether the drive is one of the
/// prefix's or one this run made up for a folder Windows-1252 cannot spell; a quoted host path
/// ("/game/carchanger\cars\1.txt") gets '/' throughout however the message joined its parts.
/// A drive the run cannot map, and names that are no paths, stay as they are.
std::string printedText(const platform::FileSystem& fileSystem, std::string_view cp1252Text);

/// A path inside the game folder (relative, "models\\car.4ds") as the terminal prints it:
/// "models/car.4ds".
std::string hostSeparators(std::string path);

/// Prints the failure of a verb to standard error as every verb does: "carinstaller: ", the
/// text as printedText gives it, a line end.
void printFailure(std::ostream& err, const platform::FileSystem& fileSystem,
                  std::string_view cp1252Text);

} // namespace cli
