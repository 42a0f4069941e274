// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

/// What a program started from a terminal did.
struct ProgramRun
{
    /// Its exit status; -1 when it was killed (it waited on something), died of a signal or
    /// could not be started.
    int Status = -1;
    std::string Out;
    std::string Err;
};

/// Starts a program with arguments as from a terminal without a display: HOME is the scratch
/// folder and WINEPREFIX its folder "prefix", nothing else is in the environment; standard
/// input is /dev/null, its output goes to out.txt and err.txt in the scratch folder. Returns
/// its process id, 0 when it could not be started.
pid_t startProgram(const std::filesystem::path& scratch, const std::filesystem::path& program,
                   std::vector<std::string> arguments);

/// Waits for a program that startProgram started and collects what it printed; kills it when
/// it has not ended by the deadline. A program that was not started printed nothing.
ProgramRun finishProgram(const std::filesystem::path& scratch, pid_t pid,
                         std::chrono::seconds deadline = std::chrono::seconds(30));

/// Starts the program and waits for it.
ProgramRun runProgram(const std::filesystem::path& scratch, const std::filesystem::path& program,
                      std::vector<std::string> arguments,
                      std::chrono::seconds deadline = std::chrono::seconds(30));

} // namespace testsupport
