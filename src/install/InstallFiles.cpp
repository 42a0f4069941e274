// SPDX-License-Identifier: MIT
#include "install/InstallFiles.h"

#include "install/InstallPlan.h"
#include "install/StagedInstall.h"
#include "install/StaleTemporaries.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "platform/JobTexts.h"

#include <set>

namespace install {

namespace {

// Both callers run before commit, so the text can open with NothingInstalled; each problem then
// gets its own line.
[[noreturn]] void failWith(const std::vector<std::string>& problems)
{
    std::string text(platform::NothingInstalled);
    for (const std::string& problem : problems)
        text += "\n" + problem;
    throw platform::InOutError(text);
}

} // namespace

InstallResult InstallFiles(platform::FileSystem& fileSystem, const InstallInput& input,
                           InstallProgress* progress, CommitObserver* observer)
{
    InstallPlan plan = planInstallation(fileSystem, input);
    if (!plan.Problems.empty())
        failWith(plan.Problems);

    // Staging writes each new file beside its target, so the target folders have to exist first.
    for (const std::string& folder : plan.Folders) {
        if (!fileSystem.folderExists(folder))
            fileSystem.createFolder(folder);
    }

    // Copies share folders, so the set has each one swept once: ten textures in maps cost one
    // sweep. It runs before this run stages files of its own.
    std::set<std::filesystem::path> folders;
    for (const PlannedCopy& copy : plan.Copies)
        folders.insert(copy.File.HostTarget.parent_path());
    for (const auto& folder : folders)
        removeStaleTemporaries(folder);

    StagedInstall staged(plan);
    // One problem is enough to stop here, before commit swaps any file in.
    if (const auto problems = staged.stage(progress); !problems.empty())
        failWith(problems);
    staged.commit(observer);

    InstallResult result;
    result.TextureList = std::move(plan.TextureList);
    result.Written.reserve(plan.Copies.size());
    // The plan holds one slot per target, so a texture and the colour variant installed over it
    // give one entry; backups are listed too.
    for (const PlannedCopy& copy : plan.Copies)
        result.Written.push_back(copy.File);
    return result;
}

} // namespace install
