// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

/// The program's one busy state. While an installation or an undo goes on, no top-level
/// window of the program takes input (mouse, keys, wheel, touch, shortcuts, context menus,
/// drops) and none closes, whatever window started the run: the wizard, the folder browser,
/// the model chooser and the installations window wait alike. Only the run's own windows (its
/// progress window) are left alone. Windows keep their looks; a window that greys its
/// controls during a run does so itself.
class BusyGuard final : public QObject
{
public:
    /// The one guard of the program.
    static BusyGuard& program();

    bool busy() const { return m_runs > 0; }

    /// Holds the program busy while it lives; runs may nest (an undo started from the
    /// installations window runs through the wizard's waiting).
    class Run final
    {
    public:
        Run();
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
    };

    /// Marks a window as the run's own: it takes input while the program is busy.
    static void belongsToRun(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BusyGuard() = default;

    int m_runs = 0;
};
