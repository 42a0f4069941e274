// SPDX-License-Identifier: MIT
#pragma once

#include "gamefolder/FolderBrowser.h"

#include <QWidget>

#include <filesystem>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TForm1;

namespace app {
class Dialogs;
}

/// The folder browser "Search Folder", a separate window that does not block the main one.
/// OK writes the chosen folder into the main window's path box.
class TForm2 final : public QWidget
{
    Q_OBJECT

public:
    TForm2(TForm1& mainForm, const std::filesystem::path& winePrefix, app::Dialogs& dialogs);

    /// Shows the browser centred over the main window, or only raises it when it is open.
    void popUp();

    void FormShow();
    void DirectoryListBox1Change();
    void Button1Click();

    QLineEdit* Edit1 = nullptr;
    QListWidget* DirectoryListBox1 = nullptr;
    QComboBox* DriveComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    /// Escape closes the browser as its close box does: nothing is written.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opens a line of the folder list; an error leaves the browser where it was.
    void openEntry(int row);
    void chooseDrive(int index);
    // Shows the model's folder lines and drive.
    void refresh();
    // Runs a step of the browser; an error shows in the default error box.
    template <class Step> bool guarded(Step step);

    TForm1& m_mainForm;
    app::Dialogs& m_dialogs;
    gamefolder::FolderBrowser m_browser;
};
