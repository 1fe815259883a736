#include "ExchangeStation.h"
#include "MailboxFiles.h"

#include "MailServers.h"

#include "exchange/receive/AutoReceiveMail.h"
#include "exchange/send/AutoSendMail.h"
#include "exchange/settings/MailSettingsFile.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "platform/secret/PackageSignature.h"
#include "platform/secret/SecretBox.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/ProtectedValue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace torvek;
using test::ExchangeStation;
using test::MailboxFiles;
using test::MailServers;

namespace {

const QString imported = QStringLiteral("Импорт данных завершен.");

// What the report carries, without the key, the part and the audit stamp
// that the receiving server writes itself.
const QStringList stockQueries = {
    "SELECT SKLAD, KOD_MAT, BLS, CENA, KOL_VO, PLACE_STELL, PLACE_CELL, OT_PERIOD, SUMMA "
    "FROM OSTATKY WHERE OT_PERIOD BETWEEN ? AND ? "
    "ORDER BY SKLAD, KOD_MAT, CENA, KOL_VO, SUMMA",
    "SELECT NUM_DOK, DATE_DOK, NUM_DOK_POR, POLUCH, POST, KOD_MAT, KOL_VO, OT_PERIOD, OPER, "
    "STR_COMP, KOD_A_UCHET, COR_CH, NUM_SOPR_DOK, NUM_PLAT_DOK, KOL_VO_FIKTIV, STAV_NDS, "
    "PLACE_STELL, PLACE_CELL FROM PRIHOD WHERE OT_PERIOD BETWEEN ? AND ? "
    "ORDER BY NUM_DOK, DATE_DOK, NUM_DOK_POR, KOD_MAT, POLUCH, POST, KOL_VO",
    "SELECT NUM_DOK, DATE_DOK, NUM_DOK_POR, OTPR, POLUCH, KOD_MAT, KOL_VO, OPER, KOD_A_UCHET, "
    "OT_PERIOD, COR_CH, KOL_VO_FIKTIV, STAV_NDS, OTVET FROM RASHOD "
    "WHERE OT_PERIOD BETWEEN ? AND ? "
    "ORDER BY NUM_DOK, DATE_DOK, NUM_DOK_POR, KOD_MAT, OTPR, POLUCH, KOL_VO"};
const QStringList catalogueQueries = {
    "SELECT KOD_MAT, NAIM, KOD_EDM, BLS, CENA, MARKA FROM KART_MAT ORDER BY KOD_MAT",
    "SELECT SKLAD, NAIM, VID_D FROM KART_POST ORDER BY SKLAD",
    "SELECT KOD, NAIM FROM KART_EDM ORDER BY KOD"};

QVariantList periodOf(ExchangeStation& station) {
    return {QDateTime(station.session().periodStart, QTime(0, 0)),
            QDateTime(station.session().periodEnd(), QTime(0, 0))};
}

void compareHoldings(ExchangeStation& sender, ExchangeStation& receiver) {
    for (const QString& sql : stockQueries) {
        const QStringList sent = sender.rows(sql, periodOf(sender));
        QVERIFY2(!sent.isEmpty(), qPrintable(sql));
        QCOMPARE(receiver.rows(sql, periodOf(receiver)), sent);
    }
    for (const QString& sql : catalogueQueries) {
        const QStringList held = receiver.rows(sql);
        for (const QString& row : sender.rows(sql))
            QVERIFY2(held.contains(row), qPrintable(row));
    }
}

QString torvekBinary() {
    return qEnvironmentVariable("TORVEK_BINARY_DIR") + QStringLiteral("/bin/torvek");
}

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runTorvek(const QString& folder, const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(torvekBinary(), args);
    process.write(input);
    process.closeWriteChannel();
    Run run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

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
        QCOMPARE(a.messages().texts(), QStringList());
        QCOMPARE(a.folderFiles("UpdDB"), QStringList());

        exchange::AutoReceiveMail(b.station()).run();
        QCOMPARE(b.messages().texts(), QStringList{imported});
        QCOMPARE(b.folderFiles("UpdDB"), QStringList());
        compareHoldings(a, b);
        // The report left the server; no reply was needed.
        QCOMPARE(MailboxFiles::subjects(), QStringList());
    }

