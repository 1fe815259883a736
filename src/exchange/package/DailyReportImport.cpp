/*
 * Loads a received daily report into the database as one unit of work. UnzipUpdBD clears
 * leftovers, unpacks the archive and hands over to ImportAllBD, which for each file empties the
 * target, inserts the rows and, for catalogues, merges them. Nothing is committed until the last
 * file is through, so any database error undoes them all. The transaction belongs to the caller
 * and must outlive the object, which keeps a reference to it.
 */
#include "DailyReportImport.h"

#include "ArchiveErrorText.h"
#include "DailyReportFiles.h"
#include "RawRecordFile.h"

#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "platform/zip/ZipError.h"
#include "platform/zip/ZipExtractor.h"

#include <QDir>
#include <QFile>

namespace torvek::exchange {

namespace {

// Runs a selectable procedure (or any other statement) to its end.
void run(fb::Transaction& transaction, const QString& sql, const QVariantList& params = {}) {
    fb::Statement statement(transaction, sql);
    for (int i = 0; i < params.size(); ++i)
        statement.setValue(i, params.at(i));
    statement.execute();
    if (statement.isSelect()) {
        // A selectable Firebird procedure does its work as its rows are fetched, so stopping early
        // could leave part of it undone. The rows themselves are not needed.
        while (statement.fetch()) {
        }
    }
    statement.close();
}

// The insert of one file's rows. The stock tables also get the part, which
// does not travel: it is the parameter after the file's columns.
QString insertSql(const DailyReportFile& file, bool withPart) {
    // For KART_EDM_IMP with 4 columns and no part this gives 4 marks; for OSTATKY with 11 columns
    // and the part it gives 12.
    const int count = file.columnCount() + (withPart ? 1 : 0);
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4)")
        .arg(file.table, file.columns, withPart ? QStringLiteral(", KOD_PART") : QString(),
             marks.join(QStringLiteral(", ")));
}

} // namespace

DailyReportImport::DailyReportImport(fb::Transaction& transaction, Options options,
                                     PackageProgress progress)
    : transaction_(transaction), options_(std::move(options)), progress_(std::move(progress)) {}

DailyReportImport::Outcome DailyReportImport::UnzipUpdBD(const QString& archivePath,
                                                         const QDate& importStart,
                                                         const QDate& periodEnd) {
    archiveErrorText_.clear();
    // Files left by an interrupted run must not pass for this report's.
    DailyReportFiles::DeleteDBFiles(options_.folder);
    try {
        zip::ZipExtractor::extract(archivePath, options_.folder,
                                   {options_.exchangePassword, options_.maxEntrySize});
    } catch (const zip::ZipError& error) {
        archiveErrorText_ = ArchiveErrorText::build(
            QStringLiteral("Ошибка при развертывании архива. "), archivePath, error);
        return Outcome::UnpackFailed;
    }
    const bool imported = ImportAllBD(importStart, periodEnd);
    // Reached whether or not the load succeeded, so a report that fails to load is not kept for
    // another try.
    QFile::remove(archivePath);
    DailyReportFiles::DeleteDBFiles(options_.folder);
    return imported ? Outcome::Imported : Outcome::ImportFailed;
}

bool DailyReportImport::ImportAllBD(const QDate& importStart, const QDate& periodEnd) {
    lastError_.clear();
    // Checked before any statement runs, so this return has nothing to roll back.
    if (!importStart.isValid() || !periodEnd.isValid()) {
        lastError_ = QStringLiteral("Не задан период импорта");
        return false;
    }
    const QDir dir(options_.folder);
    // Both ends are bound as midnight at the start of their day: a period end of 31 March goes to
    // the procedures as 31 March 00:00.
    const QVariantList period{QDateTime(importStart, QTime(0, 0)),
                              QDateTime(periodEnd, QTime(0, 0))};
    try {
        for (const DailyReportFile& file : DailyReportFiles::importOrder()) {
            progress_.show({QStringLiteral("Подождите, пожалуйста, "),
                            QStringLiteral("пока импортируется"), file.importLine});
            // Lets the new text appear before the delete below, which reports no progress while it
            // runs.
            progress_.idle();
            // Having a delete procedure marks a stock file: only the given period is cleared
            // through it and the part is bound. A catalogue's staging table is emptied completely.
            const bool stock = !file.deleteProcedure.isEmpty();
            if (stock)
                run(transaction_,
                    QStringLiteral("SELECT * FROM %1(?, ?)").arg(file.deleteProcedure), period);
            else
                run(transaction_, QStringLiteral("DELETE FROM %1").arg(file.table));

            fb::Statement insert(transaction_, insertSql(file, stock));
            // Parameters count from 0, so the index equal to the column count is the one just
            // after the file's columns: 11 for OSTATKY. It is bound once, and the loader leaves it
            // alone for every row.
            if (stock)
                insert.setInt(file.columnCount(), options_.kodPart);
            RawRecordFile::load(dir.filePath(file.fileName), insert, file.columnCount(), progress_);

            if (!file.mergeProcedure.isEmpty())
                run(transaction_, QStringLiteral("SELECT * FROM %1").arg(file.mergeProcedure));
        }
        // Retaining keeps the caller's transaction usable after the commit.
        transaction_.commitRetaining();
        return true;
    } catch (const fb::Error& error) {
        // Stored before the rollback, so a second error there cannot replace the reason for the
        // failure.
        lastError_ = error.message();
        try {
            transaction_.rollback();
        } catch (const fb::Error&) {
            // The transaction is gone with its work either way.
        }
        return false;
    }
}

} // namespace torvek::exchange
