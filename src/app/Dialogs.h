// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace app {

/// Every message box of the wizard goes through this interface. Texts are Windows-1252.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    /// Warning question: caption "Warning", warning icon, buttons "&Yes" and "&No", centred on
    /// the screen. True when the user answers Yes.
    virtual bool askWarning(const std::string& text) = 0;
    /// Plain message: the application title as caption, one OK button.
    virtual void showMessage(const std::string& text) = 0;
    /// The car list's error box: caption "I/O Error", error icon, one OK button.
    virtual void showIoError(const std::string& text) = 0;
    /// The default error box: caption the program's title, stop icon, one OK button.
    virtual void showError(const std::string& text) = 0;
};

} // namespace app
