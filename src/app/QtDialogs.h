// SPDX-License-Identifier: MIT
#pragma once

#include "app/Dialogs.h"

#include <QMessageBox>
#include <QString>

namespace platform {
class FileSystem;
}

/// The wizard's message boxes as Qt message boxes.
class QtDialogs final : public app::Dialogs
{
public:
    /// With the run's file system, messages spell a folder that a drive letter of the run
    /// stands for as the user knows it (see FileSystem::shownText).
    explicit QtDialogs(const platform::FileSystem* fileSystem = nullptr) : m_fileSystem(fileSystem)
    {
    }

    bool askWarning(const std::string& text) override;
    void showMessage(const std::string& text) override;
    void showIoError(const std::string& text) override;
    void showError(const std::string& text) override;

private:
    QString shown(const std::string& text) const;
    void showOk(QMessageBox::Icon icon, const QString& caption, const std::string& text) const;

    const platform::FileSystem* m_fileSystem;
};
