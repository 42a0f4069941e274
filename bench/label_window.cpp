// SPDX-License-Identifier: MIT
// For reference beside the start-up baseline: the minimal window with one line of text, the
// least that needs the font configuration, a font and text shaping.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(514, 340);
    QLabel label(QStringLiteral("Choose your language:"), &window);
    label.move(8, 64);
    window.show();
    return QApplication::exec();
}
