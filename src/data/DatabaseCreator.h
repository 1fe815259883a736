#pragma once

#include "platform/fb/ConnectParams.h"

#include <QStringList>

#include <functional>

namespace torvek::fb {
class Attachment;
}

namespace torvek::data {

// Makes a workstation database from the scripts built into the program:
// the schema, the server procedures, the rows the system expects and, for a
// demo database, a believable month of a warehouse's work.
class DatabaseCreator {
public:
    struct Options {
        bool demo = false;
        // A database for work writes synchronously; a throwaway one for tests need not.
        bool synchronousWrites = true;
        std::function<void(const QString& script, int done, int total)> progress;
    };

    static void create(const fb::ConnectParams& params, const Options& options);
    static void runScripts(fb::Attachment& attachment, const Options& options);

    // The built-in scripts in the order they run (resource paths).
    static QStringList scripts(bool demo);
    static QString readScript(const QString& resourcePath);
};

} // namespace torvek::data
