#pragma once

#include "platform/fb/ConnectParams.h"

#include <QString>

#include <functional>

namespace torvek::fb {
class Attachment;
}

namespace torvek::data {

// Makes a workstation database from the program's scripts: the schema, the
// server procedures, the rows the system expects and, for a demo database, a
// believable month of a warehouse's work. The database records the schema
// version of the program that made it.
class DatabaseCreator {
public:
    struct Options {
        bool demo = false;
        // A database for work writes synchronously; a throwaway one for tests need not.
        bool synchronousWrites = true;
        // The folder of the scripts; the program's own when empty.
        QString scripts;
        // The schema version the scripts make, recorded in the database; the
        // program's own when 0. The first release had no version table and
        // records none.
        int version = 0;
        std::function<void(const QString& script, int done, int total)> progress;
    };

    static void create(const fb::ConnectParams& params, const Options& options);
    static void runScripts(fb::Attachment& attachment, const Options& options);
};

} // namespace torvek::data
