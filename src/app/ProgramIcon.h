// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

/// The program's icon: a small car, drawn at 16, 32, 48 and 64 pixels.
QIcon programIcon();

/// The green arrow pointing right on the button that opens the multiple selection.
QIcon arrowIcon();
