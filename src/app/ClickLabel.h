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

    /// Lets the keyboard reach the label: it takes the focus by Tab, Space or Enter clicks it,
    /// and the letter after '&' in its text is its accelerator (Alt and the letter).
    void makeKeyboardReachable();

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
