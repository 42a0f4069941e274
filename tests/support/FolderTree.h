// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace testsupport {

/// Every entry under a folder by its relative path ('/' between names), links not followed:
/// a regular file by its content, a folder as "<folder>", a link as "-> " and its target, and
/// anything else by its kind ("<named pipe>", "<socket>", "<device>"). A folder that is not
/// there has no entries. Two snapshots differ when an entry was added, removed, or changed in
/// kind, content or link target (times are not in them).
using FolderTree = std::map<std::string, std::string>;

/// Answers whether an entry belongs in the snapshot; the entries beneath a folder it leaves
/// out are asked for on their own.
using TreeFilter =
    std::function<bool(const std::string& relative, const std::filesystem::file_status& status)>;

FolderTree treeOf(const std::filesystem::path& base, const TreeFilter& take = {});

} // namespace testsupport
