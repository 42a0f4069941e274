// SPDX-License-Identifier: MIT
#pragma once

#include "app/TabbedNotebook.h"
#include "app/TForm1.h"
#include "platform/FileSystem.h"
#include "RecordingShell.h"
#include "ScriptedDialogs.h"
#include "TempFolder.h"

#include <QAbstractButton>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

/// A fresh main window per test over a temporary package folder, a Wine prefix whose drive C
/// lies in the same temporary folder, scripted dialogs and a recording shell.
class WizardFixture : public ::testing::Test
{
protected:
    static constexpr const char* DefaultSetup =
        "Roadster, Anna, anna.mail\r\ncar.4ds\r\n\r\nbody.bmp\r\n";

    WizardFixture()
    {
        m_root.makeFolder("prefix/drive_c");
        m_root.makeFolder("prefix/dosdevices");
        std::filesystem::create_directory_symlink("../drive_c",
                                                  m_root.path() / "prefix/dosdevices/c:");
        m_root.makeFolder("package");
    }

    void writePackage(std::string_view relative, std::string_view content = "x")
    {
        m_root.write("package/" + std::string(relative), content);
    }

    /// Creates the main window as it is before its first frame: start-up not finished.
    TForm1& construct()
    {
        m_fs = std::make_unique<platform::FileSystem>(m_root.path() / "prefix", m_root.path());
        m_form = std::make_unique<TForm1>(WizardServices{*m_fs, m_dialogs, m_shell, packageDir()});
        return *m_form;
    }

    /// Creates the main window and runs its start-up sequence.
    TForm1& start()
    {
        construct().finishStart();
        return *m_form;
    }

    /// The default package with a credit line, a model and one texture.
    TForm1& startWithDefaultPackage()
    {
        writePackage("setup.ini", DefaultSetup);
        // The model it names: an installation without its model fails.
        if (!m_root.exists("package/models/car.4ds"))
            writePackage("models/car.4ds", "MODEL");
        return start();
    }

    std::string packageDir() const { return m_root.dir() + "package/"; }

    template <class Widget = QWidget> Widget* control(const char* name) const
    {
        auto* widget = m_form->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void click(const char* name) const { control<QAbstractButton>(name)->click(); }
    QString page() const { return m_form->notebook()->activePage(); }

    testsupport::TempFolder m_root;
    std::unique_ptr<platform::FileSystem> m_fs;
    testsupport::ScriptedDialogs m_dialogs;
    testsupport::RecordingShell m_shell;
    std::unique_ptr<TForm1> m_form;
};
