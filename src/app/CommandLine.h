#pragma once

#include <QStringList>

namespace torvek::app {

// The program's subcommands; `run` returns the process exit code.
class CommandLine {
public:
    static int run(int argc, char** argv);
    // The name and version the program gives itself before anything else.
    static void nameProgram();

private:
    static int workstation(int argc, char** argv, const QString& iniPath);
    static int demo(int argc, char** argv, const QStringList& args);
    static void printHelp();
};

} // namespace torvek::app
