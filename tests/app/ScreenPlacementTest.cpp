// SPDX-License-Identifier: MIT
#include "app/ScreenPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Placement
{
    const char* name;
    QPoint designed;
    QSize frame;
    QRect available;
    QPoint placed;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const Placement& c, std::ostream* out)
{
    *out << c.name;
}

class ScreenPlacement : public ::testing::TestWithParam<Placement>
{
};

const Placement placements[] = {
    {"Fits", {275, 185}, {514, 340}, {0, 0, 1024, 768}, {275, 185}},
    {"FitsExactly", {0, 0}, {514, 340}, {0, 0, 514, 340}, {0, 0}},
    // 1280 x 720 at a factor of 1.5: the bottom edge, and only it, is past the screen.
    {"TooLow", {275, 185}, {514, 340}, {0, 0, 853, 480}, {275, 140}},
    // 1024 x 768 at a factor of 2: wider than the screen, so its left edge stays in view.
    {"WiderThanTheScreen", {275, 185}, {514, 340}, {0, 0, 512, 384}, {0, 44}},
    {"LargerThanTheScreen", {275, 185}, {514, 340}, {0, 0, 400, 300}, {0, 0}},
    {"UnderAPanelAtTheTop", {275, 10}, {514, 340}, {0, 32, 800, 568}, {275, 32}},
    {"BeforeTheLeftEdge", {-50, -20}, {218, 258}, {0, 0, 800, 600}, {0, 0}},
    {"OnASecondScreen", {1100, 900}, {218, 258}, {1024, 0, 1280, 1024}, {1100, 766}},
    {"PastTheSecondScreen", {2400, 100}, {195, 77}, {1024, 0, 1280, 1024}, {2109, 100}},
};

// A window at its designed position can reach past the screen's edge under a scale factor.
TEST_P(ScreenPlacement, AWindowKeepsItsPositionWhereItFitsAndIsMovedTheLeastOntoTheScreenElsewhere)
{
    const Placement& c = GetParam();
    EXPECT_EQ(screenplacement::placeWithin(c.designed, c.frame, c.available), c.placed);
}

INSTANTIATE_TEST_SUITE_P(, ScreenPlacement, ::testing::ValuesIn(placements),
                         ::testing::PrintToStringParamName());

} // namespace
