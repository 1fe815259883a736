#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace torvek::test {

// dBASE tables made and read by tools that are not the program's: Python
// scripts beside this file, the reader on python3-dbfread.
class DbfFiles {
public:
    // Fields as [["KOD", "C", 8, 0], …], records as arrays of values in field
    // order (see write_dbf.py); `deleted` lists records marked deleted.
    static void write(const QString& path, const QJsonArray& fields, const QJsonArray& records,
                      const QJsonArray& deleted = {});
    // {"version", "date", "language_driver", "fields", "records", "raw"}
    // (see read_dbf.py); an empty object when the reader failed.
    static QJsonObject read(const QString& path);
};

} // namespace torvek::test
