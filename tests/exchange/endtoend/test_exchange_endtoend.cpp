/*
 * Carries a daily report from one station to another through the test mailbox and checks that the
 * receiver ends with the sender's holdings, first with the exchange classes called in this
 * process, then with the torvek program as a child working on settings files. A third test takes
 * an archive through the program's key and signing commands. The tests share one mailbox, cleared
 * before each of them, and one key file, which the children find through the environment. In both
 * exchanges the send has to come before the receive, which takes the report from the mailbox.
 */
#include "ExchangeStation.h"
#include "Holdings.h"
#include "MailboxFiles.h"
#include "TorvekProcess.h"

#include "MailServers.h"

#include "exchange/receive/AutoReceiveMail.h"
#include "exchange/send/AutoSendMail.h"
#include "platform/secret/PackageSignature.h"
#include "platform/settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace torvek;
using test::ExchangeStation;
using test::MailboxFiles;
using test::MailServers;
using test::TorvekProcess;
using Run = TorvekProcess::Result;

namespace {

const QString imported = QStringLiteral("Импорт данных завершен.");

} // namespace

class ExchangeEndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(keys_.isValid());
        // The command line's children read the same protected passwords.
        qputenv("TORVEK_KEY_FILE", QFile::encodeName(keys_.filePath("key/secret.key")));
    }
    void init() { MailServers::clearMailbox(); }

    // A sends its daily report; B, which had nothing, then holds A's
    // balances, receipts and issues of the period and A's catalogue rows.
    void reportTravelsFromAToB() {
        ExchangeStation a(true, QStringLiteral("Склад А"));
        ExchangeStation b(false, QStringLiteral("Склад Б"));
        exchange::AutoSendMail(a.station()).run();
        // A plain send is silent and leaves no working files behind, so both lists must be empty.
        QCOMPARE(a.messages().texts(), QStringList());
        QCOMPARE(a.folderFiles("UpdDB"), QStringList());

        exchange::AutoReceiveMail(b.station()).run();
        QCOMPARE(b.messages().texts(), QStringList{imported});
        QCOMPARE(b.folderFiles("UpdDB"), QStringList());
        test::Holdings::compare(a, b);
        // The report left the server; no reply was needed.
        QCOMPARE(MailboxFiles::subjects(), QStringList());
    }

    // The same through `torvek`, each station on its own settings file,
    // with the exchange secrets set through the command line.
    void sameThroughTheCommandLine() {
        ExchangeStation a(true, QStringLiteral("Склад А"));
        ExchangeStation b(false, QStringLiteral("Склад Б"));
        for (ExchangeStation* station : {&a, &b}) {
            station->writeSettingsFile(false);
            // The test gives up its own connection while the children work on the databases;
            // reconnect() brings it back before the holdings are compared.
            station->disconnect();
            const QString ini = station->path("torvek.ini");
            // The password goes in on standard input, ended by a line feed, and so stays out of
            // the argument list. The admin key below is a public key and is passed as a plain
            // argument.
            Run run = TorvekProcess::run(station->stationFolder(),
                                         {"settings", "set-exchange-password", "--ini", ini},
                                         ExchangeStation::exchangePassword.toLatin1() + "\n");
            QCOMPARE(run.exitCode, 0);
            run = TorvekProcess::run(station->stationFolder(),
                                     {"settings", "set-admin-key",
                                      ExchangeStation::adminKeys().publicKey, "--ini", ini});
            QCOMPARE(run.exitCode, 0);
            // The raw bytes are searched, not the parsed settings, to show that the password was
            // not written to the file in plain form.
            QFile file(ini);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(!file.readAll().contains(ExchangeStation::exchangePassword.toLatin1()));
        }

        Run sent = TorvekProcess::run(a.stationFolder(),
                                      {"exchange", "send", "--ini", a.path("torvek.ini")});
        QVERIFY2(sent.exitCode == 0, qPrintable(sent.err));
        QCOMPARE(MailboxFiles::subjects(), QStringList{"KESTRAVON.Daylireport"});
        QCOMPARE(a.folderFiles("UpdDB"), QStringList());
        // Loaded only now, after the child has ended, so that it holds the day which the child
        // stored; the second send below depends on that day.
        settings::IniFile aIni(a.path("torvek.ini"));
        QVERIFY(aIni.load());
        QCOMPARE(aIni.value("Tfmmail", "deLastSend_Text"),
                 QDate::currentDate().toString("dd.MM.yyyy"));
        // A second send on the same day asks, and the headless answer is No.
        sent = TorvekProcess::run(a.stationFolder(),
                                  {"exchange", "send", "--ini", a.path("torvek.ini")});
        // Declining is not an error: the exit code stays 0, the question shows up on standard
        // error, and the mailbox still holds the one report from the first send.
        QCOMPARE(sent.exitCode, 0);
        QVERIFY(sent.err.contains("Суточный отчет сегодня уже был отправлен. Отправить снова ?"));
        QCOMPARE(MailboxFiles::subjects(), QStringList{"KESTRAVON.Daylireport"});

        const Run received = TorvekProcess::run(
            b.stationFolder(), {"exchange", "receive", "--ini", b.path("torvek.ini")});
        QVERIFY2(received.exitCode == 0, qPrintable(received.err));
        QVERIFY2(received.err.contains(imported), qPrintable(received.err));
        QCOMPARE(b.folderFiles("UpdDB"), QStringList());
        a.reconnect();
        b.reconnect();
        test::Holdings::compare(a, b);
    }

    // Follows one key pair through the commands: generate prints the public key and writes the
    // secret one to a file, sign puts patch.zip.sig beside the archive, and the library checks
    // that signature with the printed key. The steps build on each other, so their order matters.
    void signingThroughTheCommandLine() {
        QTemporaryDir dir;
        const Run keys = TorvekProcess::run(
            dir.path(), {"keys", "generate", "--secret", dir.filePath("admin.key")});
        QCOMPARE(keys.exitCode, 0);
        const QString publicKey = keys.out.trimmed();
        QVERIFY(secret::PackageSignature::isPublicKey(publicKey));
        // This is mode 0600. Qt reports the owner's bits and, for the user running the test, the
        // User bits as well, hence both pairs.
        QCOMPARE(QFile(dir.filePath("admin.key")).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QFile archive(dir.filePath("patch.zip"));
        // The content is no real zip; the signature covers the bytes of the file, whatever they
        // are. The file is closed before signing so that the child reads all of them.
        QVERIFY(archive.open(QIODevice::WriteOnly));
        archive.write("PK archive bytes");
        archive.close();
        const Run signedFile =
            TorvekProcess::run(dir.path(), {"keys", "sign", dir.filePath("patch.zip"), "--secret",
                                            dir.filePath("admin.key")});
        QCOMPARE(signedFile.exitCode, 0);
        QVERIFY(secret::PackageSignature::verifyFile(dir.filePath("patch.zip"),
                                                     dir.filePath("patch.zip.sig"), publicKey));
        // An existing secret key is never overwritten.
        QCOMPARE(TorvekProcess::run(dir.path(),
                                    {"keys", "generate", "--secret", dir.filePath("admin.key")})
                     .exitCode,
                 1);
        // Text that is no public key ends with 2, which tells a bad argument from the refusal
        // above, which ends with 1.
        QCOMPARE(TorvekProcess::run(dir.path(), {"settings", "set-admin-key", "kein-Schlüssel",
                                                 "--ini", dir.filePath("x.ini")})
                     .exitCode,
                 2);
    }

private:
    QTemporaryDir keys_;
};

QTEST_GUILESS_MAIN(ExchangeEndToEndTest)
#include "test_exchange_endtoend.moc"
