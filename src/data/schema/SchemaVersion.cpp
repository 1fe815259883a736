/*
 * Tells which schema version a database has and writes that version down. The answer comes from
 * the system catalogue first and the version row second, so it can also be had from databases made
 * before the version table existed.
 */
#include "SchemaVersion.h"

#include "torvek/Version.h"

#include "platform/fb/Statement.h"

namespace torvek::data {

int SchemaVersion::current() {
    return TORVEK_VERSION_MAJOR;
}

bool SchemaVersion::tableExists(fb::Transaction& transaction, const char* table) {
    fb::Statement exists(transaction,
                         QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"));
    // Firebird stores unquoted names in upper case and this comparison is exact, so callers must
    // pass the name in upper case.
    exists.setString(0, QString::fromLatin1(table));
    exists.execute();
    return exists.fetch();
}

int SchemaVersion::read(fb::Transaction& transaction) {
    // Without the version table, KART_MAT alone tells a first release database (1) from a foreign
    // one (0).
    if (!tableExists(transaction, "SCHEMA_VERSION"))
        return tableExists(transaction, "KART_MAT") ? 1 : 0;
    fb::Statement version(transaction,
                          QStringLiteral("SELECT VERSION FROM SCHEMA_VERSION WHERE IDNUM = 1"));
    version.execute();
    // The table without its row: the first upgrade stopped before it ended,
    // and the database is still of the first release.
    return version.fetch() ? static_cast<int>(version.asInt(0)) : 1;
}

void SchemaVersion::record(fb::Transaction& transaction, int version) {
    // Matching on the fixed IDNUM 1 keeps a single row: the first call inserts it and later ones
    // overwrite it.
    fb::Statement record(transaction,
                         QStringLiteral("UPDATE OR INSERT INTO SCHEMA_VERSION "
                                        "(IDNUM, VERSION, PROGRAM_VERSION, IDUSER, DATE_M) "
                                        "VALUES (1, ?, ?, CURRENT_USER, 'NOW') MATCHING (IDNUM)"));
    record.setInt(0, version);
    // This is the running program's version even when the caller passes another schema version.
    record.setString(1, QStringLiteral(TORVEK_VERSION));
    record.execute();
}

} // namespace torvek::data
