/*
 * Unpacks a script archive, runs its SQL in the station's transaction and mails the outcome. run()
 * sets the order: execute() commits, or reports the failure itself, and replySuccess() packs and
 * mails the rows after a true result. Between the two, the existence of the result file alone
 * tells whether there are rows to attach.
 */
#include "exchange/receive/UnzipScript.h"

#include "exchange/receive/PackageUnpacker.h"
#include "exchange/receive/ReplyMail.h"
#include "exchange/receive/ScriptResultFile.h"
#include "exchange/send/MailStation.h"

#include "data/Messages.h"
#include "data/TdmMain.h"
#include "platform/codepage/SingleByteCodec.h"
#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"
#include "platform/zip/ZipError.h"
#include "platform/zip/ZipWriter.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace torvek::exchange {

namespace {

const char* failedText = "Ошибка при выполнении скрипт-файла : ";
const char* succeededText = "Скрипт-файл успешно выполнен.";

} // namespace

void UnzipScript::run(const QString& archivePath) {
    if (!PackageUnpacker::unpack(station_, ExchangePackage::Kind::Script, archivePath))
        return;
    const QString scriptPath =
        QDir(station_.folder(ExchangePackage::folderName(ExchangePackage::Kind::Script)))
            .filePath(QLatin1String(scriptName));
    QFile script(scriptPath);
    if (script.open(QIODevice::ReadOnly)) {
        const QString sql = codepage::SingleByteCodec::win1251().decode(script.readAll());
        // Closed before the removal below, which Windows refuses while the file is open.
        script.close();
        const QString resultPath = station_.folder(QLatin1String(ScriptResultFile::fileName));
        // A file left by an earlier run would otherwise be mailed as the rows of a statement that
        // returns none.
        QFile::remove(resultPath);
        if (execute(sql, resultPath))
            replySuccess(resultPath);
    }
    QFile::remove(scriptPath);
    QFile::remove(archivePath);
    QFile::remove(ExchangePackage::signatureOf(archivePath));
}

bool UnzipScript::execute(const QString& sql, const QString& resultPath) {
    QString failure;
    try {
        {
            // The inner block destroys the statement before the commit below.
            fb::Statement statement(station_.dm.Trans, sql);
            statement.execute();
            if (statement.isSelect())
                ScriptResultFile::write(statement, resultPath);
        }
        // Stands inside the try, so an fb::Error thrown here also takes the failure path and the
        // written rows are dropped.
        station_.dm.commitRetaining();
        return true;
    } catch (const fb::Error& error) {
        failure = error.message();
    } catch (const std::runtime_error& error) {
        failure = QString::fromUtf8(error.what());
    }
    QFile::remove(resultPath);
    station_.messages.error(QString::fromUtf8(failedText) + failure);
    // A line break inside a body line is avoided by splitting: the failure "a\nb" gives three
    // lines, the heading, "a" and "b".
    ReplyMail::send(station_, QString::fromLatin1(ReplyMail::scriptResult),
                    QStringList{QString::fromUtf8(failedText)} + failure.split(u'\n'));
    return false;
}

void UnzipScript::replySuccess(const QString& resultPath) {
    station_.messages.information(QString::fromUtf8(succeededText));
    station_.setBusy(true);
    const QString zipPath = station_.folder(QLatin1String(ScriptResultFile::archiveName));
    QList<mail::MailAttachment> attachments;
    // The script is already committed here, so a packing failure goes to the status line and the
    // success reply is still sent, without the rows.
    try {
        if (QFile::exists(resultPath)) {
            zip::ZipWriter::write(zipPath,
                                  {{resultPath, QString::fromLatin1(ScriptResultFile::fileName)}},
                                  station_.settings.exchangePassword);
            attachments.append(mail::MailAttachment::fromFile(zipPath));
        }
    } catch (const zip::ZipError& error) {
        station_.status(QStringLiteral("Ошибка: ") + error.message());
    } catch (const std::runtime_error& error) {
        station_.status(QStringLiteral("Ошибка: ") + QString::fromUtf8(error.what()));
    }
    ReplyMail::send(station_, QString::fromLatin1(ReplyMail::scriptResult),
                    {QString::fromUtf8(succeededText)}, attachments);
    QFile::remove(zipPath);
    QFile::remove(resultPath);
    station_.setBusy(false);
}

} // namespace torvek::exchange
