// SPDX-License-Identifier: MIT
#pragma once

#include "staging/InstallProgress.h"

#include <QElapsedTimer>

#include <chrono>
#include <memory>

class QLabel;
class QProgressDialog;
class QWidget;

/// The installation's progress, shown in a modal window without a cancel button once a run
/// has taken longer than the delay; a shorter run shows nothing. Fed by bytes, so one big file
/// does not stall the bar.
class ProgressWindow final : public staging::InstallProgress
{
public:
    static constexpr std::chrono::milliseconds DefaultDelay{500};

    explicit ProgressWindow(QWidget* owner, std::chrono::milliseconds delay = DefaultDelay);
    ~ProgressWindow() override;

    void copying(std::string_view target, std::uint64_t done, std::uint64_t total) override;
    void flushing() override;

    /// The window, once shown; null before.
    QProgressDialog* dialog() const { return m_dialog.get(); }

private:
    bool shown();
    void show(const QString& text, int value);

    QWidget* m_owner;
    std::chrono::milliseconds m_delay;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
    QLabel* m_label = nullptr;
    int m_value = -1;
};
