// SPDX-License-Identifier: MIT
#include "app/Gradient.h"

#include <gtest/gtest.h>

TEST(Gradient, ColumnsFromWhiteToSilverWithTheSinglePrecisionStep)
{
    EXPECT_EQ(gradientLevel(0), 255);
    EXPECT_EQ(gradientLevel(1), 255);
    // 255 + 80 * step lies just below 223.5 because the step is kept in single precision.
    EXPECT_EQ(gradientLevel(80), 223);
    EXPECT_EQ(gradientLevel(160), 192);
    for (int x = 1; x < GradientColumns; ++x)
        EXPECT_LE(gradientLevel(x), gradientLevel(x - 1)) << x;
}
