// SPDX-License-Identifier: MIT
// The language switch on the main window: every caption and both car lists (the car combo box
// and the multiple-selection list, 208 rows each) rewritten, on Qt's offscreen platform. Shown
// beside reading the bytes of a full car list file (65,535 rows) from the page cache, and
// against the time of one frame at 60 Hz.
#include "BenchFixture.h"
#include "TempFolder.h"

#include "app/DesktopShell.h"
#include "app/QtDialogs.h"
#include "app/TForm1.h"
#include "platform/FileSystem.h"

#include <QApplication>
#include <QRadioButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    testsupport::TempFolder scratch("language");
    benchfixture::writeWinePrefix(scratch.path() / "prefix", "C:\\Games\\Torvane\\");
    benchfixture::writeFullPackage(scratch.path() / "package", 50, 20, 20);
    std::vector<benchfixture::CarListRow> rows;
    for (int i = 0; i < 65'535; ++i)
        rows.push_back({"Roadster GT " + std::to_string(i), {"Bolt Model B", std::to_string(i)}});
    const auto carList = scratch.path() / "carlist.sav";
    benchfixture::writeFile(carList, benchfixture::carListBytes(rows));

    platform::FileSystem fileSystem(scratch.path() / "prefix", scratch.path());
    QtDialogs dialogs;
    DesktopShell shell;
    TForm1 form({fileSystem, dialogs, shell, (scratch.path() / "package").string() + "/"});
    form.show();
    form.finishStart();
    QApplication::processEvents();

    QRadioButton* buttons[] = {form.RadioButton2, form.RadioButton3, form.RadioButton6,
                               form.RadioButton1};
    std::vector<double> switches;
    for (int round = 0; round < 10; ++round) {
        for (QRadioButton* button : buttons) {
            const auto start = Clock::now();
            button->click();
            switches.push_back(seconds(start));
            QApplication::processEvents();
        }
    }

    const double switchTime = median(switches);
    const double readTime = benchfixture::pageCacheReadSeconds(carList);
    std::printf("language switch: %.1f x the page-cache read of a 65,535-row car list file "
                "(%.2f ms against %.3f ms); target <= 16.7 ms, one frame\n",
                switchTime / readTime, switchTime * 1e3, readTime * 1e3);
    return 0;
}
