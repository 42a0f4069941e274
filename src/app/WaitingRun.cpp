// SPDX-License-Identifier: MIT
#include "app/WaitingRun.h"

#include "app/RunProgress.h"

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>

// Keeps `shown` on the calling thread: the worker reports to its own RunProgress, and a timer in
// the local event loop passes that on. An exception waits in `thrown` until the join makes it
// readable, and is rethrown after the final progress is shown.
void runOffWindowThread(staging::InstallProgress& shown,
                        const std::function<void(staging::InstallProgress&)>& work)
{
    RunProgress progress;
    std::exception_ptr thrown;
    std::atomic<bool> ended{false};
    QEventLoop waiting;

    std::thread worker([&] {
        try {
            work(progress);
        } catch (...) {
            thrown = std::current_exception();
        }
        ended = true;
        QMetaObject::invokeMethod(
            &waiting, [&waiting] { waiting.quit(); }, Qt::QueuedConnection);
    });
    QTimer updates;
    updates.setInterval(33);
    QObject::connect(&updates, &QTimer::timeout, &waiting, [&] { progress.showOn(shown); });
    updates.start();
    // Work that has already ended needs no loop. If it ends between this test and exec(), the
    // queued quit() is delivered inside the loop and still stops it.
    if (!ended)
        waiting.exec();
    worker.join();
    updates.stop();
    progress.showOn(shown);
    if (thrown)
        std::rethrow_exception(thrown);
}
