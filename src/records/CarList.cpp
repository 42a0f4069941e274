// SPDX-License-Identifier: MIT
#include "records/CarList.h"

#include "gamefolder/GamePath.h"
#include "platform/FileSystem.h"
#include "platform/HostEntry.h"
#include "platform/InOutError.h"
#include "records/CarListFormat.h"

#include <stdexcept>
#include <system_error>

namespace records {

namespace {

// Reads a car list file into the list in memory and keeps track of which host file the rows stand
// for. Both public methods go through readCarListFile, which reduces a read to one outcome, and
// messageFor, which turns that outcome into the user's text. They differ on a failed read:
// loadCarList leaves the rows alone, while useGameFolder empties them for a missing file and
// throws for an unreadable one.
enum class ReadOutcome
{
    Missing,
    Unreadable,
    NotListViewFile,
    Damaged,
    Complete
};

struct FileRead
{
    ReadOutcome Outcome = ReadOutcome::Missing;
    std::vector<CarListRow> Rows;
    std::string Error;
    // The file as it stood just before it was read.
    std::optional<platform::FileStamp> Stamp;
};

FileRead readCarListFile(const platform::FileSystem& fs, std::string_view fileName)
{
    FileRead read;
    // Anything that is there is read, and anything but a regular file fails to read: a folder
    // of that name, a named pipe (which is never opened) count as unreadable.
    const auto host = fs.resolve(fileName);
    struct stat looked = {};
    if (!host || platform::lookAt(*host, true, &looked) == platform::EntryKind::Missing)
        return read;
    // Taken before the bytes are read, so a write that lands in between leaves a stamp of the
    // older state, not one vouching for content that was never read.
    read.Stamp = platform::FileStamp::of(looked);
    std::string bytes;
    try {
        bytes = fs.readFile(fileName);
    } catch (const platform::InOutError& error) {
        read.Outcome = ReadOutcome::Unreadable;
        read.Error = error.what();
        return read;
    }
    DecodedCarList decoded = decodeCarList(bytes);
    // Moved whatever the status: a damaged file still hands over its whole rows, and one that is
    // no ListView file comes with none.
    read.Rows = std::move(decoded.Rows);
    switch (decoded.Status) {
    case CarListDecode::Complete:
        read.Outcome = ReadOutcome::Complete;
        break;
    case CarListDecode::NotListViewFile:
        read.Outcome = ReadOutcome::NotListViewFile;
        break;
    case CarListDecode::Damaged:
        read.Outcome = ReadOutcome::Damaged;
        break;
    }
    return read;
}

std::string_view nameWithoutFolder(std::string_view fileName)
{
    // Either separator counts: "carchanger\cars\carlist.sav" gives "carlist.sav", and a name
    // without a separator is returned whole.
    const auto separator = fileName.find_last_of("\\/");
    return separator == std::string_view::npos ? fileName : fileName.substr(separator + 1);
}

std::optional<std::string> messageFor(const FileRead& read, std::string_view fileName)
{
    const std::string name(nameWithoutFolder(fileName));
    switch (read.Outcome) {
    case ReadOutcome::Missing:
        return "File \"" + name + "\" does not exist!";
    case ReadOutcome::Unreadable:
        return read.Error;
    case ReadOutcome::NotListViewFile:
        return "\"" + name + "\" is not a ListView file!";
    case ReadOutcome::Damaged:
        return "\"" + name + "\" is damaged: " + std::to_string(read.Rows.size()) +
               (read.Rows.size() == 1 ? " row" : " rows") + " could be read.";
    case ReadOutcome::Complete:
        break;
    }
    return std::nullopt;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    if (a == b)
        return true;
    // Two spellings of one folder, through a link for instance.
    std::error_code error;
    // With an error code this does not throw. Where the files do not exist it yields false, so two
    // spellings of a missing file count as different.
    return std::filesystem::equivalent(a, b, error) && !error;
}

} // namespace

std::optional<std::string> CarList::loadCarList(const platform::FileSystem& fs,
                                                std::string_view fileName)
{
    FileRead read = readCarListFile(fs, fileName);
    // Built before the switch, which moves the rows out of read: the text for a damaged file
    // counts them.
    auto message = messageFor(read, fileName);
    switch (read.Outcome) {
    case ReadOutcome::Missing:
    case ReadOutcome::Unreadable:
        break;
    case ReadOutcome::NotListViewFile:
        // The rows stay. An empty list now stands for that file, which the next save replaces
        // as it replaces any file that holds no car list.
        if (m_rows.empty())
            m_source = fs.resolve(fileName);
        m_stamp = read.Stamp;
        break;
    case ReadOutcome::Damaged:
    case ReadOutcome::Complete:
        m_rows = std::move(read.Rows);
        m_source = fs.resolve(fileName);
        m_stamp = read.Stamp;
        break;
    }
    return message;
}

std::optional<std::string> CarList::useGameFolder(const platform::FileSystem& fs,
                                                  std::string_view gameFolder)
{
    const std::string fileName = gamefolder::joinGamePath(gameFolder, CarListFileName);
    auto target = fs.resolve(fileName);
    // The rows in memory are kept, with changes not yet saved; reading the file again would drop
    // them.
    if (m_source && target && sameFile(*m_source, *target))
        return std::nullopt;

    FileRead read = readCarListFile(fs, fileName);
    switch (read.Outcome) {
    case ReadOutcome::Unreadable:
        // No member has been touched yet, so the list still stands for its earlier file.
        throw platform::InOutError(read.Error);
    case ReadOutcome::Missing:
        m_rows.clear();
        // The source is set although no file is there, so a second call for this folder returns
        // early and keeps rows added since.
        m_source = std::move(target);
        m_stamp.reset();
        return std::nullopt;
    case ReadOutcome::NotListViewFile:
    case ReadOutcome::Damaged:
    case ReadOutcome::Complete:
        break;
    }
    auto message = messageFor(read, fileName);
    // For a file that is no ListView file this empties the list, so the previous folder's rows
    // never carry over.
    m_rows = std::move(read.Rows);
    m_source = std::move(target);
    m_stamp = read.Stamp;
    return message;
}

} // namespace records
