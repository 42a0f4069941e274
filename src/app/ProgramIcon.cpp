// SPDX-License-Identifier: MIT
#include "app/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A transparent square of size pixels, on which draw paints with antialiasing on a grid of
// 16 by 16 units.
template <class Draw> QPixmap drawnPixmap(int size, Draw draw)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    draw(painter);
    return pixmap;
}

QPixmap carPixmap(int size)
{
    return drawnPixmap(size, [](QPainter& painter) {
        // Body and cabin.
        painter.setPen(QPen(QColor(0x40, 0x10, 0x10), 0.6));
        painter.setBrush(QColor(0xb0, 0x20, 0x20));
        QPainterPath body;
        body.moveTo(1, 11);
        body.lineTo(1, 8);
        body.lineTo(4, 7.5);
        body.lineTo(6, 4.5);
        body.lineTo(11, 4.5);
        body.lineTo(13, 7.5);
        body.lineTo(15, 8);
        body.lineTo(15, 11);
        body.closeSubpath();
        painter.drawPath(body);
        painter.setBrush(QColor(0xc8, 0xe0, 0xf0));
        painter.drawRect(QRectF(6.5, 5.3, 4, 2.2));
        // Wheels.
        painter.setBrush(QColor(0x20, 0x20, 0x20));
        painter.drawEllipse(QPointF(4.5, 11.5), 1.8, 1.8);
        painter.drawEllipse(QPointF(11.5, 11.5), 1.8, 1.8);
    });
}

} // namespace

QIcon programIcon()
{
    // Drawn once, at the largest size; the smaller ones are scaled down from it, which costs
    // a fraction of drawing each of them.
    const QPixmap largest = carPixmap(64);
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(largest.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    icon.addPixmap(largest);
    return icon;
}

QIcon arrowIcon()
{
    QIcon icon;
    for (int size : {16, 32}) {
        icon.addPixmap(drawnPixmap(size, [](QPainter& painter) {
            painter.setPen(QPen(QColor(0x10, 0x50, 0x10), 0.8));
            painter.setBrush(QColor(0x20, 0xa0, 0x20));
            const QPointF arrow[] = {{2, 6},    {8, 6},  {8, 2.5}, {14, 8},
                                     {8, 13.5}, {8, 10}, {2, 10}};
            painter.drawPolygon(arrow, 7);
        }));
    }
    return icon;
}
