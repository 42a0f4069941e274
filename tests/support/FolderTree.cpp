// SPDX-License-Identifier: MIT
#include "FolderTree.h"

#include <fstream>
#include <iterator>

namespace testsupport {

namespace {

std::string shown(const std::filesystem::directory_entry& item,
                  const std::filesystem::file_status& status)
{
    namespace fs = std::filesystem;
    // Only regular files are opened for reading; opening a named pipe could block until something
    // writes to it.
    switch (status.type()) {
    case fs::file_type::regular: {
        std::ifstream in(item.path(), std::ios::binary);
        // A file that cannot be opened reads as empty text.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    case fs::file_type::directory:
        return "<folder>";
    case fs::file_type::symlink:
        return "-> " + fs::read_symlink(item.path()).string();
    case fs::file_type::fifo:
        return "<named pipe>";
    case fs::file_type::socket:
        return "<socket>";
    case fs::file_type::block:
    case fs::file_type::character:
        return "<device>";
    default:
        return "<kind " + std::to_string(static_cast<int>(status.type())) + ">";
    }
}

} // namespace

FolderTree treeOf(const std::filesystem::path& base, const TreeFilter& take)
{
    FolderTree tree;
    // The iterator below throws on a folder that does not exist.
    if (!std::filesystem::exists(std::filesystem::symlink_status(base)))
        return tree;
    for (const auto& item : std::filesystem::recursive_directory_iterator(base)) {
        const std::string relative = item.path().lexically_relative(base).generic_string();
        // The status of the link itself: item.status() would describe its target, and a link to a
        // file would be shown as that file's content.
        const auto status = item.symlink_status();
        // An empty filter takes everything; it is tested first because calling an empty
        // std::function throws.
        if (!take || take(relative, status))
            tree[relative] = shown(item, status);
    }
    return tree;
}

} // namespace testsupport
