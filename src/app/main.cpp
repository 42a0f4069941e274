#include "app/DesktopShell.h"
#include "app/FormBuilder.h"
#include "app/QtDialogs.h"
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "app/TForm3.h"
#include "cli/CommandLine.h"
#include "package/PackageOptions.h"
#include "platform/FileSystem.h"

#include <QApplication>

#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // The undo verbs run without a display: they are told apart before Qt is started.
    if (const std::vector<std::string> arguments(argv + 1, argv + argc);
        cli::isCommandLine(arguments))
        return cli::runProgramCommandLine(arguments);

    QApplication application(argc, argv);
    // Only the name: a display name would be appended to every window title on X11. The
    // application title shows as the caption of the wizard's message boxes instead.
    QApplication::setApplicationName(QStringLiteral("carinstaller"));
    QApplication::setFont(formbuilder::dialogFont());

    platform::FileSystem fileSystem(platform::FileSystem::defaultWinePrefix(),
                                    std::filesystem::current_path());
    QtDialogs dialogs;
    DesktopShell shell;

    // The main window first: it is the one whose closing ends the program.
    TForm1 form1({fileSystem, dialogs, shell,
                  package::packageDirOf(fileSystem, package::runningExecutable())});
    TForm2 form2;
    TForm3 form3;
    form1.setSecondaryWindows(&form2, &form3);
    form1.show();
    return QApplication::exec();
}
