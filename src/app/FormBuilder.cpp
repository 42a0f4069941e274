// SPDX-License-Identifier: MIT
#include "app/FormBuilder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace formbuilder {

namespace {

constexpr int HeadlineWidth = 189;
constexpr int HeadlineHeight = 24;

void fitHeadline(QLabel* headline)
{
    // The headline keeps its fixed box, but a font that draws it wider may not clip it.
    headline->resize(std::max(HeadlineWidth, headline->sizeHint().width()), HeadlineHeight);
}

void measure(QLabel* label, bool headline)
{
    if (headline)
        fitHeadline(label);
    else
        label->adjustSize();
}

// Measures a label when it is first shown, then lets go of it.
class MeasureOnShow final : public QObject
{
public:
    MeasureOnShow(bool headline, QObject* parent) : QObject(parent), m_headline(headline) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            measure(static_cast<QLabel*>(watched), m_headline);
        }
        return false;
    }

private:
    bool m_headline;
};

void measureOnShow(QLabel* label, bool headline)
{
    static QPointer<MeasureOnShow> filters[2];
    QPointer<MeasureOnShow>& filter = filters[headline ? 1 : 0];
    if (!filter)
        filter = new MeasureOnShow(headline, QCoreApplication::instance());
    label->installEventFilter(filter);
}

struct PendingSize
{
    QPointer<QLabel> label;
    bool headline = false;
};

// The labels noted by the LabelSizing that lives, if one does; windows are built on the GUI
// thread only.
std::vector<PendingSize>* pendingSizes = nullptr;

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
    for (const PendingSize& entry : *pending) {
        QLabel* label = entry.label.data();
        if (!label)
            continue;
        // What the window shows first is measured now; a label on a page not shown yet, or
        // hidden itself, when it first shows: a page never visited is never measured.
        if (label->isVisibleTo(label->window()))
            measure(label, entry.headline);
        else
            measureOnShow(label, entry.headline);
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
        fitHeadline(widget);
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

void makeEditable(QComboBox* combo)
{
    // A combo box gives a new line edit a completer of its own unless it has one already, and
    // a completer costs a model and its connections. Every box takes this one, and at once
    // lets go of it again.
    static QPointer<QCompleter> placeholder;
    if (!placeholder)
        placeholder = new QCompleter(QCoreApplication::instance());
    // What QComboBox::setEditable does besides: a popup list gets a scroll bar when needed.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    if (combo->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, combo))
        combo->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* edit = new QLineEdit(combo);
    edit->setPalette(combo->palette());
    edit->setCompleter(placeholder);
    combo->setLineEdit(edit);
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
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
