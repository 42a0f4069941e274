// SPDX-License-Identifier: MIT
#include "app/DesktopShell.h"

#include "app/Ansi.h"

#include <QDesktopServices>
#include <QUrl>

void DesktopShell::open(const std::string& address)
{
    // The address goes to the desktop as one URL, never through a command line, so nothing
    // in a package's credit line can add arguments. The outcome is not reported.
    QDesktopServices::openUrl(QUrl(fromAnsi(address), QUrl::TolerantMode));
}
