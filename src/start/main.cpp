// SPDX-License-Identifier: MIT
// The program a player starts; in the release folder it needs nothing but the C library. It
// runs the command line itself, and for the wizard becomes the window program in the hidden
// folder beside it, with the same arguments, environment and argv[0], after making sure that
// folder is whole, so that a folder copied without its hidden part still says what is wrong.
#include "cli/CommandLine.h"
#include "package/PackageOptions.h"
#include "start/BundleFolder.h"
#include "start/PlatformChoice.h"
#include "start/StartupFailure.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (cli::isCommandLine(arguments))
        return cli::runProgramCommandLine(arguments);

    // The real folder: a symbolic link to the program elsewhere leads back to its package.
    const std::filesystem::path folder = package::runningExecutable().parent_path();
#ifdef CARINSTALLER_RELEASE_FOLDER
    constexpr bool releaseFolder = true;
#else
    constexpr bool releaseFolder = false;
#endif
    std::optional<std::string> failure =
        startupfailure::missingDisplay(startupfailure::platformsToTry(arguments));
    // Without the folder nothing else can be said; it is the likeliest thing to be lost.
    if (auto missing = startupfailure::missingBundle(folder, releaseFolder))
        failure = std::move(missing);
    if (failure) {
        startupfailure::report(*failure);
        return 1;
    }

    const std::string window = (folder / bundlefolder::Name / bundlefolder::WindowProgram).string();
    ::execv(window.c_str(), argv);
    startupfailure::report(std::string("carinstaller cannot start ") + bundlefolder::Name + "/" +
                           bundlefolder::WindowProgram + ": " + std::strerror(errno));
    return 1;
}
