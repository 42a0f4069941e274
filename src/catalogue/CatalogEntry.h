// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace catalogue {

/// The eight game file names of one stock car, bare names spelled as the game spells them.
/// An empty name means the row has no such file; an empty PrimaryModel marks a make header
/// or separator row.
struct CatalogEntry
{
    std::string PrimaryModel;
    std::string SecondaryModel;
    std::string CrashModel;
    std::string SoundOn;
    std::string SoundOff;
    std::string Sound0;
    std::string Sound1;
    std::string HornSound;

    bool operator==(const CatalogEntry&) const = default;
};

} // namespace catalogue
