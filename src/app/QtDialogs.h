#pragma once

#include "platform/Dialogs.h"

/// The wizard's message boxes as Qt message boxes.
class QtDialogs final : public platform::Dialogs
{
public:
    bool askWarning(const std::string& text) override;
    void showMessage(const std::string& text) override;
    void showIoError(const std::string& text) override;
    void showError(const std::string& text) override;
};
