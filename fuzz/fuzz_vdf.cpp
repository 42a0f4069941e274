// SPDX-License-Identifier: MIT
// Steam's key-value text (libraryfolders.vdf, appmanifest_*.acf) and what is read from it:
// arbitrary text must read back the same once written, entries built from the input must read
// back as built, every library the list gives is an absolute path, and an app manifest never
// gives a folder outside steamapps/common.

#include "FuzzCheck.h"

#include "gamefolder/launchers/SteamAppManifest.h"
#include "gamefolder/launchers/SteamLibraryFolders.h"
#include "gamefolder/launchers/VdfText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using fuzzcheck::require;
using launchers::VdfEntry;

namespace {

void checkLibraries(std::string_view text)
{
    const auto folders = launchers::steamLibraryFolders(text);
    if (!folders)
        return;
    for (const std::string& folder : *folders)
        require(!folder.empty() && folder.front() == '/', "a library that is not an absolute path");
}

void checkManifest(std::string_view text)
{
    const auto app = launchers::steamAppManifest(text);
    if (!app)
        return;
    require(!app->AppId.empty(), "an app without its id");
    require(!app->InstallDir.empty() && app->InstallDir != "." && app->InstallDir != ".." &&
                app->InstallDir.find_first_of("/\\") == std::string::npos,
            "an app folder outside steamapps/common");
}

void checkArbitraryText(std::string_view text)
{
    checkLibraries(text);
    checkManifest(text);
    const auto entries = launchers::parseVdf(text);
    if (!entries)
        return;
    const std::string written = launchers::writeVdf(*entries);
    const auto again = launchers::parseVdf(written);
    require(again.has_value(), "written entries do not read back");
    require(*again == *entries, "written entries read back different");
    require(launchers::writeVdf(*again) == written, "writing twice gives another text");
}

// Entries built from the input: each byte an instruction, strings taken from the bytes after.
class Builder
{
public:
    explicit Builder(std::string_view bytes) : m_bytes(bytes) {}

    std::vector<VdfEntry> build()
    {
        std::vector<VdfEntry> top;
        fill(top, 0);
        return top;
    }

private:
    std::string take()
    {
        if (m_pos >= m_bytes.size())
            return {};
        const std::size_t length = static_cast<unsigned char>(m_bytes[m_pos++]) % 24;
        std::string text(m_bytes.substr(m_pos, length));
        m_pos += text.size();
        return text;
    }

    void fill(std::vector<VdfEntry>& entries, int depth)
    {
        while (m_pos < m_bytes.size()) {
            const auto op = static_cast<unsigned char>(m_bytes[m_pos++]) % 4;
            if (op == 3)
                return;
            VdfEntry entry;
            entry.Key = take();
            if (op == 2 && depth < 40) {
                entry.IsSection = true;
                fill(entry.Children, depth + 1);
            } else {
                entry.Text = take();
            }
            entries.push_back(std::move(entry));
        }
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view bytes = fuzzcheck::bytesOf(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        checkArbitraryText(bytes);
        break;
    case 1: {
        const auto built = Builder(bytes).build();
        const std::string written = launchers::writeVdf(built);
        const auto read = launchers::parseVdf(written);
        require(read.has_value(), "built entries do not read back");
        require(*read == built, "built entries read back different");
        checkLibraries(written);
        checkManifest(written);
        break;
    }
    default:
        // Arbitrary text where a library list's entries stand.
        checkArbitraryText("\"libraryfolders\"\n{\n" + std::string(bytes) + "\n}\n");
        break;
    }
    return 0;
}
