// SPDX-License-Identifier: MIT
#include "app/BusyGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {

// Counts the live runs and, while there is one, filters events at the application object, ahead of
// the widgets they are meant for. Input and close events are swallowed there, except for windows
// that belongsToRun() has marked with a dynamic property. The count has no lock, and a filter must
// share the application object's thread, so runs begin and end on that thread.
constexpr const char* RunWindowProperty = "carinstallerRunWindow";

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

BusyGuard& BusyGuard::program()
{
    static BusyGuard guard;
    return guard;
}

BusyGuard::Run::Run()
{
    BusyGuard& guard = program();
    // Only the step from 0 to 1 installs the filter; a nested run just raises the count.
    if (guard.m_runs++ == 0 && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(&guard);
}

BusyGuard::Run::~Run()
{
    BusyGuard& guard = program();
    if (--guard.m_runs == 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(&guard);
}

void BusyGuard::belongsToRun(QWidget* window)
{
    window->setProperty(RunWindowProperty, true);
}

bool BusyGuard::eventFilter(QObject* watched, QEvent* event)
{
    const bool input = isInput(event->type());
    const bool close = event->type() == QEvent::Close;
    if (!busy() || (!input && !close) || !watched->isWidgetType())
        return false;
    const QWidget* widget = static_cast<QWidget*>(watched);
    // The mark sits on the top-level window, so its child controls pass as well.
    if (widget->window()->property(RunWindowProperty).toBool())
        return false;
    // A run cannot stop half-way: no window closes until it has ended.
    if (close) {
        if (!widget->isWindow())
            return false;
        // Swallowing the event is not enough: a close event starts out accepted, and
        // QWidget::close() would still hide the window.
        event->ignore();
    }
    return true;
}
