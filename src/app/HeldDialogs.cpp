// SPDX-License-Identifier: MIT
#include "app/HeldDialogs.h"

#include <utility>

void HeldDialogs::release()
{
    m_holding = false;
    // Each box runs an event loop of its own, in which a handler may show further boxes.
    const auto held = std::exchange(m_held, {});
    for (const auto& [show, text] : held)
        (m_shown.*show)(text);
}

bool HeldDialogs::askWarning(const std::string& text)
{
    release();
    return m_shown.askWarning(text);
}

void HeldDialogs::showMessage(const std::string& text)
{
    showOrHold(&app::Dialogs::showMessage, text);
}

void HeldDialogs::showIoError(const std::string& text)
{
    showOrHold(&app::Dialogs::showIoError, text);
}

void HeldDialogs::showError(const std::string& text)
{
    showOrHold(&app::Dialogs::showError, text);
}

void HeldDialogs::showOrHold(Show show, const std::string& text)
{
    if (m_holding)
        m_held.emplace_back(show, text);
    else
        (m_shown.*show)(text);
}
