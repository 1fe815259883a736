/*
 * Drives automatic mail receiving end to end against a POP3 test server and a database. Once for
 * the class, a sending station produces a real daily report; every test row then gets an emptied
 * mailbox and a new receiving station. A test delivers its messages, runs one receive, and
 * compares what that left behind: notices to the user, files in the staging folders, table counts,
 * mail still on the server and replies. The cases cover loading, refusal of archives, rollback,
 * signatures, the order of package kinds and failed connections.
 */
#include "endtoend/ExchangeStation.h"
#include "endtoend/MailboxFiles.h"

#include "MailServers.h"

#include "exchange/package/DailyReportExport.h"
#include "exchange/receive/AutoReceiveMail.h"
#include "exchange/receive/ExchangePackage.h"
#include "platform/mail/Pop3Mailbox.h"
#include "platform/secret/PackageSignature.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QStringConverter>
#include <QTemporaryDir>
#include <QTest>

using namespace torvek;
using test::ExchangeStation;
using test::MailboxFiles;
using test::MailServers;

namespace {

const QString reportSubject = QStringLiteral("KESTRAVON.Daylireport");
// This notice does not prove that rows were loaded: it also follows a refused archive or a failed
// insert, so tests compare the table counts as well.
const QString imported = QStringLiteral("Импорт данных завершен.");
// Comes after the notice that explains why an archive was refused.
const QString ignored = QStringLiteral("Ошибка. Обновление будет проигнорировано.");

// Every test letter comes from the administrator's address, the same one that
// failingInsertRollsTheLoadBack expects as recipient of the reply.
mail::MailMessage message(const QString& subject, const QStringList& lines,
                          const QList<mail::MailAttachment>& attachments = {}) {
    mail::MailMessage m;
    m.senderName = QStringLiteral("Администратор");
    m.senderAddress = ExchangeStation::adminAddress();
    m.to = ExchangeStation::mailboxAddress();
    m.subject = subject;
    m.lines = lines;
    m.attachments = attachments;
    return m;
}

// The import takes the period from the third line. A start of 1 March 2001 gives "Отчетный период
// (01.03.2001)"; moving that line up or down would make the report unloadable.
QStringList reportBody(const QDate& start) {
    return {QStringLiteral("Суточный отчет кладовщика от 5 марта 2001 года"),
            QStringLiteral("Пожалуйста, смотрите вложенные файлы"),
            QStringLiteral("Отчетный период (") + start.toString(QStringLiteral("dd.MM.yyyy")) +
                u')',
            QString()};
}

// Truncates, because data rows write the same file names in the shared work folder again and a
// longer earlier text must not leave a tail.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// What the server holds, read over POP3 by subject.
QStringList serverSubjects() {
    // Connects on its own, apart from the receiver's settings. A failed connection returns a
    // marker instead of an empty list, which a test expecting an empty server would otherwise
    // accept.
    mail::Pop3Mailbox box;
    if (!box.open(MailServers::pop3()))
        return {QStringLiteral("<no connection>")};
    QStringList subjects;
    const int count = box.count();
    // POP3 numbers messages from 1. A message that cannot be fetched adds an empty subject, so the
    // list keeps one entry per message.
    for (int number = 1; number <= count; ++number)
        subjects << box.fetch(number).value_or(mail::MailMessage{}).subject;
    box.close();
    return subjects;
}

// RDB$DATABASE is Firebird's one-row system table, so the three counts arrive as a single row.
// rows() joins columns with a bar: "1|0|0" means one row in OSTATKY and none in PRIHOD and RASHOD.
const char* stockCounts = "SELECT (SELECT COUNT(*) FROM OSTATKY), (SELECT COUNT(*) FROM PRIHOD), "
                          "(SELECT COUNT(*) FROM RASHOD) FROM RDB$DATABASE";

} // namespace

