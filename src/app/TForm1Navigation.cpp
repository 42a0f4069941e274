// SPDX-License-Identifier: MIT
// Moves between the pages, the option detection when the introduction is left, and the
// finishing action of the choose page.
#include "app/Ansi.h"
#include "app/TabbedNotebook.h"
#include "app/TForm1.h"
#include "app/WidgetState.h"
#include "job/InstallRequest.h"
#include "package/PackageOptions.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Handles the buttons that lead from page to page, with m_state.FinishRoute deciding what the
// finishing button does. Button5Click derives the route from the package's content, and
// Button8Click then installs or opens the Advanced or the colour page. The last button of each of
// those pages sets RouteInstall and calls Button8Click again to install. The way back restores the
// earlier route, so that the same pages come up again.
void TForm1::Button2Click()
{
    LoadReadme();
    SelectPage(QStringLiteral("Einleitung"));
}

void TForm1::Button4Click()
{
    SelectPage(QStringLiteral("Sprache"));
}

void TForm1::Button5Click()
{
    SelectPage(QStringLiteral("Waehlen"));
    Edit1->setFocus();

    // Starts from the plain route on each pass. The later checks may override it: with
    // addoncolor.ini and vehicles.bin but no sounds, it becomes RouteAddonColor first and
    // RouteAdvanced at the end.
    m_state.FinishRoute = RouteInstall;
    m_state.HasVehiclesBin = 0;
    const auto options = package::detectPackageOptions(m_services.fileSystem, m_state.PackageDir);
    if (options.hasSounds)
        m_state.FinishRoute = RouteAdvanced;
    if (options.hasAddonColorIni && m_state.FinishRoute != RouteAdvanced)
        m_state.FinishRoute = RouteAddonColor;

    Button18->setText(
        fromAnsi(uiText(options.hasAddonColorIni ? lang::TextNext : lang::TextFinish)));
    // At this point RouteAdvanced can only mean sounds. If the vehicles.bin check ran earlier, a
    // package without sounds would get the sounds box enabled.
    if (m_state.FinishRoute == RouteAdvanced) {
        Label27->setEnabled(true);
        CheckBox1->setEnabled(true);
        Button8->setText(fromAnsi(uiText(lang::TextNext)));
    }
    if (m_state.FinishRoute == RouteAddonColor)
        Button8->setText(fromAnsi(uiText(lang::TextNext)));
    if (options.hasVehiclesBin) {
        m_state.HasVehiclesBin = 1;
        Label28->setEnabled(true);
        CheckBox3->setEnabled(true);
        Button8->setText(fromAnsi(uiText(lang::TextNext)));
        m_state.FinishRoute = RouteAdvanced;
    }
}

void TForm1::Button7Click()
{
    SelectPage(QStringLiteral("Einleitung"));
}

void TForm1::Button8Click()
{
    platform::FileSystem& fs = m_services.fileSystem;

    if (m_state.FinishRoute == RouteInstall) {
        const std::string folder = gameFolder();
        // Without a chosen car or a folder, the user gets a message and the page stays.
        if (!carChosen() || folder.empty()) {
            m_services.dialogs.showMessage(uiText(lang::TextIncompleteInput));
        } else if (fs.folderExists(folder)) {
            // The page changes only when InstallFiles returns true.
            if (InstallFiles())
                SelectPage(QStringLiteral("Fertig"));
        } else if (m_services.dialogs.askWarning(uiText(lang::TextCreateFolderQuestion))) {
            // The folder is made with its models and maps folders; it receives no records.
            if (InstallFiles(true))
                SelectPage(QStringLiteral("Fertig"));
        }
    }

    if (m_state.FinishRoute == RouteAdvanced) {
        SelectPage(QStringLiteral("Advanced"));
        // Offered when any car to be replaced has a stock sound in the game.
        const job::BackupOffers offers = backupOffers();
        if (offers.Sounds) {
            CheckBox2->setEnabled(true);
            Label29->setEnabled(true);
        }
        if (offers.VehicleTable) {
            CheckBox4->setEnabled(true);
            Label30->setEnabled(true);
        }
    }

    if (m_state.FinishRoute == RouteAddonColor) {
        // Fills the questions and lists before the page comes into view.
        TntButton1Click();
        SelectPage(QStringLiteral("addoncolor"));
    }
}

void TForm1::Button17Click()
{
    // Button18Click may have set RouteInstall. Going back to RouteAdvanced makes the next
    // Button8Click open the Advanced page again instead of installing.
    if (isOwnEnabled(CheckBox1) || isOwnEnabled(CheckBox3))
        m_state.FinishRoute = RouteAdvanced;
    SelectPage(QStringLiteral("Waehlen"));
}

void TForm1::Button18Click()
{
    // Asks for the file again because RouteAdvanced takes precedence in Button5Click and so does
    // not tell whether there are colour questions.
    if (m_services.fileSystem.fileExists(m_state.PackageDir + "addoncolor.ini")) {
        TntButton1Click();
        SelectPage(QStringLiteral("addoncolor"));
    } else {
        // Must come before the call: with RouteAdvanced, Button8Click would merely reopen this
        // page.
        m_state.FinishRoute = RouteInstall;
        Button8Click();
    }
}

void TForm1::TntButton2Click()
{
    // Returns to the page the user came from: Advanced if one of its main boxes is enabled,
    // otherwise the choose page.
    if (isOwnEnabled(CheckBox1) || isOwnEnabled(CheckBox3)) {
        m_state.FinishRoute = RouteAdvanced;
        SelectPage(QStringLiteral("Advanced"));
    } else {
        m_state.FinishRoute = RouteAddonColor;
        SelectPage(QStringLiteral("Waehlen"));
    }
}

void TForm1::TntButton3Click()
{
    m_state.FinishRoute = RouteInstall;
    Button8Click();
}
