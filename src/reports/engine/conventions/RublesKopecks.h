#pragma once

#include <QString>

namespace torvek::reports {

// A total written in figures over two blanks: rubles and kopecks. The total
// is fixed point with two decimals; the rubles are that text without its last
// three characters, the kopecks its last two, whichever the decimal
// separator: 1234.5 gives "1234" and "50", 0.07 gives "0" and "07".
struct RublesKopecks {
    QString rubles;
    QString kopecks;

    static RublesKopecks split(double total);
};

} // namespace torvek::reports
