// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace platform {
class FileSystem;
}

namespace cli {

/// A Windows-1252 message of the core as the terminal prints it: UTF-8, each drive letter of
/// the run spelled as its folder (FileSystem::shownText), and every quoted host path ("/...")
/// with '/' throughout, however the message joined its parts ("/game/carchanger\cars\1.txt"
/// is "/game/carchanger/cars/1.txt"). Quoted Windows paths and names stay as they are.
std::string printedText(const platform::FileSystem& fileSystem, std::string_view cp1252Text);

} // namespace cli
