#pragma once

#include <QStringList>

namespace torvek::app {

// `torvek export ved-prih|ved-rash --warehouse CODE --html FILE`: the receipt
// or issue statement of a warehouse's period as the HTML page the "&Экспорт"
// menu writes, into FILE as named. The database and the session come as for
// `torvek print`.
class ExportCommand {
public:
    // The arguments after "export"; returns the process exit code.
    static int run(const QStringList& args);
    static void printHelp();
};

} // namespace torvek::app
