// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

namespace catalogue {

// The five sound names of a car; several rows point at the same set. Empty means no such file.
struct SoundSet
{
    std::string_view SoundOn;
    std::string_view SoundOff;
    std::string_view Sound0;
    std::string_view Sound1;
    std::string_view HornSound;
};

/// The package's sound files in its "sounds" folder, in the order of a SoundSet: each goes over
/// the stock sound in the same place.
inline constexpr std::array<std::string_view, 5> PackageSoundFiles{"on.wav", "off.wav", "0.wav",
                                                                   "1.wav", "horn.wav"};

} // namespace catalogue
