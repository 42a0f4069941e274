// SPDX-License-Identifier: MIT
// Linked into the start program where it takes SQLite from Debian's static archive. That
// library is built with SQLite's extensions: full-text search (FTS3/4 and FTS5), R*Trees, and
// the dbstat and sqlite_stmt tables. A connection registers them as it opens, and so these
// registrations alone pull their objects, a third of the SQLite the program would carry, out
// of the archive. The program reads one plain table of Lutris' game library and needs none of
// them: these definitions register nothing, so the linker leaves those objects out. A table
// of the database that does use one is left unread ("no such module"), like any other table
// the program does not ask for. Should another part of SQLite ever need one of the objects,
// the link fails on the symbol defined twice rather than carrying it unnoticed.
struct sqlite3;

extern "C" {
int sqlite3Fts3Init(sqlite3*)
{
    return 0;
}
int sqlite3Fts5Init(sqlite3*)
{
    return 0;
}
int sqlite3RtreeInit(sqlite3*)
{
    return 0;
}
int sqlite3DbstatRegister(sqlite3*)
{
    return 0;
}
int sqlite3StmtVtabInit(sqlite3*)
{
    return 0;
}
}
