#include "app/FormBuilder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace formbuilder {

QFont dialogFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

void makeFixedDialog(QWidget* window, int clientWidth, int clientHeight)
{
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFixedSize(clientWidth, clientHeight);
    window->setFont(dialogFont());
}

QLabel* label(QWidget* parent, const char* name, int left, int top, const QString& text)
{
    auto* widget = new QLabel(text, parent);
    // Labels show names and credits from the package and host file names: never markup.
    widget->setTextFormat(Qt::PlainText);
    widget->setObjectName(QString::fromLatin1(name));
    widget->move(left, top);
    widget->adjustSize();
    return widget;
}

QLabel* headline(QWidget* parent, const char* name)
{
    auto* widget = place(new QLabel(QStringLiteral("Torvane Car Mod Installer"), parent), name, 8,
                         16, 189, 24);
    widget->setTextFormat(Qt::PlainText);
    QFont font = widget->font();
    font.setPixelSize(20);
    widget->setFont(font);
    // The headline keeps its designed box; a wider font may not clip it.
    widget->resize(std::max(189, widget->sizeHint().width()), 24);
    return widget;
}

QPushButton* button(QWidget* parent, const char* name, int left, int top, int width, int height,
                    const QString& text)
{
    return place(new QPushButton(text, parent), name, left, top, width, height);
}

QPushButton* rowButton(QWidget* parent, const char* name, RowSlot slot, const QString& text)
{
    const int left = slot == RowSlot::Back ? 8 : slot == RowSlot::Next ? 128 : 248;
    return button(parent, name, left, 312, 89, 25, text);
}

void keepTypedTextUnchosen(QComboBox* combo)
{
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo] {
        if (combo->currentIndex() == -1)
            return;
        const QString typed = combo->currentText();
        const int cursor = combo->lineEdit()->cursorPosition();
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(-1);
        combo->setEditText(typed);
        combo->lineEdit()->setCursorPosition(cursor);
    });
}

} // namespace formbuilder
