/*
 * Runs the sending side of the daily report in steps that the caller chains: ExportAllBD fills the
 * work folder with raw record files, PrepareToZip packs them, and DeleteDBFiles clears them away.
 * The steps hand data on only through that folder, and none checks that the one before it
 * succeeded. ExportAllBD and PrepareToZip turn a database or archive error into false plus a
 * stored text, which each clears when it starts.
 */
#include "DailyReportExport.h"

#include "ArchiveErrorText.h"
#include "DailyReportFiles.h"
#include "RawRecordFile.h"

#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"
#include "platform/zip/ZipError.h"
#include "platform/zip/ZipWriter.h"

#include <QDir>
#include <QFile>

namespace torvek::exchange {

DailyReportExport::DailyReportExport(fb::Transaction& transaction, QString folder,
                                     QString exchangePassword, PackageProgress progress)
    : transaction_(transaction), folder_(std::move(folder)),
      exchangePassword_(std::move(exchangePassword)), progress_(std::move(progress)) {}

QString DailyReportExport::archivePath() const {
    return QDir(folder_).filePath(QString::fromLatin1(DailyReportFiles::archiveName));
}

bool DailyReportExport::ExportAllBD(const QDate& periodStart, const QDate& periodEnd) {
    lastError_.clear();
    const QDir dir(folder_);
    try {
        if (!QDir().mkpath(folder_))
            throw fb::Error::client(QStringLiteral("Не удалось создать папку %1").arg(folder_));
        // An error ends the loop at once and leaves the files already written in the folder.
        // PrepareToZip would pack those, so call it only after a true result.
        for (const DailyReportFile& file : DailyReportFiles::exportOrder()) {
            fb::Statement select(
                transaction_, QStringLiteral("SELECT * FROM %1(?, ?)").arg(file.exportProcedure));
            select.setValue(0, periodStart);
            select.setValue(1, periodEnd);
            progress_.show({QStringLiteral("Подождите, пожалуйста, "),
                            QStringLiteral("пока экспортируется"), file.exportLine});
            RawRecordFile::write(select, dir.filePath(file.fileName), progress_);
        }
        return true;
    } catch (const fb::Error& error) {
        lastError_ = error.message();
        return false;
    }
}

bool DailyReportExport::PrepareToZip() {
    archiveErrorText_.clear();
    const QString archive = archivePath();
    // The old archive goes before the password and file checks, so that a failure in them does not
    // leave an earlier report under the same name.
    QFile::remove(archive);
    const QDir dir(folder_);
    std::vector<zip::ZipEntrySource> entries;
    for (const DailyReportFile& file : DailyReportFiles::exportOrder()) {
        const QString path = dir.filePath(file.fileName);
        // A file that is absent is left out without an error; with only ostatky.dbf present the
        // archive gets one entry.
        if (QFile::exists(path))
            entries.push_back({path, file.fileName});
    }
    try {
        // Both checks throw the archive builder's own error type, so their texts reach the caller
        // through the same catch as a failed write.
        if (exchangePassword_.isEmpty())
            throw zip::ZipError(zip::ZipError::Kind::CannotWrite, 0,
                                QStringLiteral("Не задан пароль обмена"));
        if (entries.empty())
            throw zip::ZipError(zip::ZipError::Kind::CannotWrite, 0,
                                QStringLiteral("Нет файлов для архива"));
        zip::ZipWriter::write(archive, entries, exchangePassword_);
        return true;
    } catch (const zip::ZipError& error) {
        archiveErrorText_ =
            ArchiveErrorText::build(QStringLiteral("Ошибка при создании архива. "), archive, error);
        return false;
    }
}

void DailyReportExport::DeleteDBFiles() {
    DailyReportFiles::DeleteDBFiles(folder_);
}

} // namespace torvek::exchange
