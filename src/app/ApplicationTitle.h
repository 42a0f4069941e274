#pragma once

#include <QString>

/// The taskbar text and the caption of plain messages and of the default error box.
inline const QString ApplicationTitle = QStringLiteral("Car Installer 1.3");
