// SPDX-License-Identifier: MIT
#include "app/TForm1.h"

#include "app/Ansi.h"
#include "app/BusyGuard.h"
#include "app/ClickLabel.h"
#include "app/FormBuilder.h"
#include "app/Gradient.h"
#include "app/TabbedNotebook.h"
#include "app/TForm2.h"
#include "app/TForm3.h"
#include "gamefolder/GamePath.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "records/CarList.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <exception>
#include <utility>

TForm1::TForm1(WizardServices services)
    : m_startDialogs(services.dialogs), m_services{services.fileSystem, m_startDialogs,
                                                   services.shell, std::move(services.packageDir),
                                                   std::move(services.gamePathPreset)}
{
    m_startDialogs.hold();
    const formbuilder::LabelSizing sizing;
    createWindow();
    chooseFirstPage();
    // Until the start has finished and shown its boxes, input is watched: see eventFilter.
    QCoreApplication::instance()->installEventFilter(this);
}

void TForm1::chooseFirstPage()
{
    // The wizard opens with "Fehler" when setup.ini is missing, cannot be read or names no
    // model; none of these is reported. The start-up sequence takes the file as read here.
    m_state.PackageDir = m_services.packageDir;
    m_setupRead = package::readSetupIni(m_services.fileSystem, m_state.PackageDir);
    if (m_setupRead->unusable())
        SelectPage(QStringLiteral("Fehler"));
}

void TForm1::finishStart()
{
    if (m_started)
        return;
    m_started = true;
    // Labels are measured once, with the texts that start-up leaves them.
    const formbuilder::LabelSizing sizing;
    createRemainingPages();
    connectHandlers();
    FormCreate();
    // The picture's error comes after every box of the start-up sequence, as when the
    // window shows only once that sequence has run.
    if (m_pictureError)
        m_services.dialogs.showError(*std::exchange(m_pictureError, std::nullopt));
    if (m_shown)
        guarded(&TForm1::showAlternativeModels);
    showStartBoxes();
}

void TForm1::showStartBoxes()
{
    // A box that opened between a press and its release would take the release: the
    // button would stay down and its click be lost. So the boxes wait for the release.
    if (m_pressUnderway)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    m_startDialogs.release();
}

TForm1::~TForm1() = default;

void TForm1::setSecondaryWindows(TForm2* folderBrowser, TForm3* modelChooser)
{
    setSecondaryWindows([folderBrowser] { return folderBrowser; },
                        [modelChooser] { return modelChooser; });
    this->folderBrowser();
    this->modelChooser();
}

void TForm1::setSecondaryWindows(std::function<TForm2*()> makeFolderBrowser,
                                 std::function<TForm3*()> makeModelChooser)
{
    m_folderBrowser = nullptr;
    m_modelChooser = nullptr;
    m_makeFolderBrowser = std::move(makeFolderBrowser);
    m_makeModelChooser = std::move(makeModelChooser);
}

TForm2* TForm1::folderBrowser()
{
    if (!m_folderBrowser && m_makeFolderBrowser) {
        m_folderBrowser = std::exchange(m_makeFolderBrowser, nullptr)();
        // Only the main window keeps the program running.
        if (m_folderBrowser)
            m_folderBrowser->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return m_folderBrowser;
}

TForm3* TForm1::modelChooser()
{
    if (!m_modelChooser && m_makeModelChooser) {
        m_modelChooser = std::exchange(m_makeModelChooser, nullptr)();
        if (m_modelChooser) {
            m_modelChooser->setAttribute(Qt::WA_QuitOnClose, false);
            connect(m_modelChooser, &TForm3::modelChosen, this, &TForm1::chooseAlternativeModel);
        }
    }
    return m_modelChooser;
}

bool TForm1::running() const
{
    return BusyGuard::program().busy();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A run cannot stop half-way: the window stays until it has ended.
    if (running()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (m_folderBrowser)
        m_folderBrowser->close();
    if (m_modelChooser)
        m_modelChooser->close();
}

void TForm1::guarded(void (TForm1::*handler)())
{
    try {
        (this->*handler)();
    } catch (const std::exception& error) {
        m_services.dialogs.showError(error.what());
    }
}

void TForm1::onClick(QAbstractButton* button, void (TForm1::*handler)())
{
    connect(button, &QAbstractButton::clicked, this, [this, handler] { guarded(handler); });
}

void TForm1::connectHandlers()
{
    for (QPushButton* exit : {Button1, Button6, Button9, Button19})
        onClick(exit, &TForm1::Button1Click);
    onClick(Button12, &TForm1::Button12Click);
    onClick(Button15, &TForm1::Button15Click);
    onClick(TntButton4, &TForm1::TntButton4Click);

    // A language button fires whenever it becomes the selected one, also when set by code.
    for (QRadioButton* language : {RadioButton1, RadioButton2, RadioButton3, RadioButton6}) {
        connect(language, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected)
                guarded(&TForm1::RadioButtonClick);
        });
    }
    onClick(Button2, &TForm1::Button2Click);

    onClick(Button4, &TForm1::Button4Click);
    onClick(Button5, &TForm1::Button5Click);
    connect(Label6, &ClickLabel::clicked, this, [this] { guarded(&TForm1::Label6Click); });
    connect(Label21, &ClickLabel::clicked, this, [this] { guarded(&TForm1::Label21Click); });
    connect(Label36, &ClickLabel::clicked, this, [this] { guarded(&TForm1::Label36Click); });

    onClick(Button7, &TForm1::Button7Click);
    onClick(Button8, &TForm1::Button8Click);
    onClick(Button16, &TForm1::Button16Click);
    onClick(BitBtn1, &TForm1::BitBtn1Click);
    onClick(Button20, &TForm1::Button20Click);
    onClick(Button21, &TForm1::Button21Click);

    onClick(Button17, &TForm1::Button17Click);
    onClick(Button18, &TForm1::Button18Click);
    onClick(TntButton1, &TForm1::TntButton1Click);
    onClick(TntButton2, &TForm1::TntButton2Click);
    onClick(TntButton3, &TForm1::TntButton3Click);

    // A combo box changes when the user picks a row or types; typing leaves no row chosen.
    for (auto [combo, handler] : {std::pair{ComboBox1, &TForm1::ComboBox1Change},
                                  std::pair{ComboBox7, &TForm1::ComboBox7Change}}) {
        connect(combo, &QComboBox::activated, this, [this, handler] { guarded(handler); });
        // makeEditable, connected when the box was made, has left no row chosen.
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                [this, handler] { guarded(handler); });
    }
    connectUndoLink();
}

