/*
 * Drives the sending of the daily report end to end, from the export of the tables to the mail
 * that arrives. Every test row starts with an empty mailbox and a new sending station, adjusts its
 * settings, runs AutoSendMail or StartupMail, and reads the delivered mail back. The date of the
 * last sending, deLastSend, links the cases: a successful sending moves it to the current day, a
 * failed one leaves it, and it decides whether a start-up sends and whether sendNow asks first.
 */
#include "endtoend/ExchangeStation.h"
#include "endtoend/MailboxFiles.h"

#include "MailServers.h"

#include "exchange/receive/StartupMail.h"
#include "exchange/send/AutoSendMail.h"
#include "exchange/send/DailyReportMessage.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace torvek;
using test::ExchangeStation;
using test::MailboxFiles;
using test::MailServers;

namespace {

// The order counts as well, since the archive's entry list is compared with this one as a whole.
const QStringList sixFiles = {"ostatky.dbf",  "prihod.dbf",   "rashod.dbf",
                              "kart_mat.dbf", "kartpost.dbf", "kart_edm.dbf"};
const QString sendFailed = QStringLiteral("Ошибка при отправке исходящей почты.");

} // namespace

class AutoSendTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(work_.isValid()); }

    void init() {
        MailServers::clearMailbox();
        // Cyrillic letters and angle quotes in the station's name test the encoding of the
        // sender's name in the mail header.
        sender_ = std::make_unique<ExchangeStation>(true, QStringLiteral("Склад «Северный»"));
    }
    void cleanup() { sender_.reset(); }

    // The report as Python's email package and unzip read it.
    void dailyReportAsTheMailboxSeesIt() {
        exchange::MailStation& station = sender_->station();
        const QDate today(2001, 3, 5);
        // Replaces the station's clock, which fixes the date in the body's first line and the one
        // stored in deLastSend. The lambda keeps its own copy of the date.
        station.today = [today] { return today; };
        exchange::AutoSendMail(station).run();
        QCOMPARE(sender_->messages().texts(), QStringList());
        QCOMPARE(sender_->settings().deLastSend, today);

        const auto delivered = MailboxFiles::delivered();
        QCOMPARE(delivered.size(), 1);
        const auto& report = delivered.first();
        QCOMPARE(report.subject(), QString("KESTRAVON.Daylireport"));
        QCOMPARE(report.parsed.value("from_name").toString(), QString("Склад «Северный»"));
        QCOMPARE(report.parsed.value("text_charset").toString(), QString("windows-1251"));
        QCOMPARE(report.parsed.value("x_priority").toString(), QString("1"));
        // The first line carries the day of sending, the third the start of the session's period;
        // the receiving side reads only the latter.
        QCOMPARE(report.lines().mid(0, 4),
                 QStringList({"Суточный отчет кладовщика от 5 марта 2001 года",
                              "Пожалуйста, смотрите вложенные файлы",
                              "Отчетный период (" +
                                  sender_->session().periodStart.toString("dd.MM.yyyy") + ")",
                              ""}));
        QCOMPARE(report.attachmentNames(), QStringList{"daylireport.zip"});
        const QString zip = work_.filePath("daylireport.zip");
        QVERIFY(MailboxFiles::saveAttachment(report, "daylireport.zip", zip));
        QCOMPARE(MailboxFiles::zipEntries(zip), sixFiles);
        QVERIFY(!MailboxFiles::zipEntry(zip, "ostatky.dbf", ExchangeStation::exchangePassword)
                     .isEmpty());
        // The right password yielded data just before, so an empty result here shows that the
        // entry is really encrypted.
        QVERIFY(MailboxFiles::zipEntry(zip, "ostatky.dbf", "WRONG-VALUE").isEmpty());
        // Neither the exported tables nor the archive may stay behind once the report is sent.
        QCOMPARE(sender_->folderFiles("UpdDB"), QStringList());
    }

    void periodWithoutReceiptsSendsAnEmptyFile() {
        // Without receipts the archive still has all six names, but prihod.dbf is 0 bytes long,
        // without even a table header. The other tables are exported as usual.
        sender_->execute("DELETE FROM PRIHOD");
        exchange::AutoSendMail(sender_->station()).run();
        const auto delivered = MailboxFiles::delivered();
        QCOMPARE(delivered.size(), 1);
        const QString zip = work_.filePath("empty-prihod.zip");
        QVERIFY(MailboxFiles::saveAttachment(delivered.first(), "daylireport.zip", zip));
        QCOMPARE(MailboxFiles::zipEntries(zip), sixFiles);
        QCOMPARE(MailboxFiles::zipEntrySize(zip, "prihod.dbf"), 0);
        QVERIFY(MailboxFiles::zipEntrySize(zip, "rashod.dbf") > 0);
    }

    // Nothing is sent and the date stays, so the next start-up tries again.
    void failuresKeepTheLastSendDate_data() {
        QTest::addColumn<bool>("exportBreaks");
        QTest::addColumn<QString>("text");
        QTest::newRow("no SMTP server") << false << sendFailed;
        QTest::newRow("export fails")
            << true << "Ошибка при заполнении баз данных для отправки отчета по почте";
    }
    void failuresKeepTheLastSendDate() {
        QFETCH(bool, exportBreaks);
        QFETCH(QString, text);
        // Differs from both today and an unset date, so any change to the stored value would be
        // noticed.
        const QDate yesterday = QDate::currentDate().addDays(-1);
        sender_->settings().deLastSend = yesterday;
        // Either the export breaks, because a stored procedure it needs is gone, or the export
        // works and the SMTP connection fails.
        if (exportBreaks)
            sender_->database().execute({"DROP PROCEDURE GET_MAIL_KART_EDM"});
        else
            sender_->settings().edPortSrv = QString::number(MailServers::closedPort());
        exchange::AutoSendMail(sender_->station()).run();
        QCOMPARE(sender_->messages().texts(), QStringList{text});
        QCOMPARE(sender_->settings().deLastSend, yesterday);
        QCOMPARE(MailboxFiles::delivered().size(), 0);
        // The files already exported are removed after a failure too; the next attempt exports
        // anew.
        QCOMPARE(sender_->folderFiles("UpdDB"), QStringList());
    }

    void sendNowAsksWhenAReportWentToday_data() {
        QTest::addColumn<int>("lastSendDaysAgo");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("sent");
        QTest::newRow("sent today, No") << 0 << false << true << 0;
        QTest::newRow("sent today, Yes") << 0 << true << true << 1;
        // The prepared answer is No, yet one report goes out: with no report sent today the
        // question must not come up at all.
        QTest::newRow("sent yesterday") << 1 << false << false << 1;
    }
    void sendNowAsksWhenAReportWentToday() {
        QFETCH(int, lastSendDaysAgo);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(int, sent);
        sender_->settings().deLastSend = QDate::currentDate().addDays(-lastSendDaysAgo);
        // Queued before sendNow, which may ask while it runs.
        sender_->messages().answer({answer});
        exchange::AutoSendMail(sender_->station()).sendNow();
        QCOMPARE(sender_->messages().texts(),
                 asked ? QStringList{"Суточный отчет сегодня уже был отправлен. Отправить снова ?"}
                       : QStringList());
        QCOMPARE(MailboxFiles::delivered().size(), sent);
    }

    void startUpSendsOnceADay_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("lastSendDaysAgo");
        QTest::addColumn<int>("sent");
        QTest::newRow("switched off") << false << 1 << 0;
        // -1 stands for a station that never sent; the test turns it into a null date.
        QTest::newRow("never sent") << true << -1 << 1;
        QTest::newRow("sent yesterday") << true << 1 << 1;
        QTest::newRow("sent today") << true << 0 << 0;
    }
    void startUpSendsOnceADay() {
        QFETCH(bool, enabled);
        QFETCH(int, lastSendDaysAgo);
        QFETCH(int, sent);
        sender_->settings().cbEnSend = enabled;
        sender_->settings().deLastSend =
            lastSendDaysAgo < 0 ? QDate() : QDate::currentDate().addDays(-lastSendDaysAgo);
        // Starts as true to show that run() itself sets it to false when no update has come.
        bool updateArrived = true;
        // In the "sent yesterday" row this run sends one report and moves the date to today, so
        // the second run finds nothing due and the count stays 1.
        exchange::StartupMail::run(sender_->station(), updateArrived);
        QVERIFY(!updateArrived);
        QCOMPARE(MailboxFiles::delivered().size(), sent);
        // A second start on the same day sends nothing more.
        exchange::StartupMail::run(sender_->station(), updateArrived);
        QCOMPARE(MailboxFiles::delivered().size(), sent);
        // Start-up leaves all three staging folders in place, even with sending switched off.
        for (const char* folder : {"UpdDB", "UpdProc", "UpdExe"})
            QVERIFY(QDir(sender_->path(folder)).exists());
    }

private:
    // Holds the archives saved from delivered mail, apart from the station's own folders, which
    // are checked for leftovers.
    QTemporaryDir work_;
    std::unique_ptr<ExchangeStation> sender_;
};

QTEST_GUILESS_MAIN(AutoSendTest)
#include "test_auto_send.moc"
