// SPDX-License-Identifier: MIT
#include "undo/UndoNote.h"

#include "platform/ChangeTimes.h"
#include "platform/FileHandle.h"
#include "platform/TemporaryName.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace undo {

namespace {

// Keeps the stamps of a record's kept copies and of the files its run wrote as a small text, so
// that a later stat can show whether a file is still the one noted. writeNote waits out a clock
// tick, describes the candidates, drops those whose times lie too near its own moment, and passes
// the rest through formatNote into a work file that is renamed into place. readNote goes the other
// way through parseNote, which accepts a whole note or nothing. Both maps are keyed by position in
// record.Files, so a note means something only beside its own record.
constexpr std::string_view Heading = "carinstaller note 1";
constexpr std::string_view Ending = "end";
constexpr long NanosPerSecond = 1'000'000'000;

// The part below the second alone. writeNote reads a zero here as the sign of a device that stamps
// whole seconds.
long nanos(const std::timespec& time)
{
    return time.tv_nsec;
}


// The order of the eight numbers is the format: parseFile takes them back by position, so the two
// must change together. Entry 0 may give "kept 0 2049 131 500 1700000000 5 1700000001 7".
void appendFile(std::string& text, std::string_view kind, std::size_t entry, const NotedFile& noted)
{
    const platform::FileStamp& file = noted.Stamp;
    text += kind;
    for (const long long value :
         {static_cast<long long>(entry), static_cast<long long>(file.Device),
          static_cast<long long>(file.Inode), static_cast<long long>(file.Size),
          static_cast<long long>(file.Modified.tv_sec),
          static_cast<long long>(file.Modified.tv_nsec),
          static_cast<long long>(file.Changed.tv_sec),
          static_cast<long long>(file.Changed.tv_nsec)}) {
        text += ' ';
        text += std::to_string(value);
    }
    text += '\n';
}

// Takes one number off the front and leaves the rest for the next call: "12 7" gives 12 and leaves
// " 7", while "12x" fails. A minus sign fails too, as from_chars takes none for an unsigned type,
// and so does a number beyond 64 bits.
bool readNumber(std::string_view& line, unsigned long long& value)
{
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc() || end == line.data())
        return false;
    line.remove_prefix(static_cast<std::size_t>(end - line.data()));
    return line.empty() || line.front() == ' ';
}

// The outputs are set only once all eight numbers are read and checked, so a failed line leaves
// them as they were.
bool parseFile(std::string_view line, std::size_t& entry, NotedFile& file)
{
    unsigned long long values[8] = {};
    for (unsigned long long& value : values) {
        if (!readNumber(line, value))
            return false;
    }
    // Text left over, even one trailing space, refuses the line. Nanoseconds must stay below a
    // full second, at most 999,999,999.
    if (!line.empty() || values[5] >= NanosPerSecond || values[7] >= NanosPerSecond)
        return false;
    entry = static_cast<std::size_t>(values[0]);
    platform::FileStamp& stamp = file.Stamp;
    stamp.Device = static_cast<dev_t>(values[1]);
    stamp.Inode = static_cast<ino_t>(values[2]);
    stamp.Size = static_cast<off_t>(values[3]);
    stamp.Modified = {static_cast<std::time_t>(values[4]), static_cast<long>(values[5])};
    stamp.Changed = {static_cast<std::time_t>(values[6]), static_cast<long>(values[7])};
    return true;
}

} // namespace

// The stamp holds no file type, so that is tested on the stat result. A new hard link alone
// changes the change time and ends the match, which is why UndoRecorder::keep describes a file
// before linking it.
bool NotedFile::matches(const struct stat& file) const
{
    const platform::FileStamp now = platform::FileStamp::of(file);
    return S_ISREG(file.st_mode) && Stamp.sameContentAs(now) && Stamp.sameChangeTimeAs(now);
}

// A note without files is still its heading and its ending, which parseNote reads as an empty
// note, not as a missing one.
std::string formatNote(const UndoNote& note)
{
    std::string text(Heading);
    text += '\n';
    for (const auto& [entry, file] : note.Kept)
        appendFile(text, "kept", entry, file);
    for (const auto& [entry, file] : note.Written)
        appendFile(text, "game", entry, file);
    text += Ending;
    text += '\n';
    return text;
}

std::optional<UndoNote> parseNote(std::string_view text)
{
    UndoNote note;
    bool headed = false;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        // Each line is written with its newline, so one without it was cut.
        if (newline == std::string_view::npos)
            return std::nullopt;
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        if (!headed) {
            if (line != Heading)
                return std::nullopt;
            headed = true;
            continue;
        }
        // The ending must be the last line: anything after it refuses the note.
        if (line == Ending)
            return text.empty() ? std::optional<UndoNote>(std::move(note)) : std::nullopt;
        std::size_t entry = 0;
        NotedFile file;
        // The 5 is the length of "kept " and of "game ". A line of another kind refuses the whole
        // note, and a repeated entry keeps its last line. The entry is not compared with the
        // record here, so a reader must check its range, as learnNotedFiles does.
        if (line.starts_with("kept ") && parseFile(line.substr(5), entry, file))
            note.Kept[entry] = file;
        else if (line.starts_with("game ") && parseFile(line.substr(5), entry, file))
            note.Written[entry] = file;
        else
            return std::nullopt;
    }
    return std::nullopt;
}

