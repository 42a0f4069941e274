// SPDX-License-Identifier: MIT
#include "job/PlanChecks.h"

#include "install/InstallPlan.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/HostEntry.h"
#include "platform/InOutError.h"
#include "undo/UndoFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

namespace job {

namespace {

namespace fsys = std::filesystem;
using platform::EntryKind;

// One spelling of a host folder: "/a/b/" and "/a/b" are the same folder.
std::string folderKey(const fsys::path& path)
{
    fsys::path normal = path.lexically_normal();
    if (normal.has_parent_path() && !normal.has_filename())
        normal = normal.parent_path();
    return normal.native();
}

fsys::path parentOf(const fsys::path& path)
{
    return fsys::path(folderKey(path)).parent_path();
}

bool isSpecial(EntryKind kind)
{
    return kind == EntryKind::NamedPipe || kind == EntryKind::Socket || kind == EntryKind::Device ||
           kind == EntryKind::Other;
}

class StagingCheck final
{
public:
    StagingCheck(const platform::FileSystem& fs, const staging::InstallPlan& plan)
        : m_fs(fs), m_plan(plan)
    {
    }

    std::vector<std::string> run()
    {
        for (const std::string& folder : m_plan.Folders)
            checkFolder(folder);
        for (const staging::PlannedCopy& copy : m_plan.Copies) {
            if (!copy.Remove)
                checkCopy(copy);
        }
        return std::move(m_problems);
    }

private:
    static std::string quoted(std::string_view path)
    {
        // Appended, not `"\"" + ...`: GCC 12 at -O3 warns falsely (-Wrestrict) about that insert.
        std::string text(1, '"');
        text += platform::FileSystem::spelled(path);
        text += '"';
        return text;
    }

    // 0 when a file or folder can be made in the host folder: it is one that the run makes
    // before, or it is there, is a folder (a link to one is the player's) and can be written.
    int writableFolder(const fsys::path& folder)
    {
        const std::string key = folderKey(folder);
        if (m_made.contains(key))
            return 0;
        const auto known = m_folders.find(key);
        if (known != m_folders.end())
            return known->second;
        int error = 0;
        errno = 0;
        switch (platform::lookAt(folder, true)) {
        case EntryKind::Folder:
            if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0)
                error = errno;
            break;
        case EntryKind::Missing:
            error = ENOENT;
            break;
        case EntryKind::Other:
            error = errno != 0 ? errno : ENOTDIR;
            break;
        default:
            error = ENOTDIR;
            break;
        }
        return m_folders.emplace(key, error).first->second;
    }

    void checkFolder(const std::string& folder)
    {
        const auto host = m_fs.resolve(folder);
        if (!host)
            return;
        // The run takes a folder that is there (also through a link) and makes one that is
        // not, one level: under a folder that is there or that it made just before.
        const EntryKind kind = platform::lookAt(*host, true);
        if (kind == EntryKind::Folder)
            return;
        int error = 0;
        if (kind != EntryKind::Missing || platform::lookAt(*host, false) == EntryKind::Link)
            error = EEXIST;
        else
            error = writableFolder(parentOf(*host));
        if (error != 0)
            m_problems.push_back("Cannot create folder " + quoted(folder) + ": " +
                                 platform::errorText(error));
        m_made.insert(folderKey(*host));
    }

    void checkCopy(const staging::PlannedCopy& copy)
    {
        // What the target is, where a link leads: the run replaces a file, never a folder, and
        // never opens what is not a regular file. Its sources the plan has opened already.
        errno = 0;
        const EntryKind kind = platform::lookAt(copy.File.HostTarget, true);
        int error = 0;
        if (kind == EntryKind::Folder)
            error = EISDIR;
        else if (kind == EntryKind::Other && errno != 0)
            error = errno;
        else if (isSpecial(kind))
            m_problems.push_back("Cannot install " + quoted(copy.File.Target) + ": " +
                                 platform::notRegularReason(kind));
        else
            error = writableFolder(copy.File.HostTarget.parent_path());
        if (error != 0)
            m_problems.push_back("Cannot write file " + quoted(copy.File.Target) + ": " +
                                 platform::errorText(error));
    }

    const platform::FileSystem& m_fs;
    const staging::InstallPlan& m_plan;
    std::vector<std::string> m_problems;
    // The folders the run makes, and what was found for each folder that is there.
    std::set<std::string> m_made;
    std::map<std::string, int> m_folders;
};

} // namespace

std::vector<std::string> stagingProblems(const platform::FileSystem& fileSystem,
                                         const staging::InstallPlan& plan)
{
    return StagingCheck(fileSystem, plan).run();
}

std::optional<std::string> recordNumberProblem(const platform::FileSystem& fileSystem,
                                               const std::string& gameFolder)
{
    // The undo folder holds the file system for the records it writes; the number it only
    // reads.
    const undo::UndoFolder records(const_cast<platform::FileSystem&>(fileSystem), gameFolder);
    try {
        records.nextNumber();
    } catch (const platform::InOutError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

} // namespace job
