// SPDX-License-Identifier: MIT
#include "app/ReleaseSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace releasesetup {

std::string choosePlatform(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-platform" || arguments[i] == "--platform")
            return arguments[i + 1];
    }
    // An empty value counts as unset, as Qt itself treats it.
    std::string named = qEnvironmentVariable("QT_QPA_PLATFORM").trimmed().toStdString();
    if (named.empty()) {
        // A Wayland session without XWayland still gets a window, placed by the compositor.
        named = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "xcb;wayland";
    } else if (named.find(';') == std::string::npos && named != "xcb") {
        named += ";xcb";
    }
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(named));
    return named;
}

void registerBundledFonts()
{
    const QDir fonts(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                     QLatin1String(bundleFolderName) + QStringLiteral("/fonts"));
    const QStringList files =
        fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QString& file : files)
        QFontDatabase::addApplicationFont(fonts.filePath(file));
}

} // namespace releasesetup