int writeNote(int recordFolder, const UndoRecord& record, const DescribeWritten& written,
              const std::timespec& writtenBefore)
{
    // A write lands in the clock's current tick, truncated to the file system's granularity;
    // one that follows the note in the same tick as a file's change time would not show. The
    // commit's changes are made to lie a tick before the note's moment.
    std::timespec tick = {};
    // Only tv_nsec enters the sums below, so a tick of a second or more is refused, before any
    // file is made.
    if (::clock_getres(CLOCK_REALTIME_COARSE, &tick) != 0 || tick.tv_sec > 0)
        return EINVAL;
    // A tick of 4 ms gives a pause of 5 ms. If a signal shortens it, the granularity test below
    // still leaves out the files that are too recent.
    const std::timespec pause = {0, tick.tv_nsec + 1'000'000};
    ::nanosleep(&pause, nullptr);
    // Read before the files are described: a write between the two gets a change time near or
    // after this moment, and its file is left out.
    std::timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);

    struct Candidate
    {
        bool Kept;
        std::size_t Entry;
        struct stat File;
    };
    std::vector<Candidate> candidates;
    // Asked once, since every kept copy lies in this folder; the written files are judged one by
    // one by the callback.
    const bool recordTrusted = platform::trustsChangeTimes(recordFolder);
    for (std::size_t i = 0; i < record.Files.size(); ++i) {
        const UndoEntry& entry = record.Files[i];
        struct stat file = {};
        if (recordTrusted && entry.Old != NoFile &&
            ::fstatat(recordFolder, UndoRecord::keptName(i).c_str(), &file, AT_SYMLINK_NOFOLLOW) ==
                0 &&
            S_ISREG(file.st_mode))
            candidates.push_back({true, i, file});
        // One entry can give two candidates, its kept copy and its new file. An entry whose new
        // content is absent or not noted has nothing to vouch for.
        if (entry.New != NoFile && entry.New != NotNoted && written(entry, file) &&
            S_ISREG(file.st_mode))
            candidates.push_back({false, i, file});
    }
    // Second-granular times (ext4 with small inodes, ext3) show as whole seconds: on such a
    // device a write within the same second would not show.
    std::set<dev_t> coarse;
    // One stamp with a zero fraction marks its whole device as coarse. If that was chance on a
    // finer device, the wider margin can only leave files out.
    for (const Candidate& candidate : candidates) {
        if (nanos(candidate.File.st_ctim) == 0 || nanos(candidate.File.st_mtim) == 0)
            coarse.insert(candidate.File.st_dev);
    }
    UndoNote note;
    for (const Candidate& candidate : candidates) {
        // With a 4 ms tick the margin is 5 ms, or 1.005 s on a coarse device. A change time
        // exactly at the margin is already too recent.
        const long long granularity = tick.tv_nsec + 1'000'000 +
                                      (coarse.contains(candidate.File.st_dev) ? NanosPerSecond : 0);
        if (platform::nanosecondsOf(candidate.File.st_ctim) >= platform::nanosecondsOf(now) - granularity)
            continue;
        // Another program's write between the commit and this look keeps the change time clear
        // of the note's moment, but stamps a modification time from the commit's tick on.
        if (!candidate.Kept &&
            platform::nanosecondsOf(candidate.File.st_mtim) >=
                platform::nanosecondsOf(writtenBefore) -
                    (coarse.contains(candidate.File.st_dev) ? NanosPerSecond : 0))
            continue;
        (candidate.Kept ? note.Kept : note.Written)[candidate.Entry] =
            NotedFile::of(candidate.File);
    }

    const std::string path = platform::temporaryName("", ".tmp");
    // openat needs a bare name, since an absolute path would ignore recordFolder. Without a slash,
    // npos + 1 wraps to 0 and the whole name is kept.
    const std::string work = path.substr(path.rfind('/') + 1);
    platform::FileHandle out(::openat(recordFolder, work.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!out)
        return errno;
    const std::string text = formatNote(note);
    int error = 0;
    // A short write goes on from where it stopped; an interrupted one changes neither done nor
    // error and is tried again.
    for (std::size_t done = 0; done < text.size() && error == 0;) {
        const ssize_t wrote = ::write(out.get(), text.data() + done, text.size() - done);
        if (wrote < 0 && errno != EINTR)
            error = errno;
        else if (wrote > 0)
            done += static_cast<std::size_t>(wrote);
    }
    // The file is closed whether or not the writing failed, but the first error is the one kept. A
    // failure reported only by close also stops the rename.
    if (const int closed = out.close(); error == 0)
        error = closed;
    const std::string name(NoteName);
    if (error == 0 && ::renameat(recordFolder, work.c_str(), recordFolder, name.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlinkat(recordFolder, work.c_str(), 0);
    return error;
}

std::optional<UndoNote> readNote(int recordFolder)
{
    const std::string name(NoteName);
    // O_NONBLOCK keeps the open from waiting on a pipe that stands under this name; the test for a
    // regular file then refuses it.
    platform::FileHandle in(
        ::openat(recordFolder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat file = {};
    // A few lines per file: anything far larger is no note of ours.
    if (!in || ::fstat(in.get(), &file) != 0 || !S_ISREG(file.st_mode) || file.st_size > (64 << 20))
        return std::nullopt;
    std::string text(static_cast<std::size_t>(file.st_size), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = ::read(in.get(), text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        // The file ended before the size fstat gave, so it shrank meanwhile and is not taken as a
        // note.
        if (got <= 0)
            return std::nullopt;
        done += static_cast<std::size_t>(got);
    }
    return parseNote(text);
}

} // namespace undo
