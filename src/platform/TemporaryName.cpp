// SPDX-License-Identifier: MIT
#include "platform/TemporaryName.h"

#include <atomic>
#include <charconv>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view Prefix = ".carinstaller-";
// Counts up with each name made, so threads asking at once for the same folder and suffix still
// get different names; the process id keeps other running processes' names apart.
std::atomic<unsigned> g_counter{0};

} // namespace

std::string temporaryName(const std::string& hostFolder, std::string_view suffix)
{
    std::string name = hostFolder;
    if (name.empty() || name.back() != '/')
        name += '/';
    name += Prefix;
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(g_counter++);
    name += suffix;
    return name;
}

long temporaryNameOwner(std::string_view name)
{
    if (!name.starts_with(Prefix))
        return 0;
    name.remove_prefix(Prefix.size());
    long pid = 0;
    // In ".carinstaller-123-0.tmp" the digits stop at the '-' and 123 is returned. A number too
    // large for long, not followed by '-', or not above zero gives 0.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || end == name.data() || end == name.data() + name.size() ||
        *end != '-' || pid <= 0)
        return 0;
    return pid;
}

} // namespace platform
