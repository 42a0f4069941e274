// SPDX-License-Identifier: MIT
#pragma once

#include "app/Dialogs.h"

#include <string>
#include <vector>

/// Passes every dialog on to another service, but while held keeps the message boxes back
/// and shows them, in the order they came, when released. A question is never held, it
/// needs its answer: the boxes held before it are shown first.
class HeldDialogs final : public app::Dialogs
{
public:
    explicit HeldDialogs(app::Dialogs& shown) : m_shown(shown) {}

    void hold() { m_holding = true; }
    /// Shows the boxes held so far; every later one is shown at once.
    void release();
    bool holding() const { return m_holding; }

    bool askWarning(const std::string& text) override;
    void showMessage(const std::string& text) override;
    void showIoError(const std::string& text) override;
    void showError(const std::string& text) override;

private:
    using Show = void (app::Dialogs::*)(const std::string&);
    void showOrHold(Show show, const std::string& text);

    app::Dialogs& m_shown;
    bool m_holding = false;
    std::vector<std::pair<Show, std::string>> m_held;
};
