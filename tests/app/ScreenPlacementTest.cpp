// SPDX-License-Identifier: MIT
#include "app/ScreenPlacement.h"

#include <gtest/gtest.h>

// A window at its designed position can reach past the screen's edge under a scale factor.
TEST(ScreenPlacement, AWindowKeepsItsPositionWhereItFitsAndIsMovedTheLeastOntoTheScreenElsewhere)
{
    const struct
    {
        const char* what;
        QPoint designed;
        QSize frame;
        QRect available;
        QPoint placed;
    } cases[] = {
        {"fits", {275, 185}, {514, 340}, {0, 0, 1024, 768}, {275, 185}},
        {"fits exactly", {0, 0}, {514, 340}, {0, 0, 514, 340}, {0, 0}},
        // 1280 x 720 at a factor of 1.5: the bottom edge, and only it, is past the screen.
        {"too low", {275, 185}, {514, 340}, {0, 0, 853, 480}, {275, 140}},
        // 1024 x 768 at a factor of 2: wider than the screen, so its left edge stays in view.
        {"wider than the screen", {275, 185}, {514, 340}, {0, 0, 512, 384}, {0, 44}},
        {"larger than the screen", {275, 185}, {514, 340}, {0, 0, 400, 300}, {0, 0}},
        {"under a panel at the top", {275, 10}, {514, 340}, {0, 32, 800, 568}, {275, 32}},
        {"before the left edge", {-50, -20}, {218, 258}, {0, 0, 800, 600}, {0, 0}},
        {"on a second screen", {1100, 900}, {218, 258}, {1024, 0, 1280, 1024}, {1100, 766}},
        {"past the second screen", {2400, 100}, {195, 77}, {1024, 0, 1280, 1024}, {2109, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(screenplacement::placeWithin(c.designed, c.frame, c.available), c.placed);
    }
}
