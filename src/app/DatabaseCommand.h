#pragma once

#include <QStringList>

namespace torvek::app {

// `torvek db create` and `torvek db upgrade`: making a database from the
// program's scripts and bringing an older one to the program's schema.
class DatabaseCommand {
public:
    static bool handles(const QStringList& args);
    // Returns the process exit code.
    static int run(const QStringList& args);
    static void printHelp();

private:
    static int create(const QStringList& args);
    static int upgrade(const QStringList& args);
};

} // namespace torvek::app
