#pragma once

#include "platform/fb/ConnectParams.h"
#include "reports/documents/DocumentOption.h"

#include <QStringList>

namespace torvek::app {

// What the document subcommands (`torvek print`, `torvek export`) work from:
// the database and login, and the session values, from a workstation's
// settings file (--ini, or the one beside the program) unless --database
// names the database; options given override them.
struct CommandSession {
    fb::ConnectParams connection;
    reports::DocumentInputs inputs;

    // Takes the connection options and the session's document options
    // (--period, --part, --user-name, --user-position) out of the arguments.
    static CommandSession take(QStringList& args);
    // Takes these document options; a value that does not read is refused.
    void takeOptions(QStringList& args, const QList<reports::DocumentOption>& options);
    // The period when none was given (the document date's month, else the
    // current one) and the users a document may name.
    void complete();

    static void printConnectionHelp();
};

} // namespace torvek::app