    // The same through `torvek`, each station on its own settings file,
    // with the exchange secrets set through the command line.
    void sameThroughTheCommandLine() {
        ExchangeStation a(true, QStringLiteral("Склад А"));
        ExchangeStation b(false, QStringLiteral("Склад Б"));
        for (ExchangeStation* station : {&a, &b}) {
            writeSettings(*station);
            station->disconnect();
            const QString ini = station->path("torvek.ini");
            Run run = runTorvek(station->startDirectory(),
                                {"settings", "set-exchange-password", "--ini", ini},
                                ExchangeStation::exchangePassword.toLatin1() + "\n");
            QCOMPARE(run.exitCode, 0);
            run = runTorvek(station->startDirectory(),
                            {"settings", "set-admin-key", ExchangeStation::adminKeys().publicKey,
                             "--ini", ini});
            QCOMPARE(run.exitCode, 0);
            QFile file(ini);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(!file.readAll().contains(ExchangeStation::exchangePassword.toLatin1()));
        }

        Run sent =
            runTorvek(a.startDirectory(), {"exchange", "send", "--ini", a.path("torvek.ini")});
        QVERIFY2(sent.exitCode == 0, qPrintable(sent.err));
        QCOMPARE(MailboxFiles::subjects(), QStringList{"KESTRAVON.Daylireport"});
        QCOMPARE(a.folderFiles("UpdDB"), QStringList());
        settings::IniFile aIni(a.path("torvek.ini"));
        QVERIFY(aIni.load());
        QCOMPARE(aIni.value("Tfmmail", "deLastSend_Text"),
                 QDate::currentDate().toString("dd.MM.yyyy"));
        // A second send on the same day asks, and the headless answer is No.
        sent = runTorvek(a.startDirectory(), {"exchange", "send", "--ini", a.path("torvek.ini")});
        QCOMPARE(sent.exitCode, 0);
        QVERIFY(sent.err.contains("Суточный отчет сегодня уже был отправлен. Отправить снова ?"));
        QCOMPARE(MailboxFiles::subjects(), QStringList{"KESTRAVON.Daylireport"});

        const Run received =
            runTorvek(b.startDirectory(), {"exchange", "receive", "--ini", b.path("torvek.ini")});
        QVERIFY2(received.exitCode == 0, qPrintable(received.err));
        QVERIFY2(received.err.contains(imported), qPrintable(received.err));
        QCOMPARE(b.folderFiles("UpdDB"), QStringList());
        a.reconnect();
        b.reconnect();
        compareHoldings(a, b);
    }

    void signingThroughTheCommandLine() {
        QTemporaryDir dir;
        const Run keys =
            runTorvek(dir.path(), {"keys", "generate", "--secret", dir.filePath("admin.key")});
        QCOMPARE(keys.exitCode, 0);
        const QString publicKey = keys.out.trimmed();
        QVERIFY(secret::PackageSignature::isPublicKey(publicKey));
        QCOMPARE(QFile(dir.filePath("admin.key")).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QFile archive(dir.filePath("patch.zip"));
        QVERIFY(archive.open(QIODevice::WriteOnly));
        archive.write("PK archive bytes");
        archive.close();
        const Run signedFile = runTorvek(dir.path(), {"keys", "sign", dir.filePath("patch.zip"),
                                                      "--secret", dir.filePath("admin.key")});
        QCOMPARE(signedFile.exitCode, 0);
        QVERIFY(secret::PackageSignature::verifyFile(dir.filePath("patch.zip"),
                                                     dir.filePath("patch.zip.sig"), publicKey));
        // An existing secret key is never overwritten.
        QCOMPARE(runTorvek(dir.path(), {"keys", "generate", "--secret", dir.filePath("admin.key")})
                     .exitCode,
                 1);
        QCOMPARE(runTorvek(dir.path(), {"settings", "set-admin-key", "kein-Schlüssel", "--ini",
                                        dir.filePath("x.ini")})
                     .exitCode,
                 2);
    }

private:
    // The station's session and mail settings in a settings file of its
    // own, without the two exchange secrets.
    void writeSettings(ExchangeStation& station) {
        settings::IniFile ini(station.path("torvek.ini"));
        secret::SecretBox box;
        const data::Session& session = station.session();
        ini.setValue("Main", "laDatabaseName_Caption", session.databaseName);
        ini.setValue("Main", "laDBNameUser_Caption", session.user);
        settings::ProtectedValue(box).writeSecret(ini, "Main", "laDBPassUser_Caption",
                                                  session.password);
        ini.setValue("Main", "laFromDate_Caption", session.periodStart.toString("dd.MM.yyyy"));
        ini.setValue("Main", "laKod_Part_Caption", "0");
        exchange::MailSettings mail = station.settings();
        mail.exchangePassword.clear();
        mail.adminPublicKey.clear();
        exchange::MailSettingsFile(ini, box).write(mail);
    }

    QTemporaryDir keys_;
};

QTEST_GUILESS_MAIN(ExchangeEndToEndTest)
#include "test_exchange_endtoend.moc"
