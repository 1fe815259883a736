#pragma once

#include <QStringList>

namespace torvek::app {

// The program's subcommands; `run` returns the process exit code.
class CommandLine {
public:
    static int run(int argc, char** argv);

private:
    static int workstation(int argc, char** argv, const QString& iniPath);
    static int demo(int argc, char** argv, const QStringList& args);
    static void printHelp();
};

} // namespace torvek::app
