// SPDX-License-Identifier: MIT
// The manifest of an undo record from arbitrary bytes. An undo writes and removes files at the
// paths a manifest names, so every path it accepts must stay inside the game folder; a record
// written back reads as the same record (once written: writing makes a CR in a value a blank,
// as it keeps every value on its line); and a manifest written back and cut at a line's end
// does not read.

#include "FuzzCheck.h"

#include "gamefolder/GamePath.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "undo/UndoRecord.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

using fuzzcheck::require;

namespace {

// A game folder that does not exist: its paths resolve by their text alone.
constexpr const char* GameFolder = "/nonexistent-carinstaller-game/";

void checkInside(const platform::FileSystem& fs, const std::string& relative)
{
    const auto host = fs.resolve(gamefolder::joinGamePath(GameFolder, relative));
    require(host.has_value(), "a game folder path does not resolve");
    const std::string& text = host->native();
    const std::string base(GameFolder, std::char_traits<char>::length(GameFolder) - 1);
    require(text.compare(0, base.size(), base) == 0 &&
                (text.size() == base.size() || text[base.size()] == '/'),
            "a path of the record leaves the game folder");
    require(text.find('\0') == std::string::npos, "a path of the record holds a NUL");
    for (const auto& part : std::filesystem::path(text.substr(base.size())).relative_path())
        require(part != "." && part != "..", "a path of the record steps out");
}

bool sameRecord(const undo::UndoRecord& a, const undo::UndoRecord& b)
{
    if (a.Number != b.Number || a.Date != b.Date || a.ModCarName != b.ModCarName ||
        a.ReplacedCars != b.ReplacedCars || a.CreatedFolders != b.CreatedFolders ||
        a.Files.size() != b.Files.size() || a.WrittenFolders.size() != b.WrittenFolders.size())
        return false;
    for (std::size_t i = 0; i < a.WrittenFolders.size(); ++i) {
        const auto& x = a.WrittenFolders[i];
        const auto& y = b.WrittenFolders[i];
        if (x.Path != y.Path || x.Device != y.Device || x.Inode != y.Inode)
            return false;
    }
    for (std::size_t i = 0; i < a.Files.size(); ++i) {
        if (a.Files[i].Path != b.Files[i].Path || a.Files[i].Old != b.Files[i].Old ||
            a.Files[i].New != b.Files[i].New)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const platform::FileSystem fs("/nonexistent-carinstaller-prefix", "/");
    undo::UndoRecord record;
    try {
        record = undo::parseManifest(fuzzcheck::bytesOf(data, size), 7);
    } catch (const platform::InOutError&) {
        return 0;
    }
    for (const auto& folder : record.CreatedFolders)
        checkInside(fs, folder);
    for (const auto& file : record.Files)
        checkInside(fs, file.Path);
    for (const auto& folder : record.WrittenFolders)
        checkInside(fs, folder.Path);

    const auto writtenBack = [](const undo::UndoRecord& read) {
        try {
            return undo::parseManifest(undo::formatManifest(read), 7);
        } catch (const platform::InOutError&) {
            require(false, "a record written back does not read");
        }
        return undo::UndoRecord{};
    };
    const undo::UndoRecord once = writtenBack(record);
    for (const auto& file : once.Files)
        checkInside(fs, file.Path);
    require(once.Files.size() == record.Files.size(), "a record written back lost files");
    require(sameRecord(writtenBack(once), once), "a record written back reads as another");

    // A manifest as this version writes it counts its entries: cut at any line's end, it is
    // damaged, never a shorter record whose lost entries an undo would pass over.
    const std::string text = undo::formatManifest(once);
    for (std::size_t end = text.find('\n'); end + 1 < text.size(); end = text.find('\n', end + 1)) {
        bool read = true;
        try {
            (void)undo::parseManifest(std::string_view(text).substr(0, end + 1), 7);
        } catch (const platform::InOutError&) {
            read = false;
        }
        require(!read, "a manifest cut at a line's end reads as a record");
    }
    return 0;
}
