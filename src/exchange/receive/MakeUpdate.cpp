/*
 * Applies what lies in the work folders, one kind after another, and then mails the updater's log.
 * Each archive is handed to the class for its kind; the reports also decide whether the session's
 * data is opened again. The work is driven by the files found and not by the messages just
 * received, so archives left from an earlier receive are taken up as well.
 */
#include "exchange/receive/MakeUpdate.h"

#include "exchange/receive/ExchangePackage.h"
#include "exchange/receive/ReceivedReport.h"
#include "exchange/receive/ReplyMail.h"
#include "exchange/receive/UnzipScript.h"
#include "exchange/receive/UnzipUpdExe.h"
#include "exchange/send/MailStation.h"

#include "data/Messages.h"
#include "data/Session.h"
#include "data/TdmMain.h"
#include "platform/codepage/SingleByteCodec.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <exception>

namespace torvek::exchange {

namespace {

QString folderOf(const MailStation& station, ExchangePackage::Kind kind) {
    return station.folder(ExchangePackage::folderName(kind));
}

// The updater is not ours: its log is taken as UTF-8 when it reads as such,
// else as the Windows code page.
QStringList logLines(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // A single invalid byte makes the whole log be decoded again as Windows-1251. The error flag
    // is meaningful once the text above has been decoded.
    if (utf8.hasError())
        text = codepage::SingleByteCodec::win1251().decode(bytes);
    text.remove(u'\r');
    // One final line break is dropped so that it does not become an empty last line: "a\r\nb\r\n"
    // gives "a" and "b".
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

} // namespace

void MakeUpdate::run() {
    using Kind = ExchangePackage::Kind;
    for (const QString& archive :
         ExchangePackage::staged(Kind::Script, folderOf(station_, Kind::Script)))
        UnzipScript(station_).run(archive);

    bool reportsProcessed = false;
    // The list of paths is complete before the loop starts, so load may delete files in the folder
    // meanwhile. It stands on the left of the || because on the right it would be skipped once one
    // report had returned true.
    for (const QString& archive :
         ExchangePackage::staged(Kind::DailyReport, folderOf(station_, Kind::DailyReport)))
        reportsProcessed = ReceivedReport(station_).load(archive) || reportsProcessed;
    if (reportsProcessed) {
        station_.messages.information(QString::fromUtf8(importDone));
        reopenData();
    }

    for (const QString& archive :
         ExchangePackage::staged(Kind::Patch, folderOf(station_, Kind::Patch)))
        UnzipUpdExe(station_).run(archive);

    sendPatchLog();
}

void MakeUpdate::reopenData() {
    if (!station_.dm.connected())
        return;
    const data::Session& session = data::Session::current();
    // A failure to reopen the data is shown and goes no further, so the program updates and the
    // log still get their turn.
    try {
        station_.dm.SelectBases(session.periodStart, session.periodEnd());
    } catch (const std::exception& error) {
        station_.messages.error(QString::fromUtf8(error.what()));
    }
}

void MakeUpdate::sendPatchLog() {
    const QString path = station_.folder(QLatin1String(patchLogName));
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = logLines(log.readAll());
    log.close();
    ReplyMail::send(station_, QString::fromLatin1(ReplyMail::patchLog), lines);
    // The log goes whether or not the reply was sent, so the next receive does not mail it again.
    QFile::remove(path);
}

} // namespace torvek::exchange