void TForm1::FormCreate()
{
    // No start-up step ends the program or keeps the next one from running: a step that
    // fails shows its error and start-up goes on. Above all an existing car list must still
    // be loaded, or the next installation would save the list without it.
    for (auto step : {&TForm1::StartLanguage, &TForm1::ReadPackage, &TForm1::SplitCredits,
                      &TForm1::ScanColorVariants, &TForm1::ReadGamePathFromRegistry,
                      &TForm1::LoadExistingCarList, &TForm1::updateUndoLink})
        guarded(step);
}

void TForm1::LoadExistingCarList()
{
    // A folder of that name is a car list that cannot be read: reading it reports the error,
    // and the bookkeeping will not replace it.
    const std::string list = gamePath(records::CarListFileName);
    if (m_services.fileSystem.fileExists(list) || m_services.fileSystem.folderExists(list))
        LoadCarList();
}

void TForm1::StartLanguage()
{
    // RadioButton1 ("deutsch") is selected from the start, so the language start selects
    // English and then German to make the handler fire for German. The English pass would
    // be overwritten in full (state, car lists, every caption), so the German one runs alone.
    RadioButtonClick();
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded(&TForm1::FormShow);
        if (m_started)
            guarded(&TForm1::showAlternativeModels);
        // The first frame finishes the start; should none come (a window the display does
        // not expose), the start finishes all the same a moment later.
        QTimer::singleShot(StartWithoutFrameMilliseconds, this, &TForm1::finishStart);
    }
}

void TForm1::paintEvent(QPaintEvent*)
{
    // One row of the gradient, stretched down the window's whole outer height: each column
    // keeps its exact grey.
    static const QImage row = [] {
        QImage image(GradientColumns, 1, QImage::Format_RGB32);
        for (int x = 0; x < GradientColumns; ++x) {
            const int level = gradientLevel(x);
            image.setPixel(x, 0, qRgb(level, level, level));
        }
        return image;
    }();
    QPainter painter(this);
    painter.drawImage(QRect(0, 0, GradientColumns, frameGeometry().height() + 1), row);

    // The first frame is on its way to the screen: what it does not show is built next.
    if (!m_started && !m_startQueued) {
        m_startQueued = true;
        QMetaObject::invokeMethod(this, &TForm1::finishStart, Qt::QueuedConnection);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // A press that reaches the window before its first frame has finished the start (input
    // sent by a script, or a click in the first moments) finishes it first: no button the
    // press reaches is left without its handler. The start's boxes follow its release.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
        if (widget->window() == this) {
            m_pressUnderway = true;
            finishStart();
        }
        break;
    // In any window: a press on this one may open another that takes the release.
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->isAutoRepeat())
            break;
        m_pressUnderway = false;
        // After the release has reached its button and the click its handler.
        if (m_started)
            QMetaObject::invokeMethod(this, &TForm1::showStartBoxes, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::SelectPage(const QString& caption)
{
    TabbedNotebook1->setActivePage(caption);
}

std::string TForm1::gameFolder() const
{
    // A folder that Windows-1252 cannot spell ("C:\HryČ\") goes through a drive letter of this
    // run instead of turning into "C:\Hry?\"; the path box keeps the text as typed.
    return m_services.fileSystem.wizardPathOfText(toUtf8Text(Edit1->text()));
}

std::string TForm1::gamePath(std::string_view relative) const
{
    return gamefolder::joinGamePath(gameFolder(), relative);
}

void TForm1::setCaption(QLabel* label, const QString& text)
{
    // Captions come from package files: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    formbuilder::fitToText(label);
}

void TForm1::Button1Click()
{
    if (m_services.dialogs.askWarning(uiText(lang::TextExitQuestion)))
        close();
}

void TForm1::Button12Click()
{
    close();
}

void TForm1::Button15Click()
{
    close();
}

void TForm1::TntButton4Click()
{
    close();
}
