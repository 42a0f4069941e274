// SPDX-License-Identifier: MIT
#include "app/PlatformStartWatch.h"

#include "start/StartupFailure.h"

#include <QGuiApplication>
#include <QMessageLogContext>
#include <QString>

#include <cstdio>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace {

// A message as Qt gave it, kept until it is clear whether it matters.
struct HeldMessage
{
    QtMsgType Type;
    QByteArray File;
    int Line;
    QByteArray Function;
    QByteArray Category;
    QString Text;
};

std::vector<HeldMessage>& heldMessages()
{
    static std::vector<HeldMessage> messages;
    return messages;
}

// Qt may log from another thread while the application object is made.
std::mutex& heldMessagesLock()
{
    static std::mutex lock;
    return lock;
}

QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Why the platforms could not start, as Qt said it: its messages other than the ones that
// only repeat that a plugin could not be loaded.
QString reasonFromHeldMessages()
{
    QStringList reasons;
    for (const HeldMessage& message : heldMessages()) {
        if (message.Type != QtWarningMsg && message.Type != QtCriticalMsg)
            continue;
        const QString text = message.Text.trimmed();
        if (!text.isEmpty() &&
            !text.startsWith(QLatin1String("Could not load the Qt platform plugin")) &&
            !reasons.contains(text))
            reasons.append(text);
    }
    return reasons.join(QLatin1String("; "));
}

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const std::lock_guard<std::mutex> held(heldMessagesLock());
    if (type != QtFatalMsg) {
        heldMessages().push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    QString reason = reasonFromHeldMessages();
    if (reason.isEmpty())
        reason = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    startupfailure::report("carinstaller cannot open a window on this display: " +
                           reason.toStdString());
    // Qt would abort after this handler returns; nothing of the program is running yet.
    ::_exit(1);
}

// The release folder brings no GL integration for Wayland, as none for X11: the widgets draw
// through shared memory. Qt says at the first window that it found none; that is no news.
void withoutGlIntegrationNotes(QtMsgType type, const QMessageLogContext& context,
                               const QString& text)
{
    if (type == QtWarningMsg && qstrcmp(context.category, "qt.qpa.wayland") == 0 &&
        (text.startsWith(QLatin1String("Failed to load client buffer integration")) ||
         text.startsWith(QLatin1String("Available client buffer integrations"))))
        return;
    if (previousHandler() != nullptr)
        previousHandler()(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

QString firstPlatform(const std::string& platforms)
{
    const QString first = QString::fromStdString(platforms).section(QLatin1Char(';'), 0, 0);
    return first.section(QLatin1Char(':'), 0, 0);
}

} // namespace

PlatformStartWatch::PlatformStartWatch(std::string platforms) : m_platforms(std::move(platforms))
{
    heldMessages().clear();
    previousHandler() = qInstallMessageHandler(holdOrFail);
}

PlatformStartWatch::~PlatformStartWatch()
{
    if (m_watching)
        qInstallMessageHandler(previousHandler());
}

void PlatformStartWatch::started()
{
    if (!m_watching)
        return;
    m_watching = false;
    qInstallMessageHandler(withoutGlIntegrationNotes);
    const std::lock_guard<std::mutex> held(heldMessagesLock());
    const QString asked = firstPlatform(m_platforms);
    const QString used = QGuiApplication::platformName();
    if (!asked.isEmpty() && used != asked) {
        const QString reason = reasonFromHeldMessages();
        std::fprintf(stderr,
                     "carinstaller: the Qt platform \"%s\" cannot start here%s; the wizard uses "
                     "\"%s\" instead\n",
                     qPrintable(asked), reason.isEmpty() ? "" : qPrintable(" (" + reason + ")"),
                     qPrintable(used));
    } else {
        for (const HeldMessage& message : heldMessages()) {
            const QMessageLogContext context(message.File.constData(), message.Line,
                                             message.Function.constData(),
                                             message.Category.constData());
            qt_message_output(message.Type, context, message.Text);
        }
    }
    heldMessages().clear();
}
