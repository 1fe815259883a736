#pragma once

#include "PackageProgress.h"

#include <QDate>
#include <QString>

namespace torvek::fb {
class Transaction;
}

namespace torvek::exchange {

// The sending half of the daily report: the six export procedures written
// into raw record files in the work folder (UpdDB), the files packed into
// daylireport.zip under the exchange password, and the clean-up afterwards.
// Shows nothing itself: the caller shows the boxes (the texts it needs are
// returned) and the wait window (through PackageProgress).
class DailyReportExport {
public:
    DailyReportExport(fb::Transaction& transaction, QString folder, QString exchangePassword,
                      PackageProgress progress = {});

    // Runs each GET_MAIL_* procedure with (periodStart, periodEnd) and writes
    // its rows into the work folder. True when all six files were written.
    bool ExportAllBD(const QDate& periodStart, const QDate& periodEnd);
    // Why the last ExportAllBD failed (the procedure's or the file's error).
    QString lastError() const { return lastError_; }

    // Writes daylireport.zip (an old one is deleted first) with the six
    // files. True when the archive was written with at least one file.
    bool PrepareToZip();
    // After a failed PrepareToZip: "Ошибка при создании архива. " + file name
    // + ". " + the archive builder's message + ". Идентификатор тома: " +
    // volume identifier + ", код ошибки " + error code. Empty otherwise.
    QString archiveErrorText() const { return archiveErrorText_; }

    // Deletes the six files when they exist; never fails.
    void DeleteDBFiles();
    // UpdDB/daylireport.zip
    QString archivePath() const;

private:
    fb::Transaction& transaction_;
    QString folder_;
    QString exchangePassword_;
    PackageProgress progress_;
    QString lastError_;
    QString archiveErrorText_;
};

} // namespace torvek::exchange
