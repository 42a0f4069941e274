// SPDX-License-Identifier: MIT
#include "undo/UndoRunner.h"

#include "install/InstallPlan.h"
#include "install/StagedInstall.h"
#include "install/StaleTemporaries.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "platform/TemporaryName.h"
#include "undo/Sha256.h"
#include "undo/UndoFolder.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace undo {

namespace {

// Matches no checksum: a folder or a link where a file was.
constexpr std::string_view NotAFile = "not a file";

std::string currentContent(const std::filesystem::path& file)
{
    struct stat entry = {};
    if (::lstat(file.c_str(), &entry) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return std::string(NoFile);
        throw platform::InOutError("Cannot read file \"" + platform::utf8ToCp1252(file.string()) +
                                   "\": " + platform::errorText(error));
    }
    if (!S_ISREG(entry.st_mode))
        return std::string(NotAFile);
    const auto sum = sha256OfFile(file);
    return sum ? *sum : std::string(NoFile);
}

} // namespace

UndoRunner::UndoRunner(const UndoFolder& folder) : m_folder(folder) {}

void UndoRunner::checkKeptFiles(const UndoRecord& record) const
{
    const auto damaged = [&record](const std::string& why) {
        return platform::InOutError("Undo record " + std::to_string(record.Number) +
                                    " is damaged: " + why);
    };
    const auto folder = m_folder.host(m_folder.recordPath(record.Number));
    std::set<std::string> named{std::string(ManifestName)};
    for (std::size_t i = 0; i < record.Files.size(); ++i) {
        const UndoEntry& entry = record.Files[i];
        if (entry.Old == NoFile)
            continue;
        const std::string name = UndoRecord::keptName(i);
        named.insert(name);
        const std::string what = "the kept copy \"" + name + "\" of \"" + entry.Path + "\" ";
        const auto kept = folder / name;
        struct stat file = {};
        if (::lstat(kept.c_str(), &file) != 0)
            throw damaged(what + "is missing");
        if (!S_ISREG(file.st_mode))
            throw damaged(what + "is not a plain file");
        if (sha256OfFile(kept) != entry.Old)
            throw damaged(what + "does not hold the content it kept");
    }
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = item.path().filename().native();
        if (!named.contains(name) && platform::temporaryNameOwner(name) == 0)
            throw damaged("it holds a file that none of its entries names: \"" +
                          platform::utf8ToCp1252(name) + "\"");
    }
    if (error)
        throw platform::InOutError("Cannot read the undo record \"" +
                                   m_folder.recordPath(record.Number) +
                                   "\": " + platform::errorText(error.value()));
}

UndoRunner::Step UndoRunner::stepFor(const UndoEntry& entry, const std::string& current)
{
    if (current == entry.Old)
        return Step::Nothing;
    // Not noted: the run ended while the bookkeeping wrote; what is there is its doing.
    if (entry.New == NotNoted || current == entry.New)
        return entry.Old == NoFile ? Step::Remove : Step::Restore;
    return Step::Changed;
}

std::filesystem::path UndoRunner::hostOf(const UndoEntry& entry) const
{
    return m_folder.host(m_folder.gamePath(entry.Path));
}

std::vector<ChangedFile> UndoRunner::changedFiles(const std::vector<UndoRecord>& newestFirst) const
{
    // The content each file will hold once the newer records are undone.
    std::map<std::filesystem::path, std::string> after;
    std::vector<ChangedFile> changed;
    for (const UndoRecord& record : newestFirst) {
        for (const UndoEntry& entry : record.Files) {
            const auto host = hostOf(entry);
            auto known = after.find(host);
            if (known == after.end())
                known = after.emplace(host, currentContent(host)).first;
            if (stepFor(entry, known->second) == Step::Changed)
                changed.push_back({record.Number, entry.Path});
            known->second = entry.Old;
        }
    }
    return changed;
}

UndoOutcome UndoRunner::undo(const UndoRecord& record, bool force,
                             install::InstallProgress* progress) const
{
    UndoOutcome outcome;
    install::InstallPlan plan;
    std::vector<std::string> changed;
    std::set<std::filesystem::path> folders;
    for (std::size_t i = 0; i < record.Files.size(); ++i) {
        const UndoEntry& entry = record.Files[i];
        const auto host = hostOf(entry);
        folders.insert(host.parent_path());
        const std::string current = currentContent(host);
        Step step = stepFor(entry, current);
        if (step == Step::Changed) {
            changed.push_back(entry.Path);
            if (!force)
                continue;
            step = entry.Old == NoFile ? Step::Remove : Step::Restore;
        }
        if (step == Step::Nothing) {
            // Counted when the run wrote there, or may have: a run ended in its commit.
            if (entry.Old != NoFile || entry.New != NoFile)
                ++outcome.Unchanged;
            continue;
        }

        install::PlannedCopy copy;
        copy.File.Target = m_folder.gamePath(entry.Path);
        copy.File.HostTarget = host;
        copy.File.Existed = current != NoFile;
        if (step == Step::Remove) {
            copy.Remove = true;
            ++outcome.Removed;
        } else {
            copy.Source = m_folder.recordPath(record.Number, UndoRecord::keptName(i));
            copy.HostSource = m_folder.host(copy.Source);
            struct stat kept = {};
            if (::stat(copy.HostSource.c_str(), &kept) != 0 || !S_ISREG(kept.st_mode))
                throw platform::InOutError("Nothing was undone: the undo record " +
                                           std::to_string(record.Number) +
                                           " lacks the previous content of \"" + entry.Path + "\"");
            copy.Size = static_cast<std::uint64_t>(kept.st_size);
            ++outcome.Restored;
        }
        plan.Copies.push_back(std::move(copy));
    }
    if (!changed.empty() && !force) {
        std::string text = "Nothing was undone: files changed since installation " +
                           std::to_string(record.Number) + ":";
        for (const std::string& path : changed)
            text += "\n" + path;
        throw platform::InOutError(text);
    }

    // Also where nothing is left to do: an undo killed during its commit left its work files.
    for (const auto& folder : folders)
        install::removeStaleTemporaries(folder);

    {
        install::StagedInstall staged(plan);
        if (const auto problems = staged.stage(progress); !problems.empty()) {
            std::string text = "Nothing was undone; the game's files are as they were.";
            for (const std::string& problem : problems)
                text += "\n" + problem;
            throw platform::InOutError(text);
        }
        staged.commit(nullptr);
        // The record goes only once what it put back is on disk.
        if (const int error = staged.flushError())
            throw platform::InOutError("The files are put back, but the game folder could not be "
                                       "written to disk: " +
                                       platform::errorText(error) + ". The undo record " +
                                       std::to_string(record.Number) + " is kept; undo it again.");
    }

    m_folder.remove(record.Number);
    m_folder.removeEmptyFolders(record.CreatedFolders);
    return outcome;
}

} // namespace undo
