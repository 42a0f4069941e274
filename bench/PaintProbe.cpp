// SPDX-License-Identifier: MIT
// Linked into the start-up benchmark's programs: when CARINSTALLER_PAINT_PROBE names a file
// descriptor, the program writes to it the monotonic time at which its first window has been
// painted, its peak memory so far and the time at which its application object was made; then,
// once whatever the first frame set going has run, its peak memory again, and ends. Without
// the variable it changes nothing.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

long long monotonicNanoseconds()
{
    timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

class FirstPaint final : public QObject
{
public:
    FirstPaint(int fd, QObject* parent)
        : QObject(parent), m_fd(fd), m_applicationMade(monotonicNanoseconds())
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow()) {
                m_seen = true;
                // Queued: the window's children are painted and the frame is flushed to the
                // display in the same pass, before this call runs.
                QMetaObject::invokeMethod(this, &FirstPaint::report, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void report()
    {
        ::dprintf(m_fd, "%lld %ld %lld\n", monotonicNanoseconds(), peakResidentKiB(),
                  m_applicationMade);
        // Work a program leaves for after its first frame still belongs to its start-up.
        QTimer::singleShot(SettleMilliseconds, this, &FirstPaint::reportSettled);
    }

    void reportSettled()
    {
        ::dprintf(m_fd, "%ld\n", peakResidentKiB());
        ::close(m_fd);
        // Ended at once: its teardown is no part of the start-up, and would only load the
        // machine while the next program starts.
        ::_exit(0);
    }

    static constexpr int SettleMilliseconds = 100;

    int m_fd;
    long long m_applicationMade;
    bool m_seen = false;
};

void installProbe()
{
    const char* fd = std::getenv("CARINSTALLER_PAINT_PROBE");
    if (!fd || !*fd)
        return;
    qApp->installEventFilter(new FirstPaint(std::atoi(fd), qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
