// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CommandLine.h"
#include "InstallFixture.h"

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

/// The package of the installation fixture beside a game folder, and the command line run
/// in-process on them.
class CliFixture : public InstallFixture
{
protected:
    CliFixture()
    {
        // An installation goes only into a folder that has the game's models folder.
        m_root.makeFolder("game/models");
    }

    std::string gameFolder() const { return m_root.dir() + "game/"; }

    /// Runs the arguments with the package beside the program; output in m_out and m_err,
    /// which stands for a terminal when asked.
    int command(const std::vector<std::string>& arguments, bool terminal = false)
    {
        m_out.str({});
        m_err.str({});
        return cli::runCommandLine(
            arguments, {m_fs, m_out, m_err, {}, {}, m_root.dir() + "package/", terminal});
    }

    /// Every file and folder under the game folder, the folder itself included: its content
    /// (a folder's names) and when it was last written.
    std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> tree() const
    {
        std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> items;
        const auto base = m_root.path() / "game";
        items["."] = {"<folder>", std::filesystem::last_write_time(base)};
        for (auto& [relative, content] : testsupport::treeOf(base))
            items[relative] = {std::move(content),
                               std::filesystem::last_write_time(base / relative)};
        return items;
    }

    std::ostringstream m_out;
    std::ostringstream m_err;
};
