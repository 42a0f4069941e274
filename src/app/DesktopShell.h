// SPDX-License-Identifier: MIT
#pragma once

#include "app/Shell.h"

/// Opens addresses with the desktop's default program (xdg-open or the portal).
class DesktopShell final : public app::Shell
{
public:
    void open(const std::string& address) override;
};
