// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HostEntry.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace package {

/// What a file of the package that the installation would copy is, looked at as the run
/// reads it: without waiting on it, and with the file it leads to checked to lie in the
/// package. The installation's plan and the package check both judge package files by it.
struct PackageSource
{
    enum class Verdict
    {
        /// Not there (a link that leads nowhere included): the copy is passed over.
        Missing,
        /// A folder: no file to copy, passed over as a missing one.
        Folder,
        /// A regular file inside the package, of Size bytes.
        Usable,
        /// A link, or a folder on the way, that leads out of the package.
        LeadsOut,
        /// A named pipe, a socket or a device (Kind says which): reading it would wait for ever
        /// or without end.
        NotRegular,
        /// There, but it cannot be looked at or opened (Error): no permission, a name too long
        /// for the file system, a loop of links.
        Unreadable
    };

    Verdict Result = Verdict::Missing;
    platform::EntryKind Kind = platform::EntryKind::Missing;
    int Error = 0;
    std::uint64_t Size = 0;

    /// The installation refuses the package for it.
    bool refused() const
    {
        return Result == Verdict::LeadsOut || Result == Verdict::NotRegular ||
               Result == Verdict::Unreadable;
    }

    /// The refusal as the installation reports it, for the file's wizard path (and its name in
    /// the package, which the message of a link out of it names).
    std::string refusal(const std::string& wizardPath, const std::string& packageName) const;
    /// The refusal as the package check words it after "names \"x\", which ": "leads out of
    /// the package", "is not a regular file (a named pipe)", "cannot be read: ...".
    std::string reason() const;
};

/// The package folder's real path, taken once: what every package file must lie in.
std::filesystem::path realPackagePath(const std::filesystem::path& hostPackageDir);

/// Looks at the host file a package path leads to. realPackage is the package folder's real
/// path; an empty one checks no containment (a file from outside any package).
PackageSource lookAtPackageSource(const std::filesystem::path& hostFile,
                                  const std::filesystem::path& realPackage);

} // namespace package
