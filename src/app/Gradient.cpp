// SPDX-License-Identifier: MIT
#include "app/Gradient.h"

#include <cmath>

int gradientLevel(int x)
{
    constexpr int start = 255;
    constexpr int end = 192;
    const float step = static_cast<float>(end - start) / 160.0f;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(start + x * static_cast<double>(step)));
}
