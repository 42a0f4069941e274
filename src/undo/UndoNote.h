// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FileStamp.h"
#include "undo/UndoRecord.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace undo {

/// The name, inside a record's folder, of the note of its files as they stood right after the
/// commit. Optional: a record without it (its run ended between commit and note, or its
/// manifest has no notes of its own) has every file read at its undo.
inline constexpr std::string_view NoteName = "unchanged";

/// A file as the file system describes it. Any write to a file changes its change time, and no
/// program can set that back, so a file whose description still matches holds what it held.
struct NotedFile
{
    platform::FileStamp Stamp;

    static NotedFile of(const struct stat& file) { return {platform::FileStamp::of(file)}; }
    /// A regular file, and the same in every value noted.
    bool matches(const struct stat& file) const;
};

/// The note of a record: per entry (its place in the manifest), the kept copy of its previous
/// content and the file the installation wrote. Only files that can be trusted to show any
/// later write are noted.
struct UndoNote
{
    std::map<std::size_t, NotedFile> Kept;
    std::map<std::size_t, NotedFile> Written;
};

std::string formatNote(const UndoNote& note);
/// Nothing when the text is not a complete note (a note torn by a crash is not one).
std::optional<UndoNote> parseNote(std::string_view text);

/// Describes the file an installation wrote for an entry, without following a link; false when
/// there is none to note.
using DescribeWritten = std::function<bool(const UndoEntry& entry, struct stat& file)>;

/// Takes the note of a committed record and writes it into the record's folder, under a work
/// name first and then by a rename, so that a note is whole or absent. Waits out the clock's
/// tick first, so that the commit's own changes lie before the note's moment. A file whose
/// change time lies within the timestamp granularity of that moment is not noted (a write in
/// the same tick would not show), nor one on a file system that is not trusted. A file the run
/// wrote is noted only when its modification lies before writtenBefore, the moment its commit
/// began on the clock that stamps files (a whole second before on a device that stamps whole
/// seconds): whatever another program writes after that shows in the modification time.
/// Answers 0 or the errno of the write; a record whose note cannot be written is checked by
/// reading.
int writeNote(int recordFolder, const UndoRecord& record, const DescribeWritten& written,
              const std::timespec& writtenBefore);

/// The note of a record, or nothing when it has none or it is not whole.
std::optional<UndoNote> readNote(int recordFolder);

} // namespace undo
