// SPDX-License-Identifier: MIT
#include "platform/FolderNameCache.h"

#include "platform/CaseFold.h"
#include "platform/Cp1252.h"
#include "platform/FileStamp.h"

#include <ctime>
#include <dirent.h>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr std::int64_t NanosPerSecond = 1'000'000'000;
// Coarser than any folder time: FAT keeps two seconds, Linux ticks in milliseconds.
constexpr std::int64_t TimeGrain = 2 * NanosPerSecond;


} // namespace

const std::string* FolderNameCache::find(const std::string& folder, const std::string& foldedName)
{
    const auto lookup = [&](const Listing& listing) -> const std::string* {
        const auto match = listing.Names.find(foldedName);
        return match == listing.Names.end() ? nullptr : &match->second;
    };

    const auto cached = m_folders.find(folder);
    if (cached == m_folders.end()) {
        const Listing* listing = load(folder);
        return listing ? lookup(*listing) : nullptr;
    }
    if (const std::string* hit = lookup(cached->second))
        return hit;
    if (isCurrent(folder))
        return nullptr;
    const Listing* listing = load(folder);
    return listing ? lookup(*listing) : nullptr;
}

bool FolderNameCache::isCurrent(const std::string& folder) const
{
    const auto cached = m_folders.find(folder);
    if (cached != m_folders.end() && m_trustListings)
        return true;
    if (cached == m_folders.end() || !cached->second.Trusted)
        return false;
    Stamp now;
    return stampOf(folder, now) && now == cached->second.Read;
}

void FolderNameCache::created(const std::string& folder, const std::string& hostName,
                              bool wasCurrent)
{
    const auto cached = m_folders.find(folder);
    if (cached == m_folders.end())
        return;
    if (m_trustListings) {
        insert(cached->second, hostName);
        return;
    }
    // Only the run's own change lies between the old time and the new one.
    if (wasCurrent && stampOf(folder, cached->second.Read)) {
        insert(cached->second, hostName);
        return;
    }
    m_folders.erase(cached);
}

void FolderNameCache::forget(const std::string& folder)
{
    m_folders.erase(folder);
}

bool FolderNameCache::stampOf(const std::string& folder, Stamp& stamp)
{
    struct stat entry = {};
    if (::stat(folder.c_str(), &entry) != 0)
        return false;
    stamp.Modified = nanosecondsOf(entry.st_mtim);
    stamp.Inode = entry.st_ino;
    stamp.Device = entry.st_dev;
    return true;
}

FolderNameCache::Listing* FolderNameCache::load(const std::string& folder)
{
    timespec started = {};
    ::clock_gettime(CLOCK_REALTIME, &started);
    Listing listing;
    DIR* dir = nullptr;
    // An unreadable folder is not remembered: the run may create it later.
    if (!stampOf(folder, listing.Read) || !(dir = ::opendir(folder.c_str()))) {
        m_folders.erase(folder);
        return nullptr;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            insert(listing, name);
    }
    ::closedir(dir);
    // A change within the same time grain as this reading would leave the time unchanged.
    listing.Trusted = listing.Read.Modified < nanosecondsOf(started) - TimeGrain;
    return &m_folders.insert_or_assign(folder, std::move(listing)).first->second;
}

void FolderNameCache::insert(Listing& listing, const std::string& hostName)
{
    bool lossy = false;
    const std::string name = utf8ToCp1252(hostName, &lossy);
    // A name the code page cannot spell can never be asked for.
    if (!lossy)
        listing.Names.try_emplace(foldCp1252(name), hostName);
}

} // namespace platform
