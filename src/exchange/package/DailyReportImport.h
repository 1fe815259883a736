#pragma once

#include "PackageProgress.h"

#include <QDate>
#include <QString>

namespace torvek::fb {
class Transaction;
}

namespace torvek::exchange {

// The receiving half of the daily report: unpacks a received archive into the
// work folder (UpdDB) and loads its six raw record files into this database
// in one transaction. Shows nothing itself; the caller shows the boxes and
// sends the failure reply as the outcome tells it.
class DailyReportImport {
public:
    struct Options {
        QString folder;           // UpdDB
        QString exchangePassword; // opens the archive
        // The largest raw record file accepted from an archive, in bytes.
        qint64 maxEntrySize = qint64(1) << 30;
        // The part the loaded balances, receipts and issues are booked to:
        // the part column does not travel in the report.
        int kodPart = 0;
    };

    enum class Outcome {
        Imported,     // loaded and committed; archive and files deleted
        UnpackFailed, // archive could not be unpacked; it stays for the next receive
        ImportFailed, // loading failed and was rolled back; archive and files deleted
    };

    DailyReportImport(fb::Transaction& transaction, Options options, PackageProgress progress = {});

    // Unpacks `archivePath` into the work folder, runs ImportAllBD, then
    // deletes the archive and the six files (not after UnpackFailed).
    // After UnpackFailed the caller shows archiveErrorText() and "Ошибка.
    // Обновление будет проигнорировано."; after ImportFailed "Ошибка при
    // импорте данных." and sends the reply "Result daylireport import".
    Outcome UnzipUpdBD(const QString& archivePath, const QDate& importStart,
                       const QDate& periodEnd);

    // Loads the six files of the work folder: DEL_ALL_* with (importStart,
    // periodEnd) before each stock file, the staging tables emptied, loaded
    // and merged by SET_MAIL_* for each catalogue file. Commits (retaining)
    // and returns true, or rolls everything back and returns false. A
    // missing file loads no rows; a malformed file fails the load.
    bool ImportAllBD(const QDate& importStart, const QDate& periodEnd);

    // Why the last ImportAllBD failed.
    QString lastError() const { return lastError_; }
    // After UnpackFailed: "Ошибка при развертывании архива. " + file name +
    // ". " + the unpacker's message + ". Идентификатор тома: " + volume
    // identifier + ", код ошибки " + error code.
    QString archiveErrorText() const { return archiveErrorText_; }

private:
    fb::Transaction& transaction_;
    Options options_;
    PackageProgress progress_;
    QString lastError_;
    QString archiveErrorText_;
};

} // namespace torvek::exchange
