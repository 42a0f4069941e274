// SPDX-License-Identifier: MIT
#include "app/InstallationsWindow.h"

#include "app/Ansi.h"
#include "app/ApplicationTitle.h"
#include "app/BusyGuard.h"
#include "app/Dialogs.h"
#include "app/TForm1.h"
#include "app/WindowFailureText.h"
#include "catalogue/Catalogue.h"
#include "lang/UndoWindowTexts.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "platform/Result.h"
#include "staging/InstallProgress.h"
#include "undo/UndoFolder.h"
#include "undo/UndoJob.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <set>

namespace {

// Past this many cars the list counts them instead of naming them.
constexpr std::size_t NamedCars = 3;
// A question that lists more changed files than this ends its list with an ellipsis.
constexpr std::size_t ListedChangedFiles = 20;

enum Column
{
    NumberColumn,
    DateColumn,
    ModColumn,
    CarsColumn,
    FilesColumn
};

// The record notes its moment in UTC; the player reads it on the clock of the desktop.
QString localDate(const std::string& recordDate)
{
    QDateTime moment = QDateTime::fromString(QString::fromLatin1(recordDate),
                                             QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"));
    if (!moment.isValid())
        return fromAnsi(recordDate);
    moment.setTimeZone(QTimeZone::utc());
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

struct FileCounts
{
    int putBack = 0;
    int removed = 0;
};

// What undoing these records, newest first, does to each file they wrote: a file that was there
// before the oldest of them gets that content back, one that was not is removed.
FileCounts countUndone(const std::vector<undo::UndoRecord>& newestFirst)
{
    std::map<std::string, bool> wasThere;
    for (const undo::UndoRecord& record : newestFirst) {
        for (const undo::UndoEntry& file : record.Files) {
            // A texture list that the bookkeeping did not write (a make header) is neither.
            if (file.Old != undo::NoFile || file.New != undo::NoFile)
                wasThere[file.Path] = file.Old != undo::NoFile;
        }
    }
    FileCounts counts;
    for (const auto& [path, there] : wasThere)
        ++(there ? counts.putBack : counts.removed);
    return counts;
}

} // namespace

InstallationsWindow::InstallationsWindow(TForm1& wizard, platform::FileSystem& fileSystem,
                                         app::Dialogs& dialogs, std::string gameFolder,
                                         lang::Language language)
    : QDialog(&wizard), m_wizard(wizard), m_fs(fileSystem), m_dialogs(dialogs),
      m_gameFolder(std::move(gameFolder)), m_language(language)
{
    const lang::UndoTexts& texts = lang::undoTexts(language);
    setObjectName(QStringLiteral("InstallationsWindow"));
    setWindowTitle(ApplicationTitle);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);

    InstallationList = new QTreeWidget(this);
    InstallationList->setObjectName(QStringLiteral("InstallationList"));
    InstallationList->setRootIsDecorated(false);
    InstallationList->setSelectionMode(QAbstractItemView::SingleSelection);
    InstallationList->setHeaderLabels(
        {fromAnsi(texts[lang::UndoTextNumberColumn]), fromAnsi(texts[lang::UndoTextDateColumn]),
         fromAnsi(texts[lang::UndoTextModColumn]), fromAnsi(texts[lang::UndoTextCarsColumn]),
         fromAnsi(texts[lang::UndoTextFilesColumn])});
    InstallationList->header()->setStretchLastSection(false);
    InstallationList->header()->setSectionResizeMode(CarsColumn, QHeaderView::Stretch);
    UndoButton = new QPushButton(fromAnsi(texts[lang::UndoTextUndoButton]), this);
    UndoButton->setObjectName(QStringLiteral("UndoButton"));
    CloseButton = new QPushButton(fromAnsi(texts[lang::UndoTextCloseButton]), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
    UndoneLine = new QLabel(this);
    UndoneLine->setObjectName(QStringLiteral("UndoneLine"));
    UndoneLine->setTextFormat(Qt::PlainText);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(UndoButton);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(InstallationList);
    layout->addWidget(UndoneLine);
    layout->addLayout(buttons);
    resize(600, 280);

    connect(InstallationList, &QTreeWidget::itemSelectionChanged, this,
            [this] { UndoButton->setEnabled(!InstallationList->selectedItems().isEmpty()); });
    connect(UndoButton, &QPushButton::clicked, this, &InstallationsWindow::undoSelected);
    connect(CloseButton, &QPushButton::clicked, this, &InstallationsWindow::reject);
    refresh();
}

void InstallationsWindow::popUp()
{
    const QPoint centre = m_wizard.frameGeometry().center();
    move(centre.x() - frameGeometry().width() / 2, centre.y() - frameGeometry().height() / 2);
    open();
}

QString InstallationsWindow::carsText(const std::vector<std::string>& replaced) const
{
    if (replaced.size() > NamedCars)
        return fromAnsi(lang::carCountText(m_language, static_cast<int>(replaced.size())));
    // Named in the wizard's language: both enums follow the order of the language buttons.
    const auto& names =
        catalogue::displayNames(static_cast<catalogue::DisplayLanguage>(m_language));
    QStringList shown;
    for (const std::string& car : replaced) {
        const auto index = undo::replacedCarIndex(car);
        shown << (index && *index < catalogue::CatalogRowCount
                      ? fromAnsi(names[static_cast<std::size_t>(*index)])
                      : fromAnsi(car));
    }
    return shown.join(QStringLiteral(", "));
}

void InstallationsWindow::refresh()
{
    std::optional<int> chosen;
    if (const QList<QTreeWidgetItem*> selected = InstallationList->selectedItems();
        !selected.isEmpty())
        chosen = selected.front()->data(NumberColumn, Qt::UserRole).toInt();
    InstallationList->clear();
    const lang::UndoTexts& texts = lang::undoTexts(m_language);
    const undo::UndoFolder folder(m_fs, m_gameFolder);
    std::vector<int> numbers;
    try {
        numbers = folder.numbers();
    } catch (const std::exception& error) {
        m_dialogs.showError(error.what());
    }
    std::reverse(numbers.begin(), numbers.end());
    for (const int number : numbers) {
        QStringList columns{QString::number(number)};
        try {
            const undo::UndoRecord record = folder.read(number);
            columns << localDate(record.Date) << fromAnsi(record.ModCarName)
                    << carsText(record.ReplacedCars)
                    << QString::number(undo::writtenFileCount(record));
        } catch (const platform::InOutError&) {
            // A damaged record is listed all the same: undoing it says what is wrong with it.
            columns << QString() << fromAnsi(texts[lang::UndoTextDamagedRow]);
        }
        auto* item = new QTreeWidgetItem(columns);
        item->setData(NumberColumn, Qt::UserRole, number);
        item->setTextAlignment(FilesColumn, Qt::AlignRight | Qt::AlignVCenter);
        InstallationList->addTopLevelItem(item);
    }
    for (const int column : {NumberColumn, DateColumn, ModColumn, FilesColumn})
        InstallationList->resizeColumnToContents(column);
    QTreeWidgetItem* selected = InstallationList->topLevelItem(0);
    for (int i = 0; chosen && i < InstallationList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = InstallationList->topLevelItem(i);
        if (item->data(NumberColumn, Qt::UserRole).toInt() == *chosen)
            selected = item;
    }
    if (selected) {
        selected->setSelected(true);
        InstallationList->setCurrentItem(selected);
    }
    UndoButton->setEnabled(!InstallationList->selectedItems().isEmpty());
}

template <class Work> bool InstallationsWindow::runWaiting(Work work)
{
    // Nothing of this window may start a second run, nor close it, while one goes on: the
    // program's busy guard holds every window; the controls show themselves greyed.
    InstallationList->setEnabled(false);
    UndoButton->setEnabled(false);
    CloseButton->setEnabled(false);
    // The plan checks every kept copy and tells no progress: a long one shows the busy cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool ran = true;
    try {
        m_wizard.runWhileWaiting(
            this,
            [&work](platform::FileSystem&, staging::InstallProgress& progress) { work(progress); });
    } catch (const std::exception& error) {
        m_dialogs.showError(windowFailureText(m_language, error.what()));
        ran = false;
    }
    QGuiApplication::restoreOverrideCursor();
    InstallationList->setEnabled(true);
    UndoButton->setEnabled(!InstallationList->selectedItems().isEmpty());
    CloseButton->setEnabled(true);
    return ran;
}

void InstallationsWindow::undoSelected()
{
    const QList<QTreeWidgetItem*> selected = InstallationList->selectedItems();
    if (BusyGuard::program().busy() || selected.isEmpty())
        return;
    const int from = selected.front()->data(NumberColumn, Qt::UserRole).toInt();
    const lang::UndoTexts& texts = lang::undoTexts(m_language);
    m_undoing = true;
    struct Finished
    {
        InstallationsWindow* window;
        ~Finished() { window->m_undoing = false; }
    } finished{this};

    // One job from the plan to the end: its lock keeps the plan true while the player is asked.
    // The job's file system is its own, used by one run off the window's thread at a time.
    platform::FileSystem jobFileSystem = m_fs;
    undo::UndoJob job(jobFileSystem, m_gameFolder);
    std::optional<platform::Result<undo::UndoPlan>> plan;
    if (!runWaiting([&](staging::InstallProgress&) { plan.emplace(job.plan(from)); }))
        return refresh();
    if (!plan->ok()) {
        m_dialogs.showError(windowFailureText(m_language, plan->failure().text(), from));
        return refresh();
    }

    const undo::UndoPlan& planned = plan->value();
    const FileCounts counts = countUndone(planned.Records);
    if (!m_dialogs.askWarning(
            lang::undoQuestionText(m_language, from, counts.putBack, counts.removed)))
        return;
    if (!planned.Changed.empty()) {
        // A file changed since an older installation and the newer ones is listed once.
        std::string list = texts[lang::UndoTextChangedFiles];
        std::set<std::string> listed;
        for (const undo::ChangedFile& file : planned.Changed) {
            if (!listed.insert(file.Path).second)
                continue;
            if (listed.size() > ListedChangedFiles) {
                list += "\n\x85";
                break;
            }
            list += "\n" + file.Path;
        }
        if (!m_dialogs.askWarning(list + "\n\n" + texts[lang::UndoTextUndoAnyway]))
            return;
    }

    std::optional<platform::Result<int>> undone;
    const bool force = !planned.Changed.empty();
    // Told on the run's thread, newest first, read once the run has ended.
    std::vector<undo::UndoRecord> done;
    const auto tell = [&done](const undo::UndoRecord& record, const undo::UndoOutcome&) {
        done.push_back(record);
    };
    const bool ran = runWaiting([&](staging::InstallProgress& progress) {
        undone.emplace(job.run(force, &progress, tell));
    });
    // What was undone before a failure stays undone: the line says so beside the failure. A file
    // that several of the runs wrote counts once, as in the question.
    if (!done.empty()) {
        const FileCounts undoneCounts = countUndone(done);
        UndoneLine->setText(
            fromAnsi(lang::undoneLineText(m_language, done.back().Number, done.front().Number,
                                          undoneCounts.putBack, undoneCounts.removed)));
    }
    if (ran && !undone->ok())
        m_dialogs.showError(windowFailureText(m_language, undone->failure().text()));
    refresh();
    emit undoRan();
}

void InstallationsWindow::reject()
{
    // A run cannot stop half-way: Escape and Close wait for it.
    if (!BusyGuard::program().busy())
        QDialog::reject();
}

void InstallationsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!BusyGuard::program().busy() && !m_undoing)
        refresh();
}

bool InstallationsWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !BusyGuard::program().busy() && !m_undoing)
        refresh();
    return QDialog::event(event);
}

void InstallationsWindow::closeEvent(QCloseEvent* event)
{
    if (BusyGuard::program().busy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
