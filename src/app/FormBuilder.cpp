#include "app/FormBuilder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace formbuilder {

namespace {

struct PendingSize
{
    QPointer<QLabel> label;
    bool headline = false;
};

// The labels noted by the LabelSizing that lives, if one does; windows are built on the GUI
// thread only.
std::vector<PendingSize>* pendingSizes = nullptr;

constexpr int HeadlineWidth = 189;
constexpr int HeadlineHeight = 24;

void fitHeadline(QLabel* headline, int textWidth)
{
    // The headline keeps its designed box; a wider font may not clip it.
    headline->resize(std::max(HeadlineWidth, textWidth), HeadlineHeight);
}

} // namespace

LabelSizing::LabelSizing() : m_outermost(pendingSizes == nullptr)
{
    if (m_outermost)
        pendingSizes = new std::vector<PendingSize>;
}

LabelSizing::~LabelSizing()
{
    if (!m_outermost)
        return;
    const std::unique_ptr<std::vector<PendingSize>> pending(std::exchange(pendingSizes, nullptr));
    // Every page carries the same headline: it is measured once.
    QString measuredText;
    QFont measuredFont;
    int measuredWidth = -1;
    for (const PendingSize& entry : *pending) {
        QLabel* label = entry.label.data();
        if (!label)
            continue;
        if (!entry.headline) {
            label->adjustSize();
            continue;
        }
        if (measuredWidth < 0 || label->text() != measuredText || label->font() != measuredFont) {
            measuredText = label->text();
            measuredFont = label->font();
            measuredWidth = label->sizeHint().width();
        }
        fitHeadline(label, measuredWidth);
    }
}

void fitToText(QLabel* label)
{
    if (pendingSizes)
        pendingSizes->push_back({label, false});
    else
        label->adjustSize();
}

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
    fitToText(widget);
    return widget;
}

QLabel* headline(QWidget* parent, const char* name)
{
    auto* widget = place(new QLabel(QStringLiteral("Torvane Car Mod Installer"), parent), name, 8,
                         16, HeadlineWidth, HeadlineHeight);
    widget->setTextFormat(Qt::PlainText);
    QFont font = widget->font();
    font.setPixelSize(20);
    widget->setFont(font);
    if (pendingSizes)
        pendingSizes->push_back({widget, true});
    else
        fitHeadline(widget, widget->sizeHint().width());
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
