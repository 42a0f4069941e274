// SPDX-License-Identifier: MIT
#include "app/DesktopShell.h"
#include "app/EarlyFonts.h"
#include "app/FormBuilder.h"
#include "app/PlatformStartWatch.h"
#include "app/QtDialogs.h"
#include "app/ReleaseSetup.h"
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "app/TForm3.h"
#include "gamefolder/GameFolderSearch.h"
#include "package/PackageOptions.h"
#include "platform/FileSystem.h"

#include <QApplication>

#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

// The window program. The start program (carinstaller in the package folder) runs the command
// line, checks that a window can open and that this folder is whole, and then becomes this
// program, with the arguments the player gave.
int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string platforms = releasesetup::choosePlatform(arguments);

    // One heap for every thread: the font thread's own heap would hold the font configuration
    // in pages of its own, beside the ones the main heap already has.
    mallopt(M_ARENA_MAX, 1);
    std::jthread fonts = readFontConfigurationEarly();
    PlatformStartWatch platformStart(platforms);
    QApplication application(argc, argv);
    platformStart.started();
    if (fonts.joinable())
        fonts.join();
    releasesetup::registerBundledFonts();
    // Only the name: a display name would be appended to every window title on X11. The
    // application title shows as the caption of the wizard's message boxes instead.
    QApplication::setApplicationName(QStringLiteral("carinstaller"));
    QApplication::setFont(formbuilder::dialogFont());

    // The prefix of the game folder found maps the drive letters for the whole run.
    const gamefolder::GameFolderChoice gameFolder = gamefolder::chooseGameFolder();
    platform::FileSystem fileSystem(gameFolder.Prefix, std::filesystem::current_path());
    QtDialogs dialogs(&fileSystem);
    DesktopShell shell;

    // The main window first: it is the one whose closing ends the program.
    // The package folder is the one carinstaller lies in: this program's folder's parent, taken
    // from the program's own real path only, so no setting can point the wizard elsewhere.
    TForm1 form1({fileSystem, dialogs, shell,
                  package::packageDirOf(fileSystem, package::runningExecutable().parent_path()),
                  gameFolder.Preset});
    // The secondary windows when first opened; destroyed before the main window.
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    form1.setSecondaryWindows(
        [&] {
            form2 = std::make_unique<TForm2>(form1, fileSystem.winePrefix(), dialogs);
            return form2.get();
        },
        [&] {
            form3 = std::make_unique<TForm3>();
            return form3.get();
        });
    form1.show();
    return QApplication::exec();
}
