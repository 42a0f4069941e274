// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FileSystem.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// A throw-away Wine prefix: prefix/dosdevices/c: -> ../drive_c, d: dangling, and a working
// folder beside it. Files are made through the host, as the game's installation would be.
class WinePrefixFixture : public ::testing::Test
{
protected:
    WinePrefixFixture() : m_root(m_scratch.path())
    {
        m_prefix = m_root / "prefix";
        m_driveC = m_prefix / "drive_c";
        m_work = m_root / "work";
        std::filesystem::create_directories(m_prefix / "dosdevices");
        std::filesystem::create_directories(m_driveC);
        std::filesystem::create_directories(m_work);
        std::filesystem::create_directory_symlink("../drive_c", m_prefix / "dosdevices" / "c:");
        std::filesystem::create_directory_symlink("../nowhere", m_prefix / "dosdevices" / "d:");
        m_fs.emplace(m_prefix, m_work);
    }

    platform::FileSystem& fs() { return *m_fs; }
    // The host path the wizard sees for drive C:'s root.
    std::filesystem::path cRoot() const { return m_prefix / "dosdevices" / "c:"; }

    static void writeHost(const std::filesystem::path& path, const std::string& content)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // Returns nullopt for a file that cannot be opened and an empty string for an empty one, so
    // tests can tell the two apart.
    static std::optional<std::string> readHost(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    // Every entry, hidden ones included, sorted: shows stray temporary files too.
    static std::vector<std::string> entries(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no particular order, so without sorting a comparison with a
        // fixed list could fail by chance.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Entries in the order readdir gives them.
    static std::vector<std::string> folderOrder(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        DIR* dir = ::opendir(folder.c_str());
        while (const dirent* entry = ::readdir(dir)) {
            // Copied at once, because the next readdir call may overwrite the entry.
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
        return names;
    }

    testsupport::TempFolder m_scratch{"prefix"};
    std::filesystem::path m_root;
    std::filesystem::path m_prefix;
    std::filesystem::path m_driveC;
    std::filesystem::path m_work;
    // Optional, so that it can be constructed after the folders it is given have been made.
    std::optional<platform::FileSystem> m_fs;
};
