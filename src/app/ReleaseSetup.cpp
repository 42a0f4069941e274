// SPDX-License-Identifier: MIT
#include "app/ReleaseSetup.h"

#include "start/PlatformChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace releasesetup {

// Prepares Qt on both sides of the making of the application object: the platform list goes into
// the environment before it, and the fonts are added after it, since applicationDirPath needs that
// object.
std::string choosePlatform(const std::vector<std::string>& arguments)
{
    std::string named = startupfailure::platformsToTry(arguments);
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(named));
    return named;
}

void registerBundledFonts()
{
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    // An absent folder gives an empty list, so the loop adds nothing.
    const QStringList files =
        fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QString& file : files)
        QFontDatabase::addApplicationFont(fonts.filePath(file));
}

} // namespace releasesetup
