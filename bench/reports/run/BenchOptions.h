#pragma once

#include <QString>
#include <QStringList>

namespace torvek::bench {

// The command line every report benchmark takes: [--rows N] [--rounds R]
// [--keep FOLDER].
struct BenchOptions {
    int rows = 5000;
    int rounds = 5;
    QString keep;

    // False on an unknown argument, a missing value, or no rows or rounds.
    bool parse(const QStringList& arguments);
};

} // namespace torvek::bench
