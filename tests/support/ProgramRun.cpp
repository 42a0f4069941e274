// SPDX-License-Identifier: MIT
#include "ProgramRun.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {

std::string slurp(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Whether the child ends by the time given; it is left to be waited for.
bool endsBy(pid_t pid, std::chrono::steady_clock::time_point end)
{
    // A process descriptor, by the system call (glibc's declaration of it is not C++'s in
    // every version).
    if (const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
        descriptor >= 0) {
        // The descriptor becomes readable when the process ends, and polling does not reap it, so
        // finishProgram can still collect the exit status.
        pollfd ended = {descriptor, POLLIN, 0};
        int ready = 0;
        do {
            // Worked out anew after each interrupting signal, so that signals do not lengthen the
            // wait. Rounding up makes 0.4 ms left a wait of 1 ms instead of none.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            // A negative timeout would make poll wait for ever; with 0 a deadline already past
            // still gets one look.
            ready = ::poll(&ended, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        } while (ready < 0 && errno == EINTR);
        ::close(descriptor);
        return ready > 0;
    }
    // A kernel without process descriptors: a look every millisecond.
    for (;;) {
        siginfo_t info = {};
        // WNOWAIT leaves the child to be reaped later. While it still runs, WNOHANG makes the call
        // succeed with si_pid at 0. An error counts as ended too, which stops the loop.
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
            info.si_pid != 0)
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

pid_t startProgram(const std::filesystem::path& scratch, const std::filesystem::path& program,
                   std::vector<std::string> arguments)
{
    // Has to come before the pointers are gathered: inserting moves the strings and would leave
    // argv pointing at old storage.
    arguments.insert(arguments.begin(), program.string());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::string home = "HOME=" + scratch.string();
    std::string prefix = "WINEPREFIX=" + (scratch / "prefix").string();
    char* envp[] = {home.data(), prefix.data(), nullptr};

    const auto out = scratch / "out.txt";
    const auto err = scratch / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // O_TRUNC drops the output of an earlier run in the same scratch folder, so two programs
    // running at once need a folder each.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // argv[0] is used as a path, with no search through PATH. On failure pid is set back to 0, the
    // value finishProgram takes as not started.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

ProgramRun finishProgram(const std::filesystem::path& scratch, pid_t pid,
                         std::chrono::seconds deadline)
{
    ProgramRun run;
    // Returns before kill and waitpid, for which 0 and negative ids mean process groups or any
    // child, and before reading files that an earlier run may have left.
    if (pid <= 0)
        return run;
    // SIGKILL cannot be caught or ignored, so the waitpid below does not hang on a program that
    // refuses to end.
    if (!endsBy(pid, std::chrono::steady_clock::now() + deadline))
        ::kill(pid, SIGKILL);
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid)
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = slurp(scratch / "out.txt");
    run.Err = slurp(scratch / "err.txt");
    return run;
}

ProgramRun runProgram(const std::filesystem::path& scratch, const std::filesystem::path& program,
                      std::vector<std::string> arguments, std::chrono::seconds deadline)
{
    return finishProgram(scratch, startProgram(scratch, program, std::move(arguments)), deadline);
}

} // namespace testsupport
