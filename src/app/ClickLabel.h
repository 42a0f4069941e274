// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

/// A label that reports clicks, as the car name and the e-mail links need. It shows its
/// text as plain text: car names and addresses come from the package.
class ClickLabel final : public QLabel
{
    Q_OBJECT

public:
    ClickLabel(const QString& text, QWidget* parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
