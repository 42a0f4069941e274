// SPDX-License-Identifier: MIT
// The start-up baseline: the least a Qt Widgets program does to show one empty window of the
// wizard's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(514, 340);
    window.show();
    return QApplication::exec();
}
