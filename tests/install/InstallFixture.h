// SPDX-License-Identifier: MIT
#pragma once

#include "CarPackage.h"
#include "catalogue/Catalogue.h"
#include "FolderTree.h"
#include "job/InstallJob.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "staging/CommitObserver.h"
#include "staging/InstallProgress.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

/// A package folder (setup.ini, a model, a crash model and a texture) and a game folder side
/// by side in a temporary folder, and an input that installs the package over one car.
class InstallFixture : public ::testing::Test
{
protected:
    InstallFixture() : m_fs(m_root.path() / "prefix", m_root.path())
    {
        const testsupport::CarPackage package;
        package.write(m_root.path() / "package");
        m_root.makeFolder("game");
        m_input = package.input(m_root.dir() + "package/", m_root.dir() + "game/", {entry(1)});
    }

    static catalogue::CatalogEntry entry(int row) { return catalogue::entryOfRow(row); }

    /// The installation of the input as the job runs it, with no car list records (no car is
    /// recorded); the undo record of the run lies under carchanger. Throws the failure's text
    /// as an InOutError.
    job::InstallJobOutcome run(staging::InstallProgress* progress = nullptr,
                               staging::CommitObserver* beforeCommit = nullptr)
    {
        return run(m_input, progress, beforeCommit);
    }
    job::InstallJobOutcome run(const install::InstallInput& input,
                               staging::InstallProgress* progress = nullptr,
                               staging::CommitObserver* beforeCommit = nullptr)
    {
        job::InstallJobInput job;
        job.Install = input;
        job.ModCarName = "Roadster";
        job::InstallJobSeams seams;
        seams.BeforeCommit = beforeCommit;
        auto result = job::InstallJob(m_fs, std::move(seams)).run(job, progress);
        if (!result)
            throw platform::InOutError(result.failure().text());
        return std::move(result.value());
    }

    void writeGame(std::string_view relative, std::string_view content) const
    {
        m_root.write("game/" + std::string(relative), content);
    }
    std::string game(std::string_view relative) const
    {
        return m_root.read("game/" + std::string(relative));
    }
    bool inGame(std::string_view relative) const
    {
        return m_root.exists("game/" + std::string(relative));
    }

    /// Every entry under the game folder with its content, hidden work files included.
    testsupport::FolderTree gameFiles() const
    {
        return testsupport::treeOf(m_root.path() / "game");
    }

    testsupport::TempFolder m_root;
    platform::FileSystem m_fs;
    install::InstallInput m_input;
};
