// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// Small makers for the window's controls: each gets its name as object name and its fixed
// place on the page; labels take the size of their text.
namespace formbuilder {

/// The dialog font, 11 pixels high: Liberation Sans, whose widths come closest to those of
/// "MS Sans Serif", for which the pages are laid out, or DejaVu Sans.
QFont dialogFont();

/// Makes a window a fixed dialog: title bar with system menu and close box only.
void makeFixedDialog(QWidget* window, int clientWidth, int clientHeight);

template <class Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* label(QWidget* parent, const char* name, int left, int top, const QString& text);
/// Gives a label the size of its text, now or, while a LabelSizing lives, when it ends.
void fitToText(QLabel* label);

/// While a window is being built and filled, its labels change their text several times
/// (the text it is made with, the package's credits, the language's). Measuring a text costs a full
/// text layout, so while one of these lives the labels are only noted. When it ends, each label
/// that the window shows first takes the size of its final text; every other one does so when it is
/// first shown. Nothing may read such a label's size before; its sizeHint() is right at any
/// time.
class LabelSizing
{
public:
    LabelSizing();
    ~LabelSizing();
    LabelSizing(const LabelSizing&) = delete;
    LabelSizing& operator=(const LabelSizing&) = delete;

private:
    // Only the outermost one measures.
    bool m_outermost = false;
};
/// The page headline "Torvane Car Mod Installer".
QLabel* headline(QWidget* parent, const char* name);
QPushButton* button(QWidget* parent, const char* name, int left, int top, int width, int height,
                    const QString& text);

/// The buttons at the foot of a page: back at 8, next or finish at 128, exit at 248.
enum class RowSlot
{
    Back,
    Next,
    Exit
};
QPushButton* rowButton(QWidget* parent, const char* name, RowSlot slot, const QString& text);

/// Makes a combo box editable, as the wizard's car boxes are: typing leaves no entry chosen,
/// nothing is completed and nothing typed is added to the entries.
void makeEditable(QComboBox* combo);

} // namespace formbuilder
