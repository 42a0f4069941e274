// SPDX-License-Identifier: MIT
#pragma once

#include "start/ProgramTitle.h"

#include <QString>

/// The taskbar text and the caption of plain messages and of the default error box.
inline const QString ApplicationTitle = QString::fromLatin1(start::ProgramTitle);
