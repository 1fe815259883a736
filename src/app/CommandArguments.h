#pragma once

#include <QString>
#include <QStringList>

namespace torvek::app {

// Reading a subcommand's options; a missing value throws
// std::invalid_argument, which the command line reports with its usage hint.
class CommandArguments {
public:
    static QStringList fromArgv(int argc, char** argv);
    // The value after an option, removed from the list with the option.
    static QString takeOption(QStringList& args, const QString& name, bool* found = nullptr);
    static bool takeFlag(QStringList& args, const QString& name);
    // A database path as the client library takes it: on a server given as
    // HOST[:PORT] (spelt HOST/PORT for the library) or, without one, the
    // local file opened by the embedded engine.
    static QString databaseOn(const QString& server, const QString& path);
    // Stops the subcommand with this text and the usage hint.
    [[noreturn]] static void refuse(const QString& text);
    // The embedded engine keeps its lock files in a folder shared by every
    // process that opens the same database; a private one per user keeps other
    // users' folders from locking this one out.
    static void prepareEmbeddedLocks();
};

} // namespace torvek::app
