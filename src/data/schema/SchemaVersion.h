#pragma once

namespace torvek::fb {
class Transaction;
}

namespace torvek::data {

// The schema version a database records (table SCHEMA_VERSION) and the one
// this program works with: the program's major version number.
class SchemaVersion {
public:
    static int current();

    // 0 for a database without the workstation's tables; 1 for one made by
    // the first release, which had no version table.
    static int read(fb::Transaction& transaction);
    // Records the database's version: the program's own, or that of the
    // release whose scripts made it.
    static void record(fb::Transaction& transaction, int version = current());

    static bool tableExists(fb::Transaction& transaction, const char* table);
};

} // namespace torvek::data
