#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace torvek::test {

// Workbooks read by tools that are not the program's: python3-openpyxl
// (read_xlsx.py beside this file) and LibreOffice headless.
class XlsxFiles {
public:
    // {"sheets": {name: {"cells", "merged", "print_area", …}}, "names"};
    // empty when openpyxl could not read the file.
    static QJsonObject read(const QString& path);
    // Runs a Python script (with openpyxl at hand) that writes a workbook at
    // sys.argv[1]; false when it failed.
    static bool make(const QString& script, const QString& path);
    // Converts the workbook with LibreOffice ("pdf", "csv") into `folder`;
    // the converted file's path, empty when the conversion failed.
    static QString convert(const QString& path, const QString& format, const QString& folder);
    // The first sheet as LibreOffice calculates it, one list per row.
    static QList<QStringList> calculated(const QString& path, const QString& folder);
};

} // namespace torvek::test