// QTest calls init() and cleanup() around every data row, so rows cannot see each other's mail or
// database changes. Only work_ and what initTestCase prepares last for the whole class.
class ReceiveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Exports and packs the sender's current period once. Later tests attach the resulting archive
    // as it is, so the receiving side is tried on what the sending side really produces.
    void initTestCase() {
        QVERIFY(work_.isValid());
        sender_ = std::make_unique<ExchangeStation>(true, QStringLiteral("Склад А"));
        sender_->activate();
        exchange::DailyReportExport package(sender_->dm().Trans, sender_->path("UpdDB"),
                                            ExchangeStation::exchangePassword);
        QDir().mkpath(sender_->path("UpdDB"));
        const data::Session& session = data::Session::current();
        QVERIFY(package.ExportAllBD(session.periodStart, session.periodEnd()));
        QVERIFY(package.PrepareToZip());
        report_ = work_.filePath("daylireport.zip");
        // Copied out of UpdDB before DeleteDBFiles runs, so later tests depend on the copy alone.
        QVERIFY(QFile::copy(package.archivePath(), report_));
        package.DeleteDBFiles();
        senderStock_ = sender_->rows(stockCounts).value(0);
        // An empty sender would make a successful load look the same as no load, since refused
        // reports are checked against "0|0|0".
        QVERIFY(senderStock_ != "0|0|0");
    }

    void init() {
        // Emptied before each row because leftover messages would shift the slot numbers and show
        // up among the replies.
        MailServers::clearMailbox();
        receiver_ = std::make_unique<ExchangeStation>(false, QStringLiteral("Склад Б"));
    }
    void cleanup() { receiver_.reset(); }

    // Slot numbers follow the server's order: an unrelated first message
    // makes the report slot 1. Unpacked with a wrong password, the report
    // stays staged with its body and loads at the next receive.
    void unrelatedFirstMessageAndAWrongPassword() {
        ExchangeStation::deliver(message("Привет", {"Просто письмо"}));
        ExchangeStation::deliver(
            message(reportSubject, reportBody(period()), {ExchangeStation::file(report_)}));
        // Spoils only the unpacking: the message is still fetched and staged.
        receiver_->settings().exchangePassword = QStringLiteral("WRONG-VALUE");
        receive();
        // The body must stay beside the archive, because the next receive takes the period from
        // it.
        QCOMPARE(receiver_->folderFiles("UpdDB"), QStringList({"1daylireport.zip", "1msg.txt"}));
        // The report has left the server although it could not be unpacked; from here on the
        // staged copy is the only one.
        QCOMPARE(serverSubjects(), QStringList{"Привет"});
        const QStringList texts = receiver_->messages().texts();
        // Three notices: the unpacking error with the archive's path, the one saying it is
        // ignored, and the closing import notice.
        QCOMPARE(texts.size(), 3);
        QVERIFY2(texts.at(0).startsWith("Ошибка при развертывании архива. ") &&
                     texts.at(0).contains("UpdDB/1daylireport.zip. "),
                 qPrintable(texts.at(0)));
        QCOMPARE(texts.mid(1), QStringList({ignored, imported}));
        QCOMPARE(receiver_->rows(stockCounts).value(0), QString("0|0|0"));

        // Cleared so that the second receive's notices are compared on their own.
        receiver_->messages().clear();
        receiver_->settings().exchangePassword = ExchangeStation::exchangePassword;
        receive();
        // No report was delivered in between, so these rows can only come from the staged copy. A
        // successful load empties the folder.
        QCOMPARE(receiver_->messages().texts(), QStringList{imported});
        QCOMPARE(receiver_->rows(stockCounts).value(0), senderStock_);
        QCOMPARE(receiver_->folderFiles("UpdDB"), QStringList());
        QCOMPARE(serverSubjects(), QStringList{"Привет"});
        // The mailbox holds nothing but the unrelated letter: a successful import sends no reply.
        QCOMPARE(MailboxFiles::subjects(), QStringList{"Привет"});
    }

    void subjectAndAttachmentLetterCase_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("attachment");
        // Drives every expectation. An unrecognised subject leaves its message on the server,
        // shows no notice and loads no rows.
        QTest::addColumn<bool>("loaded");
        QTest::newRow("as sent") << reportSubject << "daylireport.zip" << true;
        QTest::newRow("attachment in capitals") << reportSubject << "DAYLIREPORT.ZIP" << true;
        QTest::newRow("attachment in mixed case") << reportSubject << "DayliReport.Zip" << true;
        // The subject must match exactly, while the attachment name may come in any letter case.
        QTest::newRow("subject in small letters") << "kestravon.daylireport"
                                                  << "daylireport.zip" << false;
        QTest::newRow("subject with one capital changed") << "KESTRAVON.DayliReport"
                                                          << "daylireport.zip" << false;
    }
    void subjectAndAttachmentLetterCase() {
        QFETCH(QString, subject);
        QFETCH(QString, attachment);
        QFETCH(bool, loaded);
        ExchangeStation::deliver(
            message(subject, reportBody(period()), {ExchangeStation::file(report_, attachment)}));
        receive();
        QCOMPARE(receiver_->rows(stockCounts).value(0), loaded ? senderStock_ : "0|0|0");
        QCOMPARE(receiver_->messages().texts(), loaded ? QStringList{imported} : QStringList());
        QCOMPARE(serverSubjects(), loaded ? QStringList() : QStringList{subject});
        // Empty in both cases: a loaded report is cleaned up, and an unrecognised message leaves
        // no files behind.
        QCOMPARE(receiver_->folderFiles("UpdDB"), QStringList());
    }

    void twoReportsOneNotice() {
        // Both reports cover the same period. The counts must equal the sender's and not twice
        // that, so a second load replaces the rows of the first, and both share one closing
        // notice.
        for (int i = 0; i < 2; ++i)
            ExchangeStation::deliver(
                message(reportSubject, reportBody(period()), {ExchangeStation::file(report_)}));
        receive();
        QCOMPARE(receiver_->messages().texts(), QStringList{imported});
        QCOMPARE(receiver_->rows(stockCounts).value(0), senderStock_);
        QCOMPARE(serverSubjects(), QStringList());
    }

    // A report whose body names no period loads nothing: it goes with a
    // message and the failure reply.
    void bodyWithoutAPeriod_data() {
        // Each body fails differently: no third line, a date without brackets, a day missing from
        // the calendar, and words in place of a date.
        QTest::addColumn<QStringList>("body");
        QTest::newRow("two lines") << QStringList{"Суточный отчет", "Пожалуйста"};
        QTest::newRow("no bracket") << QStringList{"a", "b", "Отчетный период 01.03.2001", ""};
        QTest::newRow("no such day") << QStringList{"a", "b", "Отчетный период (31.02.2001)"};
        QTest::newRow("words") << QStringList{"a", "b", "Отчетный период (март)"};
    }
    void bodyWithoutAPeriod() {
        QFETCH(QStringList, body);
        ExchangeStation::deliver(message(reportSubject, body, {ExchangeStation::file(report_)}));
        receive();
        const QStringList texts = receiver_->messages().texts();
        QCOMPARE(texts.size(), 1);
        // The notice names the staged file; as the only message on the server, the report has slot
        // 0.
        QVERIFY2(texts.at(0).startsWith("Суточный отчет 0daylireport.zip не загружен: в третьей "
                                        "строке его письма нет даты отчетного периода"),
                 qPrintable(texts.at(0)));
        QCOMPARE(receiver_->rows(stockCounts).value(0), QString("0|0|0"));
        // Unlike a report that could not be unpacked, this one is removed, since its body would be
        // no better at the next receive.
        QCOMPARE(receiver_->folderFiles("UpdDB"), QStringList());
        const auto replies = MailboxFiles::withSubject("Result daylireport import");
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().lines().value(0), QString("Ошибка при импорте данных."));
    }

    // A staged report whose body file went missing is dropped, not loaded.
    void missingBodyFile() {
        // The file is placed by hand with no 4msg.txt beside it and no mail is delivered, so the
        // receive has to find it in the staging folder alone. The folder is created first because
        // no receive has run on this station yet.
        QDir().mkpath(receiver_->path("UpdDB"));
        QVERIFY(QFile::copy(report_, receiver_->path("UpdDB/4daylireport.zip")));
        receive();
        QCOMPARE(receiver_->messages().texts(),
                 QStringList{"Суточный отчет 4daylireport.zip не загружен: нет текста его письма "
                             "(4msg.txt)."});
        QCOMPARE(receiver_->rows(stockCounts).value(0), QString("0|0|0"));
        QCOMPARE(receiver_->folderFiles("UpdDB"), QStringList());
        QCOMPARE(MailboxFiles::withSubject("Result daylireport import").size(), 1);
    }

    // An insert that fails undoes the whole load, the deletions included.
    void failingInsertRollsTheLoadBack() {
        // Stock that is already there for the same period; it must survive when the load is
        // undone.
        receiver_->execute("INSERT INTO OSTATKY (IDNUM, SKLAD, KOD_MAT, KOL_VO, OT_PERIOD, "
                           "KOD_PART) VALUES (900001, ?, ?, 5, ?, 0)",
                           {"СКЛ1", "10010001", QDateTime(period(), QTime(0, 0))});
        // Accepts only negative quantities, so a row with quantity 5 is refused and the load
        // breaks at RASHOD.
        receiver_->execute("ALTER TABLE RASHOD ADD CONSTRAINT TEST_NO_ISSUES CHECK (KOL_VO < 0)");
        // Taken before the receive and compared afterwards, which catches a changed row that a
        // mere count would miss.
        const QStringList before = receiver_->rows("SELECT IDNUM, SKLAD, KOL_VO FROM OSTATKY");
        ExchangeStation::deliver(
            message(reportSubject, reportBody(period()), {ExchangeStation::file(report_)}));
        receive();
        // The closing notice follows the error too; the reply to the administrator carries only
        // the failure.
        QCOMPARE(receiver_->messages().texts(),
                 QStringList({"Ошибка при импорте данных.", imported}));
        QCOMPARE(receiver_->rows("SELECT IDNUM, SKLAD, KOL_VO FROM OSTATKY"), before);
        // One row in OSTATKY is the row inserted above. Anything else would mean that part of the
        // load was kept.
        QCOMPARE(receiver_->rows(stockCounts).value(0), QString("1|0|0"));
        // The import table must be empty as well, so nothing stays behind outside the stock
        // tables.
        QCOMPARE(receiver_->count("KART_MAT_IMP"), 0);
        QCOMPARE(receiver_->folderFiles("UpdDB"), QStringList());
        const auto replies = MailboxFiles::withSubject("Result daylireport import");
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().lines().value(0), QString("Ошибка при импорте данных."));
        QCOMPARE(replies.first().parsed.value("to").toArray().first().toString(),
                 ExchangeStation::adminAddress());
    }

    void signedScriptReturnsItsRows() {
        // ORDER BY fixes the row order, so the returned file can be compared line by line with the
        // same query run directly.
        deliverScript("SELECT KOD, NAIM FROM KART_EDM ORDER BY KOD", Signature::Genuine);
        receive();
        QCOMPARE(receiver_->messages().texts(), QStringList{"Скрипт-файл успешно выполнен."});
        const auto replies = MailboxFiles::withSubject("Result script execute log & dataset");
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().lines().value(0), QString("Скрипт-файл успешно выполнен."));
        QCOMPARE(replies.first().attachmentNames(), QStringList{"dataset.zip"});
        const QString zip = work_.filePath("dataset.zip");
        QVERIFY(MailboxFiles::saveAttachment(replies.first(), "dataset.zip", zip));
        QCOMPARE(MailboxFiles::zipEntries(zip), QStringList{"dataset.txt"});
        // The returned data set is read with the same exchange password that protects the
        // packages.
        const QByteArray text =
            MailboxFiles::zipEntry(zip, "dataset.txt", ExchangeStation::exchangePassword);
        QStringList expected;
        // rows() separates columns with a bar, the data set with a tab; a row "1|x" is therefore
        // expected as "1", tab, "x".
        for (const QString& row : receiver_->rows("SELECT KOD, NAIM FROM KART_EDM ORDER BY KOD"))
            expected << QString(row).replace(u'|', u'\t');
        // Without rows the comparison below would hold for an empty file and prove nothing.
        QVERIFY(!expected.isEmpty());
        // The last line ends with CR LF too. SkipEmptyParts then drops the empty piece after it.
        QVERIFY(text.endsWith("\r\n"));
        const QString decoded = QStringDecoder("windows-1251")(text);
        QCOMPARE(decoded.split("\r\n", Qt::SkipEmptyParts), expected);
        // Two columns give exactly one tab, so there is none at the end of a line.
        for (const QString& line : decoded.split("\r\n", Qt::SkipEmptyParts))
            QCOMPARE(line.count(u'\t'), 1);
        QCOMPARE(receiver_->folderFiles("UpdProc"), QStringList());
        // The working files in the station's own folder must be gone once the reply is sent.
        QVERIFY(!QFile::exists(receiver_->path("dataset.txt")));
        QVERIFY(!QFile::exists(receiver_->path("dataset.zip")));
    }

    void scriptThatChangesDataIsCommitted() {
        // MIN(KOD) limits the change to one row, hence the count of "1" below.
        deliverScript("UPDATE KART_EDM SET NAIM = 'скрипт' WHERE KOD = (SELECT MIN(KOD) FROM "
                      "KART_EDM)",
                      Signature::Genuine);
        receive();
        QCOMPARE(receiver_->messages().texts(), QStringList{"Скрипт-файл успешно выполнен."});
        // Throws away whatever the station's transaction has not committed. The changed row is
        // still found afterwards only if the receive committed it.
        receiver_->dm().Trans.rollback();
        QCOMPARE(receiver_->rows("SELECT COUNT(*) FROM KART_EDM WHERE NAIM = 'скрипт'"),
                 QStringList{"1"});
        const auto replies = MailboxFiles::withSubject("Result script execute log & dataset");
        QCOMPARE(replies.size(), 1);
        // A statement without a result set gets a reply with no attachment.
        QCOMPARE(replies.first().attachmentNames(), QStringList());
    }

    void failingScriptRepliesTheServersMessage() {
        deliverScript("SELECT * FROM NO_SUCH_TABLE", Signature::Genuine);
        receive();
        const QStringList texts = receiver_->messages().texts();
        QCOMPARE(texts.size(), 1);
        // The notice puts the server's message behind this prefix; the reply has the prefix as its
        // first line and the message in the lines after it.
        QVERIFY(texts.first().startsWith("Ошибка при выполнении скрипт-файла : "));
        QVERIFY2(texts.first().contains("NO_SUCH_TABLE"), qPrintable(texts.first()));
        const auto replies = MailboxFiles::withSubject("Result script execute log & dataset");
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().lines().value(0),
                 QString("Ошибка при выполнении скрипт-файла : "));
        // Joined because the server's message may run over several lines.
        QVERIFY(replies.first().lines().mid(1).join(u' ').contains("NO_SUCH_TABLE"));
        // A script that ran and failed is removed, whereas one refused for its signature stays.
        QCOMPARE(receiver_->folderFiles("UpdProc"), QStringList());
    }

    // A script without the administrator's genuine signature never runs and
    // stays staged; nobody gets a reply.
    void unsignedOrForgedScriptsNeverRun_data() {
        // The private enum travels as int and is cast back in the test body.
        QTest::addColumn<int>("signature");
        QTest::newRow("unsigned") << int(Signature::None);
        QTest::newRow("signed by another key") << int(Signature::OtherKey);
        QTest::newRow("signature of another archive") << int(Signature::OtherArchive);
    }
    void unsignedOrForgedScriptsNeverRun() {
        QFETCH(int, signature);
        deliverScript("UPDATE KART_EDM SET NAIM = 'взлом'", Signature(signature));
        receive();
        const QStringList texts = receiver_->messages().texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts.first().startsWith("Пакет 0script.zip не подписан"), qPrintable(texts[0]));
        QCOMPARE(texts.last(), ignored);
        // The UPDATE has no WHERE, so if it had run, every row of the table would be counted here.
        QCOMPARE(receiver_->rows("SELECT COUNT(*) FROM KART_EDM WHERE NAIM = 'взлом'"),
                 QStringList{"0"});
        // The archive remains but script.sql does not appear, so the signature is checked before
        // anything is unpacked into the folder.
        QVERIFY(receiver_->folderFiles("UpdProc").contains("0script.zip"));
        QVERIFY(!receiver_->folderFiles("UpdProc").contains("script.sql"));
        // Empty means two things: the message was taken from the server, and no reply was mailed.
        QCOMPARE(MailboxFiles::subjects(), QStringList());
    }

    // Entry names that would leave the folder refuse the whole archive.
    void zipSlipNamesAreRefused_data() {
        // UpdProc is the folder being unpacked into. The rows try to reach its parent, a fixed
        // place outside the station, and a folder below it.
        QTest::addColumn<QString>("entry");
        QTest::newRow("parent folder") << "../script.sql";
        QTest::newRow("absolute path") << "/tmp/torvek-zip-slip.sql";
        QTest::newRow("sub folder") << "sub/script.sql";
    }
    void zipSlipNamesAreRefused() {
        QFETCH(QString, entry);
        const QString archive = work_.filePath("slip.zip");
        // The first entry is an ordinary script. It must not come out either, which shows that one
        // bad name refuses the archive as a whole.
        MailboxFiles::rawZip(archive, {{"script.sql", "SELECT 1 FROM RDB$DATABASE"},
                                       {entry, "UPDATE KART_EDM SET NAIM = 'взлом'"}});
        // Signed with the administrator's key, so the refusal can only come from the entry name.
        // The signature file is picked up below next to the archive, with .sig added.
        secret::PackageSignature::signFile(archive, ExchangeStation::adminKeys().secretKeyFile);
        ExchangeStation::deliver(
            message("KESTRAVON.Script", {},
                    {ExchangeStation::file(archive, "script.zip"),
                     ExchangeStation::file(archive + ".sig", "script.zip.sig")}));
        receive();
        const QStringList texts = receiver_->messages().texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts.first().startsWith("Ошибка при развертывании архива. ") &&
                     texts.first().contains("UpdProc/0script.zip. "),
                 qPrintable(texts.first()));
        QCOMPARE(texts.last(), ignored);
        // Where "../script.sql" would land, seen from UpdProc.
        QVERIFY(!QFile::exists(receiver_->path("script.sql")));
        QVERIFY(!QFile::exists("/tmp/torvek-zip-slip.sql"));
        QVERIFY(!QFile::exists(receiver_->path("UpdProc/sub")));
        QVERIFY(!receiver_->folderFiles("UpdProc").contains("script.sql"));
    }

    // An entry over the size bound refuses the archive, signed or not; a
    // daily report that is refused so stays for a later receive.
    void oversizedEntriesAreRefused() {
        // The query has 26 characters, so with 4000 blanks the entry unpacks to 4026 bytes, over
        // the bound of 1000 set below. The signature is genuine and does not exempt it.
        deliverScript("SELECT 1 FROM RDB$DATABASE" + QString(4000, u' '), Signature::Genuine);
        ExchangeStation::deliver(
            message(reportSubject, reportBody(period()), {ExchangeStation::file(report_)}));
        exchange::MailStation& station = receiver_->station();
        // Has to be set before run(), as the bound applies while the archives are unpacked.
        station.maxEntrySize = 1000;
        exchange::AutoReceiveMail(station).run();
        const QStringList texts = receiver_->messages().texts();
        // Two notices for the script, error and ignored, and three for the report, whose part ends
        // with the closing import notice as well.
        QCOMPARE(texts.size(), 5);
        QVERIFY2(texts.at(0).startsWith("Ошибка при развертывании архива. "), qPrintable(texts[0]));
        QCOMPARE(texts.at(1), ignored);
        QVERIFY2(texts.at(2).startsWith("Ошибка при развертывании архива. "), qPrintable(texts[2]));
        QCOMPARE(texts.mid(3), QStringList({ignored, imported}));
        // The script was delivered first and has slot 0, the report slot 1. Each keeps its
        // companion file, signature or body.
        QCOMPARE(receiver_->folderFiles("UpdProc"),
                 QStringList({"0script.zip", "0script.zip.sig"}));
        QCOMPARE(receiver_->folderFiles("UpdDB"), QStringList({"1daylireport.zip", "1msg.txt"}));
        QCOMPARE(receiver_->rows(stockCounts).value(0), QString("0|0|0"));
    }

    void signedUpdateRaisesTheFlag_data() {
        QTest::addColumn<int>("signature");
        // True if the update is accepted; the flag, the unpacked file and the last notice all
        // follow it.
        QTest::addColumn<bool>("arrives");
        QTest::newRow("signed") << int(Signature::Genuine) << true;
        QTest::newRow("unsigned") << int(Signature::None) << false;
        QTest::newRow("forged") << int(Signature::OtherKey) << false;
    }
    void signedUpdateRaisesTheFlag() {
        QFETCH(int, signature);
        QFETCH(bool, arrives);
        const QString rtp = work_.filePath("patch.rtp");
        writeFile(rtp, "version 2\r\n");
        const QString archive = work_.filePath("patch.zip");
        MailboxFiles::zip(archive, {rtp}, ExchangeStation::exchangePassword);
        deliverSigned("KESTRAVON.Patch", archive, "patch.zip", Signature(signature));
        // The station is kept because updateArrived is read from it after the run.
        exchange::MailStation& station = receive();
        QCOMPARE(station.updateArrived, arrives);
        QCOMPARE(QFile::exists(receiver_->path("UpdExe/patch.rtp")), arrives);
        // Gone in every row, refused or not. This differs from scripts, whose refused archives
        // stay staged.
        QCOMPARE(receiver_->folderFiles("UpdExe").contains("0patch.zip"), false);
        QCOMPARE(receiver_->messages().texts().last(),
                 arrives ? QString("Поступило обновление иcполняемого файла АРМа. Сейчас будет "
                                   "запущен процесс обновления")
                         : ignored);
    }

    // Scripts run first, updates are unpacked last.
    void scriptBeforeUpdate() {
        const QString rtp = work_.filePath("patch.rtp");
        writeFile(rtp, "version 3\r\n");
        const QString patch = work_.filePath("patch.zip");
        MailboxFiles::zip(patch, {rtp}, ExchangeStation::exchangePassword);
        // The patch is delivered first and so gets the lower slot. The script's notice must still
        // come first, which shows that the kind goes before the slot.
        deliverSigned("KESTRAVON.Patch", patch, "patch.zip", Signature::Genuine);
        // Sets each name to itself, so the script succeeds without changing any data.
        deliverScript("UPDATE KART_EDM SET NAIM = NAIM", Signature::Genuine);
        receive();
        QCOMPARE(receiver_->messages().texts(),
                 QStringList({"Скрипт-файл успешно выполнен.",
                              "Поступило обновление иcполняемого файла АРМа. Сейчас будет "
                              "запущен процесс обновления"}));
    }

    void patchLogGoesToTheAdministrator() {
        // No mail is waiting: a patch.log in the station's folder is enough for a receive to send
        // it and then delete it.
        writeFile(receiver_->path("patch.log"), "Обновление 2.1 установлено\r\nГотово\r\n");
        receive();
        QVERIFY(!QFile::exists(receiver_->path("patch.log")));
        const auto replies = MailboxFiles::withSubject("Result patch log");
        QCOMPARE(replies.size(), 1);
        // Only the first two lines are compared; whatever may follow them is left open.
        QCOMPARE(replies.first().lines().mid(0, 2),
                 QStringList({"Обновление 2.1 установлено", "Готово"}));
    }

    void refusedConnectionsChangeNothing_data() {
        // Chooses what is spoiled: the port, so that no connection comes about, or the password,
        // so that the login is refused. Each has its own notice.
        QTest::addColumn<bool>("wrongPort");
        QTest::addColumn<QString>("text");
        QTest::newRow("no server") << true << "Ошибка при приеме входящей почты.";
        QTest::newRow("wrong password") << false << "Ошибка аутентификации.";
    }
    void refusedConnectionsChangeNothing() {
        QFETCH(bool, wrongPort);
        QFETCH(QString, text);
        // Delivered first so that there is a message which a failed receive could lose.
        ExchangeStation::deliver(
            message(reportSubject, reportBody(period()), {ExchangeStation::file(report_)}));
        if (wrongPort)
            receiver_->settings().popPort = MailServers::closedPort();
        else
            receiver_->settings().edPass = QStringLiteral("wrong");
        receive();
        QCOMPARE(receiver_->messages().texts(), QStringList{text});
        // serverSubjects() uses the test server's own access data, so it can still look after the
        // receiver's settings were spoiled.
        QCOMPARE(serverSubjects(), QStringList{reportSubject});
        QCOMPARE(receiver_->folderFiles("UpdDB"), QStringList());
    }

