// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

/// The control's own enabled flag. A control on a page that is not shown reads as disabled
/// through its page; the wizard's decisions go by the control's own setting.
inline bool isOwnEnabled(const QWidget* widget)
{
    return widget->isEnabledTo(widget->parentWidget());
}
