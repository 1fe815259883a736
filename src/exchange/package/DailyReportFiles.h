#pragma once

#include <QString>

#include <vector>

namespace torvek::exchange {

// One of the six raw record files of the daily report: which procedure fills
// it on the sending station and which table takes its rows on the receiving
// one, with the columns in file order.
struct DailyReportFile {
    QString fileName;        // bare name inside UpdDB and the archive
    QString exportProcedure; // GET_MAIL_*, inputs period start and end
    QString exportLine;      // third line of the wait window while exporting
    QString importLine;      // third line of the wait window while importing
    QString table;           // the table the receiving station inserts into
    QString columns;         // the file's columns, comma-separated, in file order
    QString deleteProcedure; // DEL_ALL_* run before loading, or empty
    QString mergeProcedure;  // SET_MAIL_* run after loading a staging table, or empty

    int columnCount() const { return static_cast<int>(columns.count(u',')) + 1; }
};

class DailyReportFiles {
public:
    static constexpr const char* archiveName = "daylireport.zip";

    // In the order the files are written and packed.
    static const std::vector<DailyReportFile>& exportOrder();
    // In the order the files are loaded (the counterparties come last).
    static const std::vector<DailyReportFile>& importOrder();

    // Deletes each of the six files from `folder` when it exists; never fails.
    static void DeleteDBFiles(const QString& folder);
};

} // namespace torvek::exchange
