// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace gamefolder {

/// A path inside the game folder: the folder text followed by the relative name. The path box
/// asks for a closing backslash, but a folder typed without one must not make the wizard write
/// into sibling folders ("C:\Games\Torvanemodels"), so one is put in when the text is not empty
/// and ends in neither '\' nor '/'. An empty folder text stays relative to the working folder.
std::string joinGamePath(std::string_view gameFolder, std::string_view relative);

} // namespace gamefolder
