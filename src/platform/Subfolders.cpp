// SPDX-License-Identifier: MIT
#include "platform/Subfolders.h"

#include "platform/CaseFold.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <utility>

namespace platform {

std::vector<std::string> listSubfolders(const std::filesystem::path& folder, std::error_code& error)
{
    error.clear();
    // Sorted by the folded Windows-1252 spelling, so the order matches the file lists; names
    // it cannot spell sort by their '?' and then by their bytes.
    std::vector<std::pair<std::string, std::string>> found;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.')
            continue;
        std::error_code kind;
        if (!it->is_directory(kind))
            continue;
        found.emplace_back(foldCp1252(utf8ToCp1252(name)), std::move(name));
    }
    if (error)
        return {};
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& entry : found)
        names.push_back(std::move(entry.second));
    return names;
}

} // namespace platform
