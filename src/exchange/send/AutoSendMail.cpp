/*
 * Exports the period's data, packs it and mails the archive, each step running only if the one
 * before succeeded. run() owns this sequence and the cleanup, while send() handles the message and
 * the SMTP session. dueAtStartup() and sendNow() look at the last-send date, one to skip a second
 * report and the other to ask first; run() itself does not check it.
 */
#include "exchange/send/AutoSendMail.h"

#include "exchange/package/DailyReportExport.h"
#include "exchange/send/DailyReportMessage.h"
#include "exchange/send/MailStation.h"
#include "exchange/send/PackageWait.h"

#include "data/Messages.h"
#include "data/Session.h"
#include "data/TdmMain.h"
#include "platform/mail/SmtpTransport.h"

#include <QFile>

#include <memory>
#include <stdexcept>

namespace torvek::exchange {

namespace {

const char* exportFailed = "Ошибка при заполнении баз данных для отправки отчета по почте";
const char* sendFailed = "Ошибка при отправке исходящей почты.";
const char* alreadySent = "Суточный отчет сегодня уже был отправлен. Отправить снова ?";

} // namespace

bool AutoSendMail::dueAtStartup(const MailSettings& settings, const QDate& today) {
    return settings.cbEnSend && !settings.sentOn(today);
}

bool AutoSendMail::sendNow() {
    if (station_.settings.sentOn(station_.currentDate()) &&
        !station_.messages.confirm(QString::fromUtf8(alreadySent)))
        return false;
    run();
    return true;
}

void AutoSendMail::run() {
    if (station_.sendEnabled)
        station_.sendEnabled(false);
    station_.createFolders();
    const data::Session& session = data::Session::current();
    auto wait = std::make_unique<PackageWait>(station_);
    DailyReportExport package(station_.dm.Trans, station_.folder(QStringLiteral("UpdDB")),
                              station_.settings.exchangePassword, wait->progress());
    const bool exported = package.ExportAllBD(session.periodStart, session.periodEnd());
    // Ends the wait display before an error box can open or the sending begins.
    wait.reset();
    if (!exported) {
        qWarning("Daily report export failed: %s", qPrintable(package.lastError()));
        station_.messages.error(QString::fromUtf8(exportFailed));
    } else if (!package.PrepareToZip()) {
        if (!package.archiveErrorText().isEmpty())
            station_.messages.error(package.archiveErrorText());
    } else {
        station_.setBusy(true);
        // A failed send keeps the old date, so with automatic sending on the report is due again
        // at the next start, even on the same day.
        if (send(package.archivePath()))
            station_.settings.deLastSend = station_.currentDate();
        station_.setBusy(false);
    }
    if (station_.sendEnabled)
        station_.sendEnabled(true);
    package.DeleteDBFiles();
    QFile::remove(package.archivePath());
}

bool AutoSendMail::send(const QString& archivePath) {
    // The settings supply the sender and recipients; subject, body and attachments are set here.
    mail::MailMessage message = station_.settings.reportMessage();
    message.subject = QString::fromLatin1(DailyReportMessage::subject);
    message.lines =
        DailyReportMessage::bodyLines(station_.currentDate(), data::Session::current().periodStart);
    message.attachments.clear();
    // The archive is loaded before connecting, so an unreadable file ends the attempt without
    // contacting the server.
    try {
        message.attachments.append(mail::MailAttachment::fromFile(archivePath));
    } catch (const std::runtime_error& error) {
        station_.messages.error(QString::fromUtf8(sendFailed) + u' ' +
                                QString::fromUtf8(error.what()));
        return false;
    }
    mail::SmtpTransport smtp(*station_.observer);
    if (!smtp.connect(station_.settings.smtpOptions())) {
        station_.status(smtp.lastReply());
        station_.messages.error(QString::fromUtf8(sendFailed));
        return false;
    }
    const bool sent = smtp.send(message);
    // Taken before disconnect(), so that the text shown belongs to the message and not to the
    // closing of the session.
    const QString reply = sent ? smtp.lastReply() : QStringLiteral("Ошибка: ") + smtp.error().text;
    smtp.disconnect();
    station_.status(reply);
    return sent;
}

} // namespace torvek::exchange
