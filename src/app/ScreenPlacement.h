// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The windows open at fixed positions, which suit a screen of 800 x 600 pixels or more. A scale
// factor makes the screen smaller in those units (1024 x 768 at a factor of 2 is 512 x 384), and a
// window kept at its position would reach past the edge.
namespace screenplacement {

/// Where a window whose frame is frame large goes: at position where it fits inside available,
/// otherwise moved the least onto it; a window larger than available starts at its top left.
QPoint placeWithin(QPoint position, QSize frame, const QRect& available);

/// Moves window to position, or onto the available area of the screen that holds position
/// where it would not fit there.
void moveOntoScreen(QWidget& window, QPoint position);

} // namespace screenplacement
