// SPDX-License-Identifier: MIT
// The Windows-path mapping on a small real prefix: a path on a drive never leaves the drive's
// folder, whatever dots, separators, letter case, NULs or bytes outside UTF-8 it holds.

#include "FuzzCheck.h"

#include "gamefolder/GamePath.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "TempFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

using fuzzcheck::require;
namespace fs = std::filesystem;

namespace {

struct Prefix
{
    fs::path root;
    fs::path prefix;
    fs::path driveC;
    fs::path unspellable;
};

// The run's own folder in the temporary folder, removed when the run ends.
const fs::path& runFolder()
{
    static const testsupport::TempFolder made("fuzz");
    return made.path();
}

// prefix/dosdevices/c: -> ../drive_c holding a game folder in mixed letter case, and a folder
// whose name Windows-1252 cannot spell, which gets a drive letter of the run's own.
const Prefix& prefix()
{
    static const Prefix made = [] {
        const fs::path& root = runFolder();
        Prefix p{root, root / "prefix", {}, {}};
        p.driveC = p.prefix / "dosdevices" / "c:";
        fs::create_directories(p.prefix / "dosdevices");
        fs::create_directories(p.prefix / "drive_c" / "Games" / "Torvane" / "MODELS");
        fs::create_directories(p.prefix / "drive_c" / "Games" / "Torvane" / "maps");
        std::ofstream(p.prefix / "drive_c" / "Games" / "Torvane" / "MODELS" / "FordTCO00.4DS");
        fs::create_directory_symlink("../drive_c", p.driveC);
        p.unspellable = p.prefix / "drive_c" / "Hry\xC4\x8C";
        fs::create_directories(p.unspellable / "models");
        return p;
    }();
    return made;
}

bool isInside(const fs::path& path, const fs::path& folder)
{
    const std::string& text = path.native();
    const std::string& base = folder.native();
    // The host stops reading a path at a NUL.
    if (text.find('\0') != std::string::npos)
        return false;
    if (text.compare(0, base.size(), base) != 0)
        return false;
    if (text.size() > base.size() && text[base.size()] != '/')
        return false;
    // No component that the host would take as a step up or a no-op.
    for (const auto& part : fs::path(text.substr(base.size())).relative_path()) {
        const std::string& name = part.native();
        if (name.empty() || name == "." || name == "..")
            return false;
    }
    return true;
}

void checkInside(const platform::FileSystem& fileSystem, const std::string& path,
                 const fs::path& folder)
{
    const auto host = fileSystem.resolve(path);
    require(host.has_value(), "a path on a mapped drive did not resolve");
    require(isInside(*host, folder), "a path left its drive's folder");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Prefix& p = prefix();
    const std::string rest(fuzzcheck::bytesOf(data + 1, size - 1));

    // A fresh view per input: a lasting one would run out of drive letters for its own.
    platform::FileSystem fileSystem(p.prefix, p.root);
    switch (data[0] % 4) {
    case 0:
        checkInside(fileSystem, "C:" + rest, p.driveC);
        checkInside(fileSystem, "c:\\" + rest, p.driveC);
        break;
    case 1:
        // A game folder and a name from a package, joined as every part of the wizard joins them.
        checkInside(fileSystem, gamefolder::joinGamePath("C:\\Games\\Torvane", rest), p.driveC);
        break;
    case 2: {
        // A folder of the run's own, for a name the code page cannot spell.
        const std::string root = fileSystem.wizardFolderOf(p.unspellable);
        require(root.size() == 3 && root[1] == ':' && root[2] == '\\', "no private drive root");
        checkInside(fileSystem, root + rest, p.unspellable);
        break;
    }
    default:
        // A path typed in the path box (UTF-8, maybe malformed) on drive C.
        try {
            const std::string folder =
                fileSystem.wizardPathOfText(platform::Utf8Text("C:\\" + rest));
            checkInside(fileSystem, gamefolder::joinGamePath(folder, "models\\a.4ds"), p.driveC);
        } catch (const platform::InOutError&) {
            // Out of drive letters: a clear error, not a path elsewhere.
        }
        break;
    }
    return 0;
}
