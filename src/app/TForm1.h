// SPDX-License-Identifier: MIT
#pragma once

#include "app/HeldDialogs.h"
#include "app/WizardServices.h"
#include "app/WizardState.h"
#include "package/SetupIni.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ClickLabel;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TabbedNotebook;
class TForm2;
class TForm3;

namespace staging {
class InstallProgress;
}

namespace job {
struct BackupOffers;
struct InstallJobInput;
struct InstallJobOutcome;
struct InstallRequest;
} // namespace job

namespace platform {
template <class T> class Result;
}

/// The wizard's main window. Its controls carry their names (Button8, Edit1) as object names, and
/// its event handlers are the methods named after control and event; the work behind them
/// lives in the subsystem libraries.
class TForm1 final : public QWidget
{
    Q_OBJECT

public:
    /// Builds what the first frame shows: the frame and the page the wizard opens with.
    explicit TForm1(WizardServices services);
    ~TForm1() override;

    /// Builds the pages the first frame does not show and runs the start-up sequence
    /// (FormCreate); the handlers are connected only then. The first painted frame asks for
    /// it, so the window shows before this work; only the first call does anything.
    void finishStart();

    /// The two secondary windows, created after this one.
    void setSecondaryWindows(TForm2* folderBrowser, TForm3* modelChooser);
    /// The same, each made by its maker when it is first needed: a window the user never
    /// opens costs nothing at start-up.
    void setSecondaryWindows(std::function<TForm2*()> makeFolderBrowser,
                             std::function<TForm3*()> makeModelChooser);

    /// Makes the progress shown by installation runs (a ProgressWindow unless set); it is told
    /// on the window's thread.
    using ProgressFactory = std::function<std::unique_ptr<staging::InstallProgress>()>;
    void setProgressFactory(ProgressFactory factory);

    /// An installation runs: the wizard waits for it, and nothing may change its input.
    bool running() const;

    /// Runs work off the window's thread while the wizard waits, as an installation runs: the
    /// pages, the close box and the browser's OK do nothing meanwhile, and a long run shows its
    /// progress above `owner` (this window when null). The work gets a file system of its own.
    /// Throws what the work threw.
    void runWhileWaiting(
        QWidget* owner,
        const std::function<void(platform::FileSystem&, staging::InstallProgress&)>& work);

    WizardState& state() { return m_state; }
    const WizardState& state() const { return m_state; }
    TabbedNotebook* notebook() const { return TabbedNotebook1; }

    // Start-up and painting.
    void FormCreate();
    void FormShow();

    // Exit buttons.
    void Button1Click();
    void Button12Click();
    void Button15Click();
    void TntButton4Click();

    // Language page.
    void RadioButtonClick();
    void Button2Click();

    // Introduction page.
    void Button4Click();
    void Button5Click();
    void Label6Click();
    void Label21Click();
    void Label36Click();
    void ComboBox7Change();

    // The undo link on the language page, shown while the game folder holds undo records.
    void UndoLinkClick();

    // Choose page and multiple selection.
    void Button7Click();
    void Button8Click();
    void Button16Click();
    void ComboBox1Change();
    void BitBtn1Click();
    void Button20Click();
    void Button21Click();

    // Advanced and add-on colour pages.
    void Button17Click();
    void Button18Click();
    void TntButton1Click();
    void TntButton2Click();
    void TntButton3Click();

    // Helpers of the handlers.
    void SelectCatalogEntry();
    /// The installation with its records, into a game folder that exists or, when asked, is
    /// made first (which then gets no records). A run that fails is shown in the error box:
    /// false then.
    bool InstallFiles(bool createGameFolder = false);
    /// Offers the model backup for the cars now to be replaced, after the multiple selection
    /// changed; keeps the user's "ja" while it can still be chosen.
    void OfferModelBackup();
    void LoadCarList();
    void ReadGamePathFromRegistry();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Closing the main window ends the program: the secondary windows close with it.
    void closeEvent(QCloseEvent* event) override;

private:
    // Window construction, one page group per source file. The frame, the language page and
    // the error page come first: the wizard opens with one of the two.
    void createWindow();
    void createLanguagePage();
    void createErrorPage();
    void createRemainingPages();
    void createIntroPage();
    void createChooseAndAdvancedPages();
    void createFinishedPage();
    void createCarListPage();
    void createAddonColorPage();
    void connectHandlers();
    void chooseFirstPage();
    void showAlternativeModels();

    // The undo link: its caption in the language in force, shown only while the game folder
    // of the path box holds an undo record; after an undo the car list is read again.
    void connectUndoLink();
    void updateUndoLink();
    void afterUndo();

    // Start-up steps.
    void StartLanguage();
    void ReadPackage();
    void SplitCredits();
    void ScanColorVariants();
    void LoadExistingCarList();

