#include "app/ReleaseSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace releasesetup {

void choosePlatform()
{
    // An empty value counts as unset, as Qt itself treats it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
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
