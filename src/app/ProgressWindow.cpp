// SPDX-License-Identifier: MIT
#include "app/ProgressWindow.h"

#include "app/Ansi.h"
#include "app/ApplicationTitle.h"
#include "app/BusyGuard.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressDialog>

namespace {

constexpr int Steps = 1000;

// A run cannot stop half-way, so neither Escape nor the close box may take the window away:
// the wizard would look frozen behind it, and its main window could be closed mid-run.
class RunProgressDialog final : public QProgressDialog
{
public:
    using QProgressDialog::QProgressDialog;
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

ProgressWindow::ProgressWindow(QWidget* owner, std::chrono::milliseconds delay)
    : m_owner(owner), m_delay(delay)
{
    m_clock.start();
}

ProgressWindow::~ProgressWindow() = default;

bool ProgressWindow::shown()
{
    if (m_dialog)
        return true;
    if (m_clock.elapsed() < m_delay.count())
        return false;
    m_dialog = std::make_unique<RunProgressDialog>(m_owner);
    m_dialog->setObjectName(QStringLiteral("InstallProgress"));
    BusyGuard::belongsToRun(m_dialog.get());
    m_dialog->setWindowTitle(ApplicationTitle);
    // File names come from the package: plain text, never markup.
    m_label = new QLabel(m_dialog.get());
    m_label->setTextFormat(Qt::PlainText);
    m_dialog->setLabel(m_label);
    m_dialog->setCancelButton(nullptr);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(0);
    m_dialog->setRange(0, Steps);
    m_dialog->setMinimumWidth(420);
    m_dialog->show();
    return true;
}

void ProgressWindow::show(const QString& text, int value)
{
    const bool moved = value != m_value;
    if (m_label->text() != text)
        m_label->setText(text);
    m_value = value;
    if (moved)
        m_dialog->setValue(value); // runs the event loop of the modal window
    else
        QCoreApplication::processEvents();
}

void ProgressWindow::copying(std::string_view target, std::uint64_t done, std::uint64_t total)
{
    if (!shown())
        return;
    const int value = total == 0 ? 0 : static_cast<int>(done * Steps / total);
    show(fromAnsi(target), value);
}

void ProgressWindow::flushing()
{
    if (!shown())
        return;
    show(QStringLiteral("writing to disk"), Steps);
}
