// SPDX-License-Identifier: MIT
#include "gamefolder/GamePath.h"

namespace gamefolder {

// Works on text alone: "C:\G" and "models" give "C:\G\models", while "C:\G/" gets no second
// separator.
std::string joinGamePath(std::string_view gameFolder, std::string_view relative)
{
    std::string path(gameFolder);
    if (!path.empty() && path.back() != '\\' && path.back() != '/')
        path += '\\';
    path += relative;
    return path;
}

} // namespace gamefolder
