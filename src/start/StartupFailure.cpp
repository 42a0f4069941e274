// SPDX-License-Identifier: MIT
#include "start/StartupFailure.h"

#include "start/BundleFolder.h"
#include "start/ProgramTitle.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Finds out why the wizard could not start and tells the player. missingBundle() and
// missingDisplay() only look, and return a finished message or nothing; report() writes such a
// message to standard error and, with a display set, hands it to a dialog program found on PATH.
// No state is kept between calls: the disk and the environment are read afresh.
extern char** environ;

namespace startupfailure {

namespace {

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The first program of that name in a folder of PATH, or empty.
std::string onPath(std::string_view program)
{
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        // Without a colon, find gives npos and substr takes the whole rest: "/usr/bin:/bin" yields
        // "/usr/bin", then "/bin", and then the loop ends.
        const std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        if (folder.empty())
            continue;
        std::string candidate = std::string(folder) + "/" + std::string(program);
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// The message box command of the first dialog program found, or nothing.
std::vector<std::string> dialogCommand(const std::string& message)
{
    const std::string title = start::ProgramTitle;
    // The full path comes first because it serves both as the file to run and as argv[0]. With
    // --no-markup, zenity shows characters such as < and & as they are.
    if (std::string zenity = onPath("zenity"); !zenity.empty())
        return {zenity, "--error", "--no-markup", "--title", title, "--text", message};
    if (std::string kdialog = onPath("kdialog"); !kdialog.empty())
        return {kdialog, "--title", title, "--error", message};
    if (std::string xmessage = onPath("xmessage"); !xmessage.empty())
        return {xmessage, "-center", "-title", title, "-buttons", "OK", message};
    return {};
}

} // namespace

std::optional<std::string> missingBundle(const std::filesystem::path& programFolder,
                                         bool requiredList)
{
    const std::filesystem::path bundle = programFolder / bundlefolder::Name;
    const std::string copyAgain =
        " is missing beside carinstaller: copy the whole folder of the wizard, hidden files "
        "included.";
    // With an error code the checks do not throw; a path that cannot be examined counts as
    // missing.
    std::error_code error;
    if (!std::filesystem::is_directory(bundle, error))
        return std::string("The folder ") + bundlefolder::Name + copyAgain;
    // The loader would end the window program before it could say anything itself.
    std::vector<std::string> required = {bundlefolder::WindowProgram};
    if (requiredList) {
        std::ifstream list(bundle / bundlefolder::RequiredList);
        if (!list)
            return std::string("The file ") + bundlefolder::Name + "/" +
                   bundlefolder::RequiredList + copyAgain;
        for (std::string line; std::getline(list, line);) {
            // An empty line would name the bundle folder itself, which is no regular file, and so
            // be reported as missing.
            if (!line.empty())
                required.push_back(line);
        }
    }
    // The window program is checked first, and the first file missing ends the search.
    for (const std::string& file : required) {
        if (!std::filesystem::is_regular_file(bundle / file, error))
            return std::string("The file ") + bundlefolder::Name + "/" + file + copyAgain;
    }
    return std::nullopt;
}

std::optional<std::string> missingDisplay(const std::string& platforms)
{
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"))
        return std::nullopt;
    std::string_view rest = platforms;
    while (!rest.empty()) {
        const std::size_t semicolon = rest.find(';');
        std::string_view entry = rest.substr(0, semicolon);
        rest =
            semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        // "vnc:size=800x600" becomes "vnc", which ends the search without a complaint;
        // "wayland;xcb" runs through both entries and reaches the message below.
        entry = entry.substr(0, entry.find(':')); // the platform's own options follow a colon
        if (!entry.empty() && entry != "xcb" && !entry.starts_with("wayland"))
            return std::nullopt; // offscreen, vnc, eglfs ... need no display server
    }
    return std::string("No display found: carinstaller needs an X11 or Wayland desktop.");
}

void report(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
        return;
    std::vector<std::string> command = dialogCommand(message);
    if (command.empty())
        return;
    std::vector<char*> argv;
    // argv points into the strings of command, so command must stay unchanged until the program is
    // spawned.
    for (std::string& argument : command)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The dialog program's own complaints (it may not reach the display either) stay out of
    // the one line on standard error.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // A signal can interrupt the wait, which is then taken up again; any other failure ends
        // it.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace startupfailure