private:
    // None sends no signature file. Genuine signs the archive's bytes with the administrator's
    // key, OtherKey signs them with a newly generated one, and OtherArchive uses the
    // administrator's key on different bytes.
    enum class Signature { None, Genuine, OtherKey, OtherArchive };

    // For use in test bodies only: QTest calls the _data slots and initTestCase outside init() and
    // cleanup(), when receiver_ is null.
    QDate period() const { return receiver_->session().periodStart; }

    // One complete receive, run after the messages are delivered and the settings changed. The
    // returned station is obtained from receiver_, so use it only within the same test.
    exchange::MailStation& receive() {
        exchange::MailStation& station = receiver_->station();
        exchange::AutoReceiveMail(station).run();
        return station;
    }

    // Packs the SQL the way the receiver expects it: windows-1251 text in script.sql, zipped with
    // the exchange password. The signature is made afterwards over the finished archive.
    void deliverScript(const QString& sql, Signature signature) {
        const QString file = work_.filePath("script.sql");
        QStringEncoder win1251("windows-1251");
        writeFile(file, win1251(sql));
        const QString archive = work_.filePath("script.zip");
        MailboxFiles::zip(archive, {file}, ExchangeStation::exchangePassword);
        deliverSigned("KESTRAVON.Script", archive, "script.zip", signature);
    }

    void deliverSigned(const QString& subject, const QString& archive, const QString& name,
                       Signature signature) {
        QList<mail::MailAttachment> attachments{ExchangeStation::file(archive, name)};
        QByteArray bytes;
        {
            // The signature covers the archive's bytes exactly as they are attached, so the zip
            // must be complete before this point.
            QFile file(archive);
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.readAll();
        }
        QByteArray sig;
        switch (signature) {
        case Signature::None:
            break;
        case Signature::Genuine:
            sig = secret::PackageSignature::sign(bytes,
                                                 secret::PackageSignature::readSecretKeyFile(
                                                     ExchangeStation::adminKeys().secretKeyFile));
            break;
        case Signature::OtherKey:
            // The key pair is made on the spot and only its secret half is used, so the signature
            // is well formed but not the administrator's.
            sig = secret::PackageSignature::sign(bytes,
                                                 secret::PackageSignature::generate().secretKey);
            break;
        case Signature::OtherArchive:
            // One extra byte is enough: the key is right, but the signature belongs to other
            // content.
            sig = secret::PackageSignature::sign(bytes + "x",
                                                 secret::PackageSignature::readSecretKeyFile(
                                                     ExchangeStation::adminKeys().secretKeyFile));
            break;
        }
        // Still empty for None, in which case the archive travels alone. Otherwise the signature
        // is named after the attachment, such as script.zip.sig.
        if (!sig.isEmpty())
            attachments.append({name + ".sig", sig});
        ExchangeStation::deliver(message(subject, {"Пакет администратора"}, attachments));
    }

    // Declared first and so destroyed last, after the stations. Tests reuse its file names, so
    // each must write a file before reading it.
    QTemporaryDir work_;
    std::unique_ptr<ExchangeStation> sender_;
    // Exists only between init() and cleanup().
    std::unique_ptr<ExchangeStation> receiver_;
    // Path of the sender's archive in work_, attached unchanged by the report tests.
    QString report_;
    // The sender's three table counts, which a complete load must reproduce on the receiver.
    QString senderStock_;
};

QTEST_GUILESS_MAIN(ReceiveTest)
#include "test_receive.moc"
