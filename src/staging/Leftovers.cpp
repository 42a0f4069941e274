// SPDX-License-Identifier: MIT
#include "staging/Leftovers.h"

#include "platform/Cp1252.h"
#include "platform/GameTree.h"
#include "platform/HostEntry.h"
#include "platform/HostFiles.h"
#include "staging/StaleTemporaries.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace staging {

namespace {

constexpr std::string_view Heading = "carinstaller run journal 1\n";
// A journal is a few lines per folder; anything longer is not one of ours.
constexpr std::size_t MaxJournal = 1u << 20;

struct Journal
{
    long Owner = 0;
    std::vector<std::string> Made;
    std::vector<std::string> Staged;
    std::vector<int> Records;
};

// A relative path of ours: no empty, "." or ".." component.
bool plainRelative(std::string_view path)
{
    if (path.empty() || path.front() == '/')
        return false;
    while (!path.empty()) {
        const auto end = path.find('/');
        const std::string_view part = path.substr(0, end);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (end == std::string_view::npos)
            break;
        path.remove_prefix(end + 1);
    }
    return true;
}

std::optional<Journal> readJournal(int gameFd)
{
    const platform::OpenedFile file =
        platform::openRegularFileAt(gameFd, std::string(JournalName).c_str(), false);
    if (!file || static_cast<std::size_t>(file.Stat.st_size) > MaxJournal)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(file.Stat.st_size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t part = ::read(file.Fd.get(), text.data() + got, text.size() - got);
        if (part < 0 && errno == EINTR)
            continue;
        if (part <= 0)
            break;
        got += static_cast<std::size_t>(part);
    }
    text.resize(got);
    if (!text.starts_with(Heading))
        return std::nullopt;
    Journal journal;
    std::string_view rest = std::string_view(text).substr(Heading.size());
    // Only whole lines: a kill may have cut the last one short.
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        if (end == std::string_view::npos)
            break;
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        const auto space = line.find(' ');
        if (space == std::string_view::npos)
            continue;
        const std::string_view kind = line.substr(0, space);
        const std::string_view value = line.substr(space + 1);
        if (kind == "pid" || kind == "record") {
            long number = 0;
            const auto [last, error] =
                std::from_chars(value.data(), value.data() + value.size(), number);
            if (error != std::errc() || last != value.data() + value.size() || number <= 0 ||
                number > 0x7fffffffL)
                continue;
            if (kind == "pid")
                journal.Owner = number;
            else
                journal.Records.push_back(static_cast<int>(number));
        } else if ((kind == "made" || kind == "stage") && plainRelative(value)) {
            (kind == "made" ? journal.Made : journal.Staged).emplace_back(value);
        }
    }
    return journal;
}

std::pair<std::string, std::string> splitLast(const std::string& relative)
{
    const auto slash = relative.rfind('/');
    if (slash == std::string::npos)
        return {std::string(), relative};
    return {relative.substr(0, slash), relative.substr(slash + 1)};
}

} // namespace

std::string journalProblem(const platform::GameTree& game, int error)
{
    return "Cannot write into the game folder \"" +
           platform::utf8ToCp1252(game.realPath().string()) + "\": " + platform::errorText(error);
}

platform::Result<RunJournal> RunJournal::start(const platform::GameTree& game)
{
    const std::string name(JournalName);
    const auto failed = [&game](int error) { return platform::Failure{journalProblem(game, error), {}}; };
    // A name left in its place is removed as a name: never written through.
    if (const int error = platform::removeFileAt(game.fd(), name); error != 0 && error != ENOENT)
        return failed(error);
    platform::FileHandle file(::openat(game.fd(), name.c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!file)
        return failed(errno);
    RunJournal journal(game.fd(), std::move(file));
    journal.m_pending = std::string(Heading) + "pid " + std::to_string(::getpid()) + "\n";
    if (const int error = journal.write()) {
        journal.finish();
        return failed(error);
    }
    return journal;
}

RunJournal::RunJournal(int gameFd, platform::FileHandle file)
    : m_game(gameFd), m_file(std::move(file))
{
}

int RunJournal::note(std::string_view kind, std::string_view value)
{
    // One name a line; a name with a line break in it cannot be told, and is left out.
    if (value.find('\n') != std::string_view::npos)
        return 0;
    m_pending.append(kind);
    m_pending += ' ';
    m_pending.append(value);
    m_pending += '\n';
    return 0;
}

int RunJournal::write()
{
    if (!m_file)
        return EBADF;
    const int error = platform::writeAll(m_file.get(), m_pending);
    m_pending.clear();
    return error;
}

void RunJournal::finish()
{
    if (!m_file)
        return;
    m_file = {};
    platform::removeFileAt(m_game, std::string(JournalName));
}

int removeLeftovers(const platform::GameTree& game)
{
    using Links = platform::GameTree::Links;
    const auto journal = readJournal(game.fd());
    if (!journal) {
        // Not a journal of ours, or none: a name in its place that is not a regular file
        // stays, a damaged one of ours goes.
        if (platform::lookAtIn(game.fd(), std::string(JournalName).c_str(), false) ==
            platform::EntryKind::Regular)
            return platform::removeFileAt(game.fd(), std::string(JournalName)) == 0 ? 1 : 0;
        return 0;
    }
    // Under the lock its owner has ended; one that still runs holds no lock (a file system
    // without locks), and its work is its own.
    if (journal->Owner != 0 && journal->Owner != ::getpid() &&
        (::kill(static_cast<pid_t>(journal->Owner), 0) == 0 || errno == EPERM))
        return 0;
    int removed = 0;
    if (journal->Owner != 0) {
        for (const std::string& folder : journal->Staged) {
            platform::FileHandle opened;
            // Inside the game folder's real path only, also where the run staged through a
            // link the player made to another disk: a journal is a file anyone who writes
            // into the game folder could have written.
            if (game.openFolder(folder, Links::Inside, opened) == 0)
                removed += removeWorkFilesAt(opened.get(), [owner = journal->Owner](long of) {
                    return of == owner;
                });
        }
    }
    // A record without a manifest undoes nothing: the run was killed before it changed a file.
    platform::FileHandle records;
    if (!journal->Records.empty() &&
        game.openFolder("carchanger/undo", Links::Refuse, records) == 0) {
        for (const int number : journal->Records) {
            const std::string name = std::to_string(number);
            platform::FileHandle record(
                ::openat(records.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (record && platform::lookAtIn(record.get(), "manifest", false) ==
                              platform::EntryKind::Missing) {
                record = {};
                if (platform::removeTreeAt(records.get(), name) == 0)
                    ++removed;
            }
        }
    }
    records = {};
    std::vector<std::string> made = journal->Made;
    std::stable_sort(made.begin(), made.end(), [](const std::string& a, const std::string& b) {
        return std::count(a.begin(), a.end(), '/') > std::count(b.begin(), b.end(), '/');
    });
    for (const std::string& folder : made) {
        const auto [parent, name] = splitLast(folder);
        platform::FileHandle opened;
        if (game.openFolder(parent, Links::Inside, opened) == 0 &&
            platform::removeEmptyFolderAt(opened.get(), name) == 0)
            ++removed;
    }
    if (platform::removeFileAt(game.fd(), std::string(JournalName)) == 0)
        ++removed;
    return removed;
}

int removeLeftovers(const std::filesystem::path& hostGameFolder)
{
    auto game = platform::GameTree::open(hostGameFolder);
    return game ? removeLeftovers(game.value()) : 0;
}

} // namespace staging
