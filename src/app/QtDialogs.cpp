// SPDX-License-Identifier: MIT
#include "app/QtDialogs.h"

#include "app/Ansi.h"
#include "app/ApplicationTitle.h"
#include "platform/FileSystem.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

// Shows the wizard's messages and questions as modal Qt boxes that block the caller until they are
// closed. Every text first passes through shown, which turns it into a QString; the plain messages
// then share showOk and differ only in icon and caption, while askWarning builds its own box to
// report the choice.
QString QtDialogs::shown(const std::string& text) const
{
    return m_fileSystem ? fromUtf8Text(m_fileSystem->shownText(text)) : fromAnsi(text);
}

void QtDialogs::showOk(QMessageBox::Icon icon, const QString& caption,
                       const std::string& text) const
{
    QMessageBox box(icon, caption, shown(text), QMessageBox::Ok);
    // Messages carry paths and names from outside: never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtDialogs::askWarning(const std::string& text)
{
    // Caption and buttons stay English in every language of the wizard.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), shown(text));
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // The box is not shown yet, so it must take the size of its contents here, or the centring
    // below would use a wrong frame.
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->geometry().center());
        box.move(frame.topLeft());
    }
    box.exec();
    // Escape counts as No, so only the Yes button gives true.
    return box.clickedButton() == yes;
}

void QtDialogs::showMessage(const std::string& text)
{
    showOk(QMessageBox::NoIcon, ApplicationTitle, text);
}

void QtDialogs::showIoError(const std::string& text)
{
    showOk(QMessageBox::Critical, QStringLiteral("I/O Error"), text);
}

void QtDialogs::showError(const std::string& text)
{
    showOk(QMessageBox::Critical, ApplicationTitle, text);
}
