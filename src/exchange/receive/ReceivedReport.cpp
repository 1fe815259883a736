/*
 * Takes one staged daily report through its import and reports the outcome. The period starts at
 * the date in the body file and ends at the session's period end; without a readable body or date,
 * refuse drops the report before the archive is opened. Otherwise DailyReportImport unpacks and
 * loads it, and the outcome decides which messages are shown and whether a reply is mailed.
 * MakeUpdate uses the returned flag to decide if the data must be opened again.
 */
#include "exchange/receive/ReceivedReport.h"

#include "exchange/package/DailyReportImport.h"
#include "exchange/receive/ExchangePackage.h"
#include "exchange/receive/ImportStartDate.h"
#include "exchange/receive/PackageUnpacker.h"
#include "exchange/receive/ReplyMail.h"
#include "exchange/send/MailStation.h"
#include "exchange/send/PackageWait.h"

#include "data/Messages.h"
#include "data/Session.h"
#include "data/TdmMain.h"

#include <QFile>
#include <QFileInfo>

namespace torvek::exchange {

namespace {

// No value means that the file could not be opened; an empty file gives a list with one empty
// line, which then fails for want of a third line.
std::optional<QStringList> readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

} // namespace

bool ReceivedReport::load(const QString& archivePath) {
    const QString bodyPath = ExchangePackage::bodyFileOf(archivePath);
    const QString name = QFileInfo(archivePath).fileName();
    const std::optional<QStringList> body = readLines(bodyPath);
    if (!body) {
        refuse(archivePath,
               QStringLiteral("Суточный отчет %1 не загружен: нет текста его письма (%2).")
                   .arg(name, QFileInfo(bodyPath).fileName()));
        return false;
    }
    const std::optional<QDate> importStart = ImportStartDate::fromBody(*body);
    if (!importStart) {
        // value(2) gives an empty string when the body has fewer than three lines, so the message
        // can be built for a short body too.
        refuse(archivePath, QStringLiteral("Суточный отчет %1 не загружен: в третьей строке его "
                                           "письма нет даты отчетного периода (\"%2\").")
                                .arg(name, body->value(2).trimmed()));
        return false;
    }

    const data::Session& session = data::Session::current();
    DailyReportImport::Options options;
    options.folder = QFileInfo(archivePath).absolutePath();
    options.exchangePassword = station_.settings.exchangePassword;
    options.maxEntrySize = station_.maxEntrySize;
    options.kodPart = session.partCode;
    DailyReportImport::Outcome outcome;
    // The outcome and the error text are copied out of the block because the import object ends
    // with it. The block also ends the PackageWait before any message box below is shown.
    QString archiveError;
    {
        const PackageWait wait(station_);
        DailyReportImport import(station_.dm.Trans, options, wait.progress());
        outcome = import.UnzipUpdBD(archivePath, *importStart, session.periodEnd());
        archiveError = import.archiveErrorText();
        if (outcome == DailyReportImport::Outcome::ImportFailed)
            qWarning("Daily report import failed: %s", qPrintable(import.lastError()));
    }
    switch (outcome) {
    case DailyReportImport::Outcome::UnpackFailed:
        station_.messages.LogData(archiveError, true, data::Messages::Kind::Error);
        station_.messages.error(QString::fromUtf8(PackageUnpacker::ignored));
        // Returns before the removal below, so the body file stays in the folder, and no reply is
        // mailed.
        return true;
    case DailyReportImport::Outcome::ImportFailed:
        station_.messages.error(QString::fromUtf8(importFailed));
        // The reply carries the fixed text; the detailed error goes to the warning log above.
        ReplyMail::send(station_, QString::fromLatin1(ReplyMail::reportFailed),
                        {QString::fromUtf8(importFailed)});
        break;
    case DailyReportImport::Outcome::Imported:
        break;
    }
    // Reached after a finished import, whether it succeeded or failed. Without its body file the
    // report could not be loaded again, as load would refuse it.
    QFile::remove(bodyPath);
    return true;
}

void ReceivedReport::refuse(const QString& archivePath, const QString& text) {
    station_.messages.error(text);
    ReplyMail::send(station_, QString::fromLatin1(ReplyMail::reportFailed),
                    {QString::fromUtf8(importFailed), text});
    // Both files go, so the next receive does not find the same report and refuse it a second
    // time.
    QFile::remove(archivePath);
    QFile::remove(ExchangePackage::bodyFileOf(archivePath));
}

} // namespace torvek::exchange
