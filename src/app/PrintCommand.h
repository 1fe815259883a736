#pragma once

#include <QStringList>

namespace torvek::app {

// `torvek print`: renders one printed document to a PDF file without a
// window, from the same inputs the menu command takes from the main window;
// `torvek print --list` names the documents. The database and the session
// values come from a workstation's settings file (--ini, or the one beside
// the program) unless --database names one; options given override them.
class PrintCommand {
public:
    // The arguments after "print"; returns the process exit code.
    static int run(int argc, char** argv, const QStringList& args);
    static void printHelp();
};

} // namespace torvek::app