    // Replacement records.
    void ShowCarList();
    /// Shows a car list file's message in the "I/O Error" box, when there is one.
    void showCarListNotice(const std::optional<std::string>& notice);
    // Package options and the readme.
    std::vector<std::string> alternativeModels() const;
    void chooseAlternativeModel(const QString& fileName);
    void LoadReadme();

    // Language application.
    void RewriteCarLists(const std::array<std::string_view, catalogue::CatalogRowCount>& names);
    void ApplyCaptions();

    /// Shows a page by its caption.
    void SelectPage(const QString& caption);
    /// Sets a label's caption and lets it take the size of its text.
    static void setCaption(QLabel* label, const QString& text);
    /// The game folder: the path box's text as a wizard path.
    std::string gameFolder() const;
    /// A path inside the game folder (see gamefolder::joinGamePath).
    std::string gamePath(std::string_view relative) const;
    /// A text of the language in force.
    const std::string& uiText(lang::TextKey key) const { return m_state.UiText[key]; }

    // The cars a run replaces: the car rows selected in ListBox2, or else the current entry.
    std::vector<int> selectedRows() const;
    std::vector<catalogue::CatalogEntry> carsToReplace() const;
    bool carChosen() const;
    /// The backups the game folder offers for the cars to be replaced.
    job::BackupOffers backupOffers() const;

    // The installation as the controls ask for it, and the run on a thread of its own while
    // the window waits.
    job::InstallRequest installRequest(bool createGameFolder);
    platform::Result<job::InstallJobOutcome> runInstallJob(const job::InstallJobInput& input);

    /// Runs a handler; an error ends it and is shown in the default error box.
    void guarded(void (TForm1::*handler)());
    void onClick(QAbstractButton* button, void (TForm1::*handler)());

    // The boxes of the start wait until it has finished (see finishStart); made before
    // m_services, which hands them on.
    HeldDialogs m_startDialogs;
    WizardServices m_services;
    WizardState m_state;
    bool m_shown = false;
    bool m_started = false;
    bool m_startQueued = false;
    // A mouse button or key went down on this window and has not come up yet.
    bool m_pressUnderway = false;
    // The loading error of setup.bmp, when the window showed before the start-up sequence ran.
    std::optional<std::string> m_pictureError;
    void showStartBoxes();
    static constexpr int StartWithoutFrameMilliseconds = 250;
    // setup.ini as read to choose the first page, until the start-up sequence takes it.
    std::optional<package::SetupIni> m_setupRead;
    TForm2* folderBrowser();
    TForm3* modelChooser();
    TForm2* m_folderBrowser = nullptr;
    TForm3* m_modelChooser = nullptr;
    std::function<TForm2*()> m_makeFolderBrowser;
    std::function<TForm3*()> m_makeModelChooser;
    ProgressFactory m_progressFactory;

public:
    // The controls, by the names the handlers are named after.
    QLabel* Image2 = nullptr;
    TabbedNotebook* TabbedNotebook1 = nullptr;

    // Page "Sprache".
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;
    ClickLabel* UndoLink = nullptr;

    // Page "Einleitung".
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    ClickLabel* Label6 = nullptr;
    QLabel* Image1 = nullptr;
    QComboBox* ComboBox7 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    ClickLabel* Label21 = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label35 = nullptr;
    ClickLabel* Label36 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;

    // Page "Waehlen".
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label17 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button16 = nullptr;
    QLabel* Label10 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* Label11 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QLabel* Label24 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;

    // Page "Mehrfachauswahl".
    QLabel* Label31 = nullptr;
    QLabel* Label32 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QPushButton* Button20 = nullptr;
    QPushButton* Button21 = nullptr;

    // Page "Advanced".
    QLabel* Label26 = nullptr;
    QLabel* Label27 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QLabel* Label29 = nullptr;
    QLabel* Label28 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QLabel* Label30 = nullptr;
    QPushButton* Button17 = nullptr;
    QPushButton* Button18 = nullptr;
    QPushButton* Button19 = nullptr;

    // Page "Fertig".
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button11 = nullptr;
    QPushButton* Button12 = nullptr;

    // Page "Fehler".
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label25 = nullptr;
    QPushButton* Button13 = nullptr;
    QPushButton* Button14 = nullptr;
    QPushButton* Button15 = nullptr;

    // Page "Autoliste": work controls only.
    QTreeWidget* ListView1 = nullptr;

    // Page "addoncolor".
    QLabel* TntLabel1 = nullptr;
    QLabel* TntLabel2 = nullptr;
    QComboBox* TntComboBox1 = nullptr;
    QLabel* TntLabel3 = nullptr;
    QComboBox* TntComboBox2 = nullptr;
    QLabel* TntLabel4 = nullptr;
    QComboBox* TntComboBox3 = nullptr;
    QLabel* TntLabel5 = nullptr;
    QComboBox* TntComboBox4 = nullptr;
    QPushButton* TntButton1 = nullptr;
    QPushButton* TntButton2 = nullptr;
    QPushButton* TntButton3 = nullptr;
    QPushButton* TntButton4 = nullptr;
};
