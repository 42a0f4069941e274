// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

/// Writes a file, making its folders; throws when it cannot.
void writeFile(const std::filesystem::path& file, std::string_view content);

/// A fresh folder, carinstaller-<purpose>-XXXXXX, removed with everything in it.
class TempFolder final
{
public:
    /// Under the system's temporary folder.
    TempFolder() : TempFolder("test") {}
    /// Under the parent given (empty: the system's temporary folder), which must exist: a
    /// benchmark chooses the disk its files land on.
    explicit TempFolder(std::string_view purpose, const std::filesystem::path& parent = {});
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    /// The folder as a wizard path (host path in Windows-1252) ending with '/'.
    std::string dir() const;

    /// Writes a file (creating its folders); relative names may use '/'.
    void write(std::string_view relative, std::string_view content) const;
    void makeFolder(std::string_view relative) const;
    std::string read(std::string_view relative) const;
    bool exists(std::string_view relative) const;

private:
    std::filesystem::path m_path;
};

} // namespace testsupport
