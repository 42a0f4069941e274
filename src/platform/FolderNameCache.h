// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform {

// Per host folder: the first entry (in the folder's own order) for each case-folded
// Windows-1252 name, so case-insensitive lookups in big folders need not re-read them.
// A hit may be stale and must be checked by the caller; a miss is checked against the
// folder's modification time, so names made by others show up too.
class FolderNameCache final
{
public:
    // The host name matching the folded name, or nullptr; reads the folder when needed.
    const std::string* find(const std::string& folder, const std::string& foldedName);
    // Whether the cached listing still shows the folder as it is; ask before changing it.
    bool isCurrent(const std::string& folder) const;
    // Records a name the run has just made; a listing that was not current is dropped.
    void created(const std::string& folder, const std::string& hostName, bool wasCurrent);
    void forget(const std::string& folder);
    // While set, a listing once read stands for its folder: a run that holds the game folder's
    // lock sees no changes but its own, which it notes.
    // Listings read before are dropped: only what is read under the lock stands for a folder.
    void trustListings(bool trusted)
    {
        if (trusted)
            m_folders.clear();
        m_trustListings = trusted;
    }

private:
    struct Stamp
    {
        std::int64_t Modified = 0;
        std::uint64_t Inode = 0;
        std::uint64_t Device = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Listing
    {
        std::unordered_map<std::string, std::string> Names;
        Stamp Read;
        // False while the folder changed too recently for its time to tell later changes apart.
        bool Trusted = false;
    };

    static bool stampOf(const std::string& folder, Stamp& stamp);
    Listing* load(const std::string& folder);
    static void insert(Listing& listing, const std::string& hostName);

    std::unordered_map<std::string, Listing> m_folders;
    bool m_trustListings = false;
};

} // namespace platform
