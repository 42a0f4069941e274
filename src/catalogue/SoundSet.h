#pragma once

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

} // namespace catalogue
