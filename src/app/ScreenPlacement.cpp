// SPDX-License-Identifier: MIT
#include "app/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace screenplacement {

QPoint placeWithin(QPoint position, QSize frame, const QRect& available)
{
    // Past the right or bottom edge first, then before the left or top edge, so that a window
    // larger than the area keeps its title bar and its left edge in view.
    const int x =
        std::max(std::min(position.x(), available.right() + 1 - frame.width()), available.left());
    const int y =
        std::max(std::min(position.y(), available.bottom() + 1 - frame.height()), available.top());
    return {x, y};
}

void moveOntoScreen(QWidget& window, QPoint position)
{
    QScreen* screen = QGuiApplication::screenAt(position);
    if (screen == nullptr)
        screen = window.screen();
    if (screen == nullptr) {
        window.move(position);
        return;
    }
    // Before the window is shown the frame is not known yet: its client area stands for it.
    const QSize frame = window.frameGeometry().size().expandedTo(window.size());
    window.move(placeWithin(position, frame, screen->availableGeometry()));
}

} // namespace screenplacement
