// SPDX-License-Identifier: MIT
#pragma once

#include "lang/Language.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class TForm1;

namespace app {
class Dialogs;
}

namespace platform {
class FileSystem;
}

/// The installations of a game folder that can be undone, newest first, with the undo of one
/// and every newer one: modal over the wizard, in the wizard's language.
class InstallationsWindow final : public QDialog
{
    Q_OBJECT

public:
    /// The wizard runs the undo off its thread; the file system is the wizard's, read here only
    /// on the window's thread.
    InstallationsWindow(TForm1& wizard, platform::FileSystem& fileSystem, app::Dialogs& dialogs,
                        std::string gameFolder, lang::Language language);

    /// Shows the window centred over the wizard, modal over it.
    void popUp();

    /// Lists the records as they are on disk now, keeping the selected one selected while it
    /// is there, the newest otherwise. Runs each time the window is shown or activated, since
    /// another program may add or undo installations meanwhile.
    void refresh();

    QTreeWidget* InstallationList = nullptr;
    /// What the last undo did, in one line; empty until an undo has run.
    QLabel* UndoneLine = nullptr;
    QPushButton* UndoButton = nullptr;
    QPushButton* CloseButton = nullptr;

signals:
    /// An undo ran: the game folder may have changed, whether or not it succeeded.
    void undoRan();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void undoSelected();
    // One run of the undo job off the window's thread; false when it threw, which is shown.
    template <class Work> bool runWaiting(Work work);
    QString carsText(const std::vector<std::string>& replaced) const;

    TForm1& m_wizard;
    platform::FileSystem& m_fs;
    app::Dialogs& m_dialogs;
    std::string m_gameFolder;
    lang::Language m_language;
    // A run goes on off the window's thread.
    // An undo is being asked for or run: the list stays as the player chose from it.
    bool m_undoing = false;
};
