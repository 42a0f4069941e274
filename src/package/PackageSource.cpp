// SPDX-License-Identifier: MIT
#include "package/PackageSource.h"

#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/GameTree.h"

#include <cerrno>
#include <system_error>

namespace package {

namespace {

// A name as a message can show it: a name of thousands of characters is cut, its length told.
std::string shownName(const std::string& name)
{
    constexpr std::size_t Longest = 200;
    if (name.size() <= Longest)
        return name;
    return name.substr(0, Longest / 2) + "... (" + std::to_string(name.size()) + " characters)";
}

} // namespace

std::string PackageSource::refusal(const std::string& wizardPath,
                                   const std::string& packageName) const
{
    const std::string shown = shownName(platform::FileSystem::spelled(wizardPath));
    switch (Result) {
    case Verdict::LeadsOut:
        return "Unsafe file name \"" + shownName(packageName) +
               "\": it leads out of the package; nothing was copied for it";
    case Verdict::NotRegular:
        return "Cannot install \"" + shown + "\": " + platform::notRegularReason(Kind);
    case Verdict::Unreadable:
        return "Cannot read file \"" + shown + "\": " + platform::errorText(Error);
    case Verdict::Missing:
    case Verdict::Folder:
    case Verdict::Usable:
        break;
    }
    return {};
}

std::string PackageSource::reason() const
{
    switch (Result) {
    case Verdict::LeadsOut:
        return "leads out of the package";
    case Verdict::NotRegular:
        return "is not a regular file (" + std::string(platform::entryKindText(Kind)) + ")";
    case Verdict::Unreadable:
        return "cannot be read: " + platform::errorText(Error);
    case Verdict::Missing:
    case Verdict::Folder:
    case Verdict::Usable:
        break;
    }
    return {};
}

std::filesystem::path realPackagePath(const std::filesystem::path& hostPackageDir)
{
    std::error_code ignored;
    std::filesystem::path real = std::filesystem::weakly_canonical(hostPackageDir, ignored);
    if (real.has_parent_path() && !real.has_filename())
        real = real.parent_path();
    return real;
}

PackageSource lookAtPackageSource(const std::filesystem::path& hostFile,
                                  const std::filesystem::path& realPackage)
{
    using Verdict = PackageSource::Verdict;
    PackageSource source;
    // The entry itself first: a name too long for the file system, or a folder on the way
    // that cannot be searched, is a file the run cannot read, not a missing one.
    errno = 0;
    if (platform::lookAt(hostFile, false) == platform::EntryKind::Other && errno != 0) {
        source.Result = Verdict::Unreadable;
        source.Error = errno;
        return source;
    }
    platform::OpenedFile file = platform::openRegularFile(hostFile, true);
    source.Kind = file.Kind;
    if (!file) {
        source.Error = file.Error;
        if (file.Error == ENOENT || file.Error == ENOTDIR)
            source.Result = Verdict::Missing;
        else if (file.Error != 0)
            source.Result = Verdict::Unreadable;
        else if (file.Kind == platform::EntryKind::Folder)
            source.Result = Verdict::Folder;
        else
            source.Result = Verdict::NotRegular;
        return source;
    }
    // Where the file opened lies: a link in the package, or a folder of it that is one, must
    // not copy a file from elsewhere into the game.
    if (!realPackage.empty() && !platform::GameTree::isBeneath(
                                    platform::GameTree::realPathOf(file.Fd.get()), realPackage)) {
        source.Result = Verdict::LeadsOut;
        return source;
    }
    source.Result = Verdict::Usable;
    source.Size = static_cast<std::uint64_t>(file.Stat.st_size);
    return source;
}

} // namespace package
