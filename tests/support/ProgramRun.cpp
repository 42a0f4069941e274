// SPDX-License-Identifier: MIT
#include "ProgramRun.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

namespace testsupport {

namespace {

std::string slurp(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

pid_t startProgram(const std::filesystem::path& scratch, const std::filesystem::path& program,
                   std::vector<std::string> arguments)
{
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
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

ProgramRun finishProgram(const std::filesystem::path& scratch, pid_t pid,
                         std::chrono::seconds deadline)
{
    ProgramRun run;
    if (pid > 0) {
        const auto end = std::chrono::steady_clock::now() + deadline;
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (ended == pid)
            run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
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
