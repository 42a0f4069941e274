// SPDX-License-Identifier: MIT
#include "app/TForm2.h"
#include "app/Ansi.h"
#include "app/BusyGuard.h"
#include "app/ScreenPlacement.h"

#include "app/Dialogs.h"
#include "app/FormBuilder.h"
#include "app/IndentedItemDelegate.h"
#include "app/TForm1.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include <exception>

using namespace formbuilder;

namespace {

// Shows the drives and folders that m_browser holds and hands the chosen folder to the main
// window. Each navigation step takes the same path: guarded() moves the model, refresh() rebuilds
// the list and the drive selector from it, and DirectoryListBox1Change() copies the current folder
// into Edit1. A step that throws skips those updates, so the list and path stay with the folder
// last shown. List rows and selector positions double as indexes into the model, so their order
// must match it.
constexpr int ItemHeight = 16;
constexpr int IndentPerLevel = 8;

} // namespace

// The main window and the dialogs are kept by reference, so both must outlive this window.
TForm2::TForm2(TForm1& mainForm, const std::filesystem::path& winePrefix, app::Dialogs& dialogs)
    : m_mainForm(mainForm), m_dialogs(dialogs), m_browser(winePrefix)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Search Folder"));
    makeFixedDialog(this, 218, 258);

    Edit1 = place(new QLineEdit(QStringLiteral("C:\\"), this), "Edit1", 0, 0, 217, 21);
    // The path is display only; Button1Click() hands over exactly what DirectoryListBox1Change()
    // wrote here.
    Edit1->setEnabled(false);
    DirectoryListBox1 = place(new QListWidget(this), "DirectoryListBox1", 0, 24, 217, 185);
    DirectoryListBox1->setIconSize(QSize(ItemHeight, ItemHeight));
    DirectoryListBox1->setItemDelegate(new IndentedItemDelegate(IndentPerLevel, DirectoryListBox1));
    DirectoryListBox1->installEventFilter(this);
    DriveComboBox1 = place(new QComboBox(this), "DriveComboBox1", 0, 208, 217, 19);
    // Filled once, in the model's order, because chooseDrive() passes the selector's index
    // straight back to the model.
    for (const auto& drive : m_browser.drives())
        DriveComboBox1->addItem(fromUtf8Text(drive.Name));
    Button1 = button(this, "Button1", 80, 232, 64, 25, QStringLiteral("OK"));

    // A double-click or Enter opens a folder; a single click only highlights it.
    connect(DirectoryListBox1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openEntry(DirectoryListBox1->row(item)); });
    // `activated` fires only for a choice by the user. With currentIndexChanged, the
    // setCurrentIndex() calls in refresh() and chooseDrive() would start another drive change.
    connect(DriveComboBox1, &QComboBox::activated, this, &TForm2::chooseDrive);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::popUp()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // With the main window's centre at x = 500 and a frame 218 wide, the left edge goes to 500 -
    // 109 = 391, before moveOntoScreen() has its say.
    const QPoint centre = m_mainForm.frameGeometry().center();
    screenplacement::moveOntoScreen(*this, QPoint(centre.x() - frameGeometry().width() / 2,
                                                  centre.y() - frameGeometry().height() / 2));
    show();
}

void TForm2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window restored from the task bar was never hidden: it keeps its folder.
    if (!event->spontaneous())
        FormShow();
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    // Keys the focused control leaves alone come here, so an open drive list keeps its own
    // Escape.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Closing only hides the window; the next popUp() shows it again and FormShow() returns it
        // to the home folder.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DirectoryListBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the keypad. Returning true keeps the key
        // from the list itself; without a current row, openEntry() gets -1 and does nothing.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openEntry(DirectoryListBox1->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The result tells the caller whether the model moved and the controls need refreshing. Exceptions
// not derived from std::exception pass through.
template <class Step> bool TForm2::guarded(Step step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        m_dialogs.showError(error.what());
        return false;
    }
}

void TForm2::FormShow()
{
    // If the first goHome() fails, the list stays empty and Edit1 keeps the path set in the
    // constructor.
    if (guarded([this] { m_browser.goHome(); })) {
        refresh();
        DirectoryListBox1Change();
    }
}

void TForm2::openEntry(int row)
{
    // The sign is tested before the cast, since -1 would turn into a huge index.
    if (row >= 0 && guarded([this, row] { m_browser.open(static_cast<std::size_t>(row)); })) {
        refresh();
        DirectoryListBox1Change();
    }
}

void TForm2::chooseDrive(int index)
{
    if (index >= 0 &&
        guarded([this, index] { m_browser.chooseDrive(static_cast<std::size_t>(index)); })) {
        refresh();
        DirectoryListBox1Change();
    } else {
        // A drive that does not open leaves the selector on the drive still shown.
        DriveComboBox1->setCurrentIndex(static_cast<int>(m_browser.currentDrive()));
    }
}

void TForm2::refresh()
{
    // This deletes the items, so no item pointer may be used after a refresh; openEntry()
    // therefore works with a row number.
    DirectoryListBox1->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const auto& entry : m_browser.entries()) {
        const QString name = fromUtf8Text(entry.Name);
        auto* item = new QListWidgetItem(entry.OnPath ? open : closed, name, DirectoryListBox1);
        item->setData(Qt::UserRole, entry.Level);
        // The delegate adds the indentation to this width.
        item->setSizeHint(QSize(
            DirectoryListBox1->fontMetrics().horizontalAdvance(name) + 2 * ItemHeight, ItemHeight));
    }
    DirectoryListBox1->setCurrentRow(static_cast<int>(m_browser.currentEntry()));
    DriveComboBox1->setCurrentIndex(static_cast<int>(m_browser.currentDrive()));
}

void TForm2::DirectoryListBox1Change()
{
    Edit1->setText(fromUtf8Text(m_browser.currentFolder()));
}

void TForm2::Button1Click()
{
    // The game folder is the running installation's input.
    if (BusyGuard::program().busy())
        return;
    // Changing this text also fires the main window's textChanged handler, which updates its undo
    // link for the new folder.
    m_mainForm.Edit1->setText(Edit1->text() + QChar::fromLatin1(m_browser.separator()));
    hide();
}
