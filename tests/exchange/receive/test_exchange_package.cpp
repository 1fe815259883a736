/*
 * Checks the fixed rules by which incoming mail is taken for an exchange package. The subject
 * selects the kind, the kind decides which attachment names count as archive or signature, and
 * staged files carry a slot number that later sets their order. A second group reads the period's
 * start date out of a report's body. Three tests are table-driven: QTest calls the _data slot
 * first, then the slot of the same name once for each row. No station, database or mail server is
 * needed.
 */
#include "exchange/receive/ExchangePackage.h"
#include "exchange/receive/ImportStartDate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using torvek::exchange::ExchangePackage;
using torvek::exchange::ImportStartDate;
using Kind = ExchangePackage::Kind;

// QTest columns and QFETCH pass their values through Qt's meta-type system. An empty optional
// stands for a subject that names no package.
Q_DECLARE_METATYPE(std::optional<Kind>)

class ExchangePackageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Subjects are matched character for character, so the rejected rows stay close to accepted
    // spellings: another case, an added blank, a prefix.
    void subjectsCompareExactly_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<std::optional<Kind>>("kind");
        QTest::newRow("daily report")
            << "KESTRAVON.Daylireport" << std::optional(Kind::DailyReport);
        QTest::newRow("script") << "KESTRAVON.Script" << std::optional(Kind::Script);
        QTest::newRow("patch") << "KESTRAVON.Patch" << std::optional(Kind::Patch);
        QTest::newRow("lower case") << "kestravon.daylireport" << std::optional<Kind>();
        // Only the R differs from the accepted spelling; a comparison that ignored case would
        // return DailyReport here.
        QTest::newRow("one letter's case") << "KESTRAVON.DayliReport" << std::optional<Kind>();
        // fromSubject must not trim, or this row would yield Script.
        QTest::newRow("trailing blank") << "KESTRAVON.Script " << std::optional<Kind>();
        QTest::newRow("reply prefix") << "Re: KESTRAVON.Patch" << std::optional<Kind>();
        QTest::newRow("unrelated") << "Привет" << std::optional<Kind>();
        QTest::newRow("empty") << "" << std::optional<Kind>();
    }
    void subjectsCompareExactly() {
        QFETCH(QString, subject);
        QFETCH(std::optional<Kind>, kind);
        QCOMPARE(ExchangePackage::fromSubject(subject), kind);
    }

    void attachmentNamesIgnoreLetterCase_data() {
        // The kind travels as a plain int and is cast back to Kind in the test body.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<bool>("signature");
        QTest::newRow("report") << int(Kind::DailyReport) << "daylireport.zip" << true << false;
        QTest::newRow("report upper case")
            << int(Kind::DailyReport) << "DAYLIREPORT.ZIP" << true << false;
        QTest::newRow("report mixed case")
            << int(Kind::DailyReport) << "DayliReport.Zip" << true << false;
        // Daily reports have no signature file, so this name is neither archive nor signature.
        QTest::newRow("report is never signed")
            << int(Kind::DailyReport) << "daylireport.zip.sig" << false << false;
        // The whole name is compared, not its end: a folder in front disqualifies it.
        QTest::newRow("report with a folder")
            << int(Kind::DailyReport) << "x/daylireport.zip" << false << false;
        QTest::newRow("script") << int(Kind::Script) << "script.zip" << true << false;
        QTest::newRow("script signature") << int(Kind::Script) << "Script.Zip.SIG" << false << true;
        // The kind taken from the subject decides which archive name is accepted; a name valid for
        // another kind does not count.
        QTest::newRow("patch archive under the script subject")
            << int(Kind::Script) << "patch.zip" << false << false;
        QTest::newRow("patch") << int(Kind::Patch) << "PATCH.zip" << true << false;
        QTest::newRow("patch signature") << int(Kind::Patch) << "patch.zip.sig" << false << true;
        QTest::newRow("other file") << int(Kind::Patch) << "patch.exe" << false << false;
    }
    void attachmentNamesIgnoreLetterCase() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(bool, archive);
        QFETCH(bool, signature);
        QCOMPARE(ExchangePackage::isArchive(Kind(kind), name), archive);
        QCOMPARE(ExchangePackage::isSignature(Kind(kind), name), signature);
    }

    void stagedNamesCarryTheSlot() {
        // The slot is written without padding before the lower-case archive name, so Patch in slot
        // 12 gives 12patch.zip.
        QCOMPARE(ExchangePackage::stagedArchive(Kind::DailyReport, 0), "0daylireport.zip");
        QCOMPARE(ExchangePackage::stagedArchive(Kind::Patch, 12), "12patch.zip");
        QCOMPARE(ExchangePackage::stagedArchive(Kind::Script, 3), "3script.zip");
        QCOMPARE(ExchangePackage::stagedBody(1), "1msg.txt");
        // bodyFileOf keeps folder and slot and swaps the rest, which is how a staged report finds
        // its letter again; signatureOf appends .sig to the full path.
        QCOMPARE(ExchangePackage::bodyFileOf("/s/UpdDB/1daylireport.zip"), "/s/UpdDB/1msg.txt");
        QCOMPARE(ExchangePackage::signatureOf("/s/UpdProc/2script.zip"),
                 "/s/UpdProc/2script.zip.sig");
        QCOMPARE(ExchangePackage::folderName(Kind::DailyReport), "UpdDB");
        QCOMPARE(ExchangePackage::folderName(Kind::Script), "UpdProc");
        QCOMPARE(ExchangePackage::folderName(Kind::Patch), "UpdExe");
    }

    // Slot 10 came after slot 2, so it is applied after it.
    void stagedArchivesListInSlotOrder() {
        QTemporaryDir dir;
        // Seven files, three of them expected. The signature, the name in capitals, the file
        // without a slot and the archive of another kind must all be left out.
        for (const char* name : {"10script.zip", "2script.zip", "0script.zip", "2script.zip.sig",
                                 "1SCRIPT.ZIP", "script.sql", "3daylireport.zip"})
            QVERIFY(QFile(dir.filePath(name)).open(QIODevice::WriteOnly));
        // Slots sort as numbers. Sorted as text, 10script.zip would come before 2script.zip.
        QCOMPARE(ExchangePackage::staged(Kind::Script, dir.path()),
                 QStringList({dir.filePath("0script.zip"), dir.filePath("2script.zip"),
                              dir.filePath("10script.zip")}));
        QCOMPARE(ExchangePackage::staged(Kind::Patch, dir.path()), QStringList());
        // A folder that does not exist gives the same empty list as one without matches.
        QCOMPARE(ExchangePackage::staged(Kind::Patch, dir.filePath("missing")), QStringList());
    }

    void importStartDate_data() {
        QTest::addColumn<QString>("line");
        // A null QDate means that no date may be read from the line.
        QTest::addColumn<QDate>("date");
        QTest::newRow("as sent") << "Отчетный период (01.03.2001)" << QDate(2001, 3, 1);
        // Blanks and a carriage return around the text do not disturb the reading.
        QTest::newRow("surrounding blanks")
            << "  Отчетный период (01.03.2001)  \r" << QDate(2001, 3, 1);
        QTest::newRow("no words") << "(15.12.2026)" << QDate(2026, 12, 15);
        QTest::newRow("no bracket") << "Отчетный период 01.03.2001" << QDate();
        QTest::newRow("no closing bracket") << "Отчетный период (01.03.2001" << QDate();
        QTest::newRow("not a date") << "Отчетный период (вчера)" << QDate();
        // The form fits dd.MM.yyyy but the calendar has no such day, so the line counts as having
        // no date.
        QTest::newRow("no such day") << "Отчетный период (31.02.2001)" << QDate();
        QTest::newRow("other format") << "Отчетный период (2001-03-01)" << QDate();
        QTest::newRow("empty brackets") << "Отчетный период ()" << QDate();
        QTest::newRow("empty line") << "" << QDate();
    }
    void importStartDate() {
        QFETCH(QString, line);
        QFETCH(QDate, date);
        const std::optional<QDate> read = ImportStartDate::fromLine(line);
        // The second comparison is needed because an optional holding an invalid date would pass
        // the first: value_or would hand out that same invalid date.
        QCOMPARE(read.value_or(QDate()), date);
        QCOMPARE(read.has_value(), date.isValid());
    }

    void bodyWithoutAThirdLineHasNoDate() {
        // The date is looked for in the third line, so two lines or none give nothing, and a line
        // after the third does no harm.
        QVERIFY(!ImportStartDate::fromBody({"Суточный отчет", "Пожалуйста"}));
        QVERIFY(!ImportStartDate::fromBody({}));
        QCOMPARE(ImportStartDate::fromBody({"a", "b", "Отчетный период (01.03.2001)", ""}),
                 std::optional(QDate(2001, 3, 1)));
    }
};

QTEST_GUILESS_MAIN(ExchangePackageTest)
#include "test_exchange_package.moc"
