#pragma once

#include <QString>
#include <QStringList>

namespace torvek::data {

// What each shared dataset reads and writes: its select, whose last line is
// the ordering clause, and the table and columns its rows are written to (no
// table: read only).
struct SharedDatasetSql {
    QString select;
    QString table;
    QStringList written;

    static SharedDatasetSql kartMat();
    static SharedDatasetSql kartPost();
    static SharedDatasetSql ostatky();
    static SharedDatasetSql prihod();
    static SharedDatasetSql rashod();
    static SharedDatasetSql servInfo();
    static SharedDatasetSql kartEdm();
    static SharedDatasetSql kartGroup();
    static SharedDatasetSql kartVidPost();
    static SharedDatasetSql kartPart();
    static SharedDatasetSql kartObjects();
    static SharedDatasetSql kartCountry();
};

} // namespace torvek::data
