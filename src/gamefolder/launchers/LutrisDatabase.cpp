// SPDX-License-Identifier: MIT
#include "gamefolder/launchers/LutrisDatabase.h"

#include <sqlite3.h>

#include <cerrno>
#include <sys/stat.h>

namespace launchers {

namespace {

// Holds both SQLite handles so that each return of readLutrisDatabase, early or late, releases
// what was opened by then.
class Database
{
public:
    ~Database()
    {
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // one.
        if (m_statement)
            sqlite3_finalize(m_statement);
        // A failed open usually leaves a handle too, which must be closed like a good one.
        if (m_db)
            sqlite3_close(m_db);
    }
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

std::string columnText(sqlite3_stmt* statement, int column)
{
    // Null for an SQL NULL, which becomes an empty string. The text is copied because SQLite's
    // pointer does not outlive the next step.
    const auto* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// The message is copied into the result before the caller's Database closes db. Without a
// connection, only the code can be put into words.
LutrisRows failed(int code, sqlite3* db)
{
    const bool busy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    return {busy ? LutrisRows::Outcome::Busy : LutrisRows::Outcome::Unreadable,
            db ? sqlite3_errmsg(db) : sqlite3_errstr(code),
            {}};
}

} // namespace

LutrisRows readLutrisDatabase(const std::filesystem::path& file)
{
    // SQLite opens without O_NONBLOCK: a FIFO under the name would stop the search.
    struct stat entry = {};
    if (::stat(file.c_str(), &entry) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {LutrisRows::Outcome::Missing, {}, {}};
        return {LutrisRows::Outcome::Unreadable, "cannot be looked at", {}};
    }
    if (!S_ISREG(entry.st_mode))
        return {LutrisRows::Outcome::Unreadable, "not a regular file", {}};

    // mode=ro as a URI: read-only, never created; a path with '?' or '#' must be escaped.
    std::string uri = "file:";
    for (const char c : file.string()) {
        // '%' is escaped as well, since SQLite decodes %HH in a URI: "a?b" becomes "a%3Fb" ('?' is
        // 0x3F), and "a%3Fb" becomes "a%253Fb".
        if (c == '?' || c == '#' || c == '%') {
            constexpr const char* Hex = "0123456789ABCDEF";
            uri += '%';
            uri += Hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += Hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    uri += "?mode=ro";
    Database database;
    int code = sqlite3_open_v2(uri.c_str(), &database.m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                               nullptr);
    // SQLite puts off most reading of the file, so a lock or content that is no database may show
    // only at the prepare or the first step; those go through failed() too.
    if (code != SQLITE_OK)
        return failed(code, database.m_db);
    // No waiting on a writer's lock.
    sqlite3_busy_timeout(database.m_db, 0);
    code = sqlite3_prepare_v2(database.m_db,
                              "SELECT name, slug, directory FROM games WHERE installed = 1 AND "
                              "directory IS NOT NULL AND directory != ''",
                              -1, &database.m_statement, nullptr);
    if (code != SQLITE_OK)
        return failed(code, database.m_db);
    LutrisRows rows{LutrisRows::Outcome::Read, {}, {}};
    while ((code = sqlite3_step(database.m_statement)) == SQLITE_ROW) {
        // The column numbers follow the SELECT's order, and the values the order of LutrisRow's
        // fields.
        rows.Rows.push_back({columnText(database.m_statement, 0),
                             columnText(database.m_statement, 1),
                             columnText(database.m_statement, 2)});
    }
    // Any end but SQLITE_DONE drops the rows gathered so far, so a partial list is never returned
    // as Read.
    if (code != SQLITE_DONE)
        return failed(code, database.m_db);
    return rows;
}

} // namespace launchers
