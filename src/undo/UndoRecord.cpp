// SPDX-License-Identifier: MIT
#include "undo/UndoRecord.h"

#include "package/PackageName.h"
#include "platform/InOutError.h"

#include <algorithm>
#include <charconv>

namespace undo {

namespace {

// Turns an undo record into lines of tab-separated text and back. formatManifest writes the
// header, the format line, one keyed line per value and a closing count; parseManifest walks them
// with a few flags and throws at the first line that does not fit, so its caller gets a full
// record or none. The order of the file lines matters, because keptName finds an entry's previous
// content by its position. The remaining functions take apart entry paths and the names of
// replaced cars.
constexpr std::string_view Header = "Car Installer undo record";
// The second line of a manifest that ends with a count of its entries, so that a manifest cut
// anywhere, also at the end of a line, reads as damaged. Manifests without it come from
// before and are read as they are.
constexpr std::string_view FormatLine = "format\t2";
// Has this meaning only after the format line; in a manifest without one it is passed over like
// any unknown key.
constexpr std::string_view EndKey = "end";

// Lower-case digits only: the same checksum in capitals is refused.
bool isSha256(std::string_view text)
{
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Gives at most count parts and fewer when the tabs run out, so callers check the size. Asked for
// 3, "-\tab\tmy\tfile" gives "-", "ab" and "my\tfile". The parts are views into the line and live
// no longer than its text.
std::vector<std::string_view> fields(std::string_view line, std::size_t count)
{
    // The last field takes the rest of the line: names may hold any character but the ends
    // of a line.
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const auto tab = line.find('\t');
        if (tab == std::string_view::npos)
            break;
        parts.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    parts.push_back(line);
    return parts;
}

// Texts are written to one line each; a line end inside one would start a forged line.
std::string oneLine(std::string_view text)
{
    // Tabs stay, because each text passed through here is the last field of its line.
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return line;
}

// The whole text must be the number: "", "12a" and anything beyond 64 bits fail. The value may
// have been written even then, so it counts only when the answer is true.
bool decimal(std::string_view text, std::uint64_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// An empty path is refused here, so a "place" line, where it stands for the game folder, tests for
// it first.
bool isSafePath(std::string_view path)
{
    return !path.empty() && package::isSafePackageName(path);
}

// A value quoted in a message as it stands, control characters written as \xNN: a NUL would
// end the message there.
std::string quoted(std::string_view value)
{
    std::string text = "\"";
    for (const char c : value) {
        // Where char is signed, a letter such as 0xE4 would be negative, pass for a control
        // character and give a wrong index into the digits. As an unsigned byte it is kept, while
        // 0x1F becomes \x1F.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            constexpr char digits[] = "0123456789ABCDEF";
            text += "\\x";
            text += digits[byte >> 4];
            text += digits[byte & 0xF];
        } else {
            text += c;
        }
    }
    return text + '"';
}

} // namespace

// Entry 0 is kept as "1.old". Recorder and note both find the copy by this index, so entries must
// not be reordered or removed once their copies are made.
std::string UndoRecord::keptName(std::size_t i)
{
    return std::to_string(i + 1) + ".old";
}

// "carchanger\cars\a.dat" gives "carchanger\cars", and "a.dat" gives "". The result is a view into
// the argument.
std::string_view folderOfEntry(std::string_view entryPath)
{
    const auto slash = entryPath.rfind('\\');
    return slash == std::string_view::npos ? std::string_view() : entryPath.substr(0, slash);
}

// Compares byte for byte, so another spelling or case of the folder finds nothing. The pointer
// leads into WrittenFolders and is lost when that vector grows.
const WrittenFolder* UndoRecord::writtenFolderOf(std::string_view entryPath) const
{
    const std::string_view folder = folderOfEntry(entryPath);
    for (const WrittenFolder& written : WrittenFolders) {
        if (written.Path == folder)
            return &written;
    }
    return nullptr;
}

std::optional<int> replacedCarIndex(std::string_view replaced)
{
    if (!replaced.ends_with(')'))
        return std::nullopt;
    // The last bracket counts: "Old car (2) (17)" gives 17.
    const auto open = replaced.rfind(" (");
    if (open == std::string_view::npos)
        return std::nullopt;
    // For "Car (12)" the size is 8 and open is 3, so two characters are taken from position 5. The
    // closing bracket comes after the opening one, so the length cannot fall below zero.
    const std::string_view digits = replaced.substr(open + 2, replaced.size() - open - 3);
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars accepts a minus for an int, so that is refused separately. Empty brackets, other
    // characters and a number too large for an int give no index either.
    if (digits.empty() || digits.front() == '-' || error != std::errc() ||
        end != digits.data() + digits.size())
        return std::nullopt;
    return index;
}

// The format line must stay second and the count last, as parseManifest accepts them nowhere else.
std::string formatManifest(const UndoRecord& record)
{
    std::string text(Header);
    text += '\n';
    text += FormatLine;
    text += '\n';
    text += "date\t" + oneLine(record.Date) + '\n';
    text += "car\t" + oneLine(record.ModCarName) + '\n';
    for (const std::string& car : record.ReplacedCars)
        text += "replaced\t" + oneLine(car) + '\n';
    for (const std::string& folder : record.CreatedFolders)
        text += "folder\t" + oneLine(folder) + '\n';
    for (const WrittenFolder& folder : record.WrittenFolders)
        text += "place\t" + std::to_string(folder.Device) + '\t' + std::to_string(folder.Inode) +
                '\t' + oneLine(folder.Path) + '\n';
    // The path goes last because it may hold a tab. The checksums are written as they stand, so
    // they must hold neither tabs nor line ends.
    for (const UndoEntry& file : record.Files)
        text += "file\t" + file.Old + '\t' + file.New + '\t' + oneLine(file.Path) + '\n';
    text += std::string(EndKey) + '\t' + std::to_string(record.Files.size()) + '\n';
    return text;
}

UndoRecord parseManifest(std::string_view text, int number)
{
    // Only builds the exception; each caller throws it.
    const auto damaged = [number](std::string_view why) {
        return platform::InOutError("Undo record " + std::to_string(number) +
                                    " is damaged: " + std::string(why));
    };
    UndoRecord record;
    record.Number = number;
    bool first = true;
    bool counted = false;
    bool ended = false;
    bool named = false;
    for (std::size_t lineNumber = 0; !text.empty(); ++lineNumber) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a line end the rest of the text is the last line, and the loop ends after it.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (first) {
            if (line != Header)
                throw damaged("it does not begin as a record does");
            first = false;
            continue;
        }
        if (ended)
            throw damaged("it goes on after its last line");
        // Recognised on the second line alone; from there on the closing count is required.
        if (lineNumber == 1 && line.starts_with("format\t")) {
            if (line != FormatLine)
                throw damaged("it is of a format this version does not know");
            counted = true;
            continue;
        }
        // A cut that takes only the final line end would leave "end\t3", which otherwise reads as
        // complete.
        if (counted && end == std::string_view::npos)
            throw damaged("its last line is cut short");
        // Splits at the first tab only, so a value may hold more of them. A blank line gives one
        // part and is refused.
        const auto parts = fields(line, 2);
        if (parts.size() != 2)
            throw damaged("a line has no value");
        const std::string_view key = parts[0];
        const std::string_view value = parts[1];
        if (key == "date") {
            record.Date = value;
        } else if (key == "car") {
            record.ModCarName = value;
            // A repeated car or date line replaces the earlier value, whereas the keys kept in
            // lists add to them.
            named = true;
        } else if (key == "replaced") {
            record.ReplacedCars.emplace_back(value);
        } else if (key == "folder") {
            if (!isSafePath(value))
                throw damaged("the folder " + quoted(value) + " leaves the game folder");
            record.CreatedFolders.emplace_back(value);
        } else if (key == "place") {
            const auto place = fields(value, 3);
            std::uint64_t device = 0;
            std::uint64_t inode = 0;
            if (place.size() != 3 || !decimal(place[0], device) || !decimal(place[1], inode))
                throw damaged("a folder's note is incomplete");
            if (!place[2].empty() && !isSafePath(place[2]))
                throw damaged("the folder " + quoted(place[2]) + " leaves the game folder");
            record.WrittenFolders.push_back({std::string(place[2]), device, inode});
        } else if (counted && key == EndKey) {
            // Compared as text, so "03" does not match 3 files. No line may follow, so the files
            // counted here are all there are.
            if (value != std::to_string(record.Files.size()))
                throw damaged("it lists another number of files than it holds");
            ended = true;
        } else if (key == "file") {
            const auto file = fields(value, 3);
            if (file.size() != 3)
                throw damaged("a file line is incomplete");
            // NotNoted is allowed for the new content only: an undo needs to know whether there
            // was a file before, and which.
            const bool oldValid = file[0] == NoFile || isSha256(file[0]);
            const bool newValid = file[1] == NoFile || file[1] == NotNoted || isSha256(file[1]);
            if (!oldValid || !newValid)
                throw damaged("a checksum is not one");
            if (!isSafePath(file[2]))
                throw damaged("the file " + quoted(file[2]) + " leaves the game folder");
            record.Files.push_back(
                {std::string(file[2]), std::string(file[0]), std::string(file[1])});
        }
        // Other keys are left for later versions to add.
    }
    // Still set only when the text was empty, since the first line either clears it or throws.
    if (first)
        throw damaged("it is empty");
    // Every version has written the car line early on: a manifest without it was cut.
    if ((counted && !ended) || !named)
        throw damaged("it is cut short");
    return record;
}

} // namespace undo
