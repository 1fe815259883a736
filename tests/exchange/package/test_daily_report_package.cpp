// The daily report from one station to another: six raw record files from
// the export procedures, packed under the exchange password, unpacked and
// loaded into a second database in one transaction.
#include "Station.h"

#include "exchange/package/DailyReportExport.h"
#include "exchange/package/DailyReportImport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace torvek;
using exchange::DailyReportExport;
using exchange::DailyReportImport;

namespace {

// Exercises the package path from end to end between test databases: fillSender writes March rows
// into one Station, sendPackage exports them to record files, packed zips the folder, and receive
// copies the archive to an inbox for UnzipUpdBD to load into a second Station. The tests compare
// both databases through shared select texts, or compare snapshots taken before and after a load
// that must fail. Order matters within a test: the folder is made before anything is put in it,
// the files are exported before they are packed, and a snapshot is taken after the receiver's own
// rows are in.
const QString password = QStringLiteral("BRUMO-KETIX");
const QDate march(2001, 3, 1);
const QDate marchEnd(2001, 3, 31);
const QDate february(2001, 2, 1);

// The order counts as well as the names: carriesFullWidthAndNullValues joins this list with line
// breaks and compares it with the archive's listing. It is also the order in which the export
// announces its tables.
const QStringList reportFiles{QStringLiteral("ostatky.dbf"),  QStringLiteral("prihod.dbf"),
                              QStringLiteral("rashod.dbf"),   QStringLiteral("kart_mat.dbf"),
                              QStringLiteral("kartpost.dbf"), QStringLiteral("kart_edm.dbf")};

// The width is in characters. In WIN1251 a Cyrillic letter takes one byte, so full(u'я', 150)
// fills 150 bytes of a column, and as я is the byte 0xFF it also shows that such bytes are not
// taken for a null or an end of text.
QString full(char16_t c, int width) {
    return QString(width, QChar(c));
}

// What travels of each table, dates cast to text so that their 1/10000 s show.
const QString ostatkyRows =
    QStringLiteral("SELECT SKLAD, KOD_MAT, BLS, CENA, KOL_VO, PLACE_STELL, PLACE_CELL, "
                   "CAST(OT_PERIOD AS VARCHAR(30)), CAST(DATE_M AS VARCHAR(30)), IDUSER, SUMMA "
                   "FROM OSTATKY WHERE OT_PERIOD BETWEEN ? AND ? ORDER BY SKLAD, KOD_MAT");
// CENA, SUMMA and KOD_PART are set by fillSender but not selected here, since they would differ
// between the stations. KOD_PART gets a check of its own in carriesFullWidthAndNullValues.
const QString prihodRows = QStringLiteral(
    "SELECT NUM_DOK, CAST(DATE_DOK AS VARCHAR(30)), NUM_DOK_POR, POLUCH, POST, KOD_MAT, KOL_VO, "
    "CAST(DATE_M AS VARCHAR(30)), CAST(OT_PERIOD AS VARCHAR(30)), IDUSER, OPER, STR_COMP, "
    "KOD_A_UCHET, COR_CH, NUM_SOPR_DOK, NUM_PLAT_DOK, KOL_VO_FIKTIV, STAV_NDS, PLACE_STELL, "
    "PLACE_CELL FROM PRIHOD WHERE OT_PERIOD BETWEEN ? AND ? ORDER BY NUM_DOK");
const QString rashodRows = QStringLiteral(
    "SELECT NUM_DOK, CAST(DATE_DOK AS VARCHAR(30)), NUM_DOK_POR, OTPR, POLUCH, KOD_MAT, KOL_VO, "
    "OPER, KOD_A_UCHET, CAST(DATE_M AS VARCHAR(30)), CAST(OT_PERIOD AS VARCHAR(30)), IDUSER, "
    "COR_CH, KOL_VO_FIKTIV, STAV_NDS, OTVET FROM RASHOD WHERE OT_PERIOD BETWEEN ? AND ? "
    "ORDER BY NUM_DOK");
// The three card queries take no period, so they are run without parameters. KOD_COUNTRY is left
// out because the receiver keeps its own value for it.
const QString kartMatRows = QStringLiteral(
    "SELECT KOD_MAT, NAIM, KOD_EDM, BLS, NORMA, CENA, MARKA, TSORT, PROFIL, TSIZE, NIMENKL_NUM, "
    "SROK_GODN, CAST(DATE_M AS VARCHAR(30)), IDUSER, NUM_PASSPORT, NORMA_Z, KG, VES "
    "FROM KART_MAT ORDER BY KOD_MAT");
const QString kartPostRows =
    QStringLiteral("SELECT SKLAD, NAIM, VID_D, CAST(DATE_M AS VARCHAR(30)), IDUSER FROM KART_POST "
                   "ORDER BY SKLAD");
const QString kartEdmRows = QStringLiteral(
    "SELECT NAIM, KOD, CAST(DATE_M AS VARCHAR(30)), IDUSER FROM KART_EDM ORDER BY KOD, NAIM");

// Put in place of %1 in an insert, this brings its own placeholder, so the bound values keep their
// left-to-right order. The date goes in as text because a QDateTime stops at milliseconds and
// would lose the last digit of a time such as 23:59:59.9999. The inner cast gives the parameter a
// text type before it is turned into a date.
const QString date = QStringLiteral("CAST(CAST(? AS VARCHAR(30)) AS DATE)");

// Everything a failed load must leave as it was.
QStringList snapshot(test::Station& station) {
    // The first three queries need a period, so they get one that is far wider than the dates used
    // in these tests. Rows of February and March then both show in a snapshot.
    const QVariantList all{QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
                           QDateTime(QDate(2100, 1, 1), QTime(0, 0))};
    return station.rows(ostatkyRows, all) + station.rows(prihodRows, all) +
           station.rows(rashodRows, all) + station.rows(kartMatRows) + station.rows(kartPostRows) +
           station.rows(kartEdmRows);
}

// Both ends are midnight, so the range closes at the very start of the last day. The test rows
// carry 1 March 00:00 as OT_PERIOD and fall on the lower bound, which BETWEEN includes.
QVariantList period(QDate start, QDate end) {
    return {QDateTime(start, QTime(0, 0)), QDateTime(end, QTime(0, 0))};
}

// Lists the bare entry names, one per line and in archive order. The names of an encrypted zip can
// be read without its password. If unzip cannot be started the result is empty, and the comparison
// in the calling test fails.
QByteArray unzipList(const QString& archive) {
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
    process.waitForFinished();
    return process.readAllStandardOutput();
}

} // namespace

// QtTest runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for its namesake. The tests share only the temporary directory; they build their own stations
// and name their own folders, so they do not depend on the order in which they run.
class TestDailyReportPackage : public QObject {
    Q_OBJECT

    QTemporaryDir work_;

    // Old content is removed first because a test with data rows runs once per row under the same
    // folder name. A file left by the first row would otherwise turn up in the second row's
    // archive or in its check for an empty inbox. Call it before placing files in the folder, not
    // after.
    QString folder(const QString& name) const {
        const QString path = work_.filePath(name);
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path;
    }

    // A sending station's March 2001: every exchanged column at full width
    // in one row, null in another, and rows of February that stay at home.
    static void fillSender(test::Station& a) {
        const QString ya = full(u'я', 150);
        // KOD_PART is 3 here and in the full receipt and issue below, and it is not among the
        // exchanged columns. A receiver that showed 3 would have taken it from the sender, while
        // the tests expect the value from the import options. The prices are close to the ends of
        // the double range, so a detour through a narrower type or a short text would change them.
        a.execute(QStringLiteral("INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, CENA, KOL_VO, "
                                 "PLACE_STELL, PLACE_CELL, OT_PERIOD, DATE_M, IDUSER, SUMMA, "
                                 "KOD_PART) VALUES (?, ?, ?, ?, ?, ?, ?, ?, %1, ?, ?, 3)")
                      .arg(date),
                  {full(u'я', 6), full(u'Я', 8), full(u'ё', 4), -1.25e300, 1e-300, ya,
                   full(u'Ж', 150), QDateTime(march, QTime(0, 0)),
                   QStringLiteral("2001-03-05 23:59:59.9999"), full(u'Ю', 50), 123456789.125});
        // The columns not named stay null, KOD_MAT among them, so a balance row with no material
        // code has to travel as well.
        a.execute(QStringLiteral("INSERT INTO OSTATKY (SKLAD, OT_PERIOD) VALUES (?, ?)"),
                  {QStringLiteral("000001"), QDateTime(march, QTime(0, 0))});
        // This row is outside the exported period. If it travelled, the receiver's February select
        // would return its 5 beside the receiver's own 8.
        a.execute(QStringLiteral("INSERT INTO OSTATKY (SKLAD, KOD_MAT, OT_PERIOD, KOL_VO) "
                                 "VALUES (?, ?, ?, ?)"),
                  {QStringLiteral("000001"), QStringLiteral("10010001"),
                   QDateTime(february, QTime(0, 0)), 5.0});

        // The single arg call fills both %1 marks, so DATE_DOK and DATE_M are each bound as text.
        // The lowest integer used is -2147483647, one above the minimum, because the record format
        // writes -2147483648 for a null. One third has no finite binary form and shows whether all
        // digits of the double arrive.
        a.execute(QStringLiteral("INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, NUM_DOK_POR, POLUCH, "
                                 "POST, KOD_MAT, KOL_VO, DATE_M, OT_PERIOD, IDUSER, OPER, "
                                 "STR_COMP, KOD_A_UCHET, COR_CH, NUM_SOPR_DOK, NUM_PLAT_DOK, "
                                 "KOL_VO_FIKTIV, STAV_NDS, PLACE_STELL, PLACE_CELL, CENA, SUMMA, "
                                 "KOD_PART) VALUES (?, %1, ?, ?, ?, ?, ?, %1, ?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?, ?, ?, ?, 1, 1, 3)")
                      .arg(date),
                  {full(u'П', 15),
                   QStringLiteral("2001-03-31 00:00:00.0001"),
                   2147483647,
                   full(u'я', 6),
                   full(u'ъ', 6),
                   full(u'я', 8),
                   -0.001,
                   QStringLiteral("2001-03-02 12:34:56.7891"),
                   QDateTime(march, QTime(0, 0)),
                   full(u'я', 50),
                   -2147483647,
                   ya,
                   0,
                   -1,
                   full(u'я', 15),
                   full(u'я', 15),
                   1.0 / 3.0,
                   100,
                   ya,
                   ya});
        a.execute(QStringLiteral("INSERT INTO PRIHOD (NUM_DOK, OT_PERIOD) VALUES (?, ?)"),
                  {QStringLiteral("2"), QDateTime(march, QTime(0, 0))});

        // The quantity 13 is relied on elsewhere: one constraint in
        // failingInsertRollsEverythingBack_data refuses exactly this value. Changing it here would
        // let that load succeed.
        a.execute(QStringLiteral("INSERT INTO RASHOD (NUM_DOK, DATE_DOK, NUM_DOK_POR, OTPR, "
                                 "POLUCH, KOD_MAT, KOL_VO, OPER, KOD_A_UCHET, DATE_M, OT_PERIOD, "
                                 "IDUSER, COR_CH, KOL_VO_FIKTIV, STAV_NDS, OTVET, KOD_PART) "
                                 "VALUES (?, %1, ?, ?, ?, ?, ?, ?, ?, %1, ?, ?, ?, ?, ?, ?, 3)")
                      .arg(date),
                  {full(u'Р', 15), QStringLiteral("2001-03-15 08:00:00.5000"), 1, full(u'я', 6),
                   full(u'Ы', 6), full(u'я', 8), 13.0, 7, 8,
                   QStringLiteral("2001-03-16 00:00:00.0000"), QDateTime(march, QTime(0, 0)),
                   full(u'я', 50), 60, 2.5, 20, full(u'я', 6)});
        a.execute(QStringLiteral("INSERT INTO RASHOD (NUM_DOK, OT_PERIOD) VALUES (?, ?)"),
                  {QStringLiteral("3"), QDateTime(march, QTime(0, 0))});

        a.execute(QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, NORMA, CENA, "
                                 "MARKA, TSORT, PROFIL, TSIZE, NIMENKL_NUM, SROK_GODN, DATE_M, "
                                 "IDUSER, NUM_PASSPORT, NORMA_Z, KG, VES, KOD_COUNTRY) VALUES "
                                 "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %1, ?, ?, ?, ?, ?, ?)")
                      .arg(date),
                  {full(u'я', 8), ya, full(u'я', 3), full(u'я', 4), 1.5, 2.5, ya, ya, ya, ya,
                   123456, 36, QStringLiteral("2001-01-01 01:01:01.0101"), full(u'я', 50),
                   full(u'я', 15), 9.75, full(u'я', 3), 0.001, QStringLiteral("RUS")});
        // The receiver in carriesFullWidthAndNullValues already has this code with a name. Since
        // NAIM is null here, the load has to overwrite a value with a null, not just fill in gaps.
        a.execute(QStringLiteral("INSERT INTO KART_MAT (KOD_MAT) VALUES (?)"),
                  {QStringLiteral("10010001")});

        // VID_D of -5 is the value that the second constraint in
        // failingInsertRollsEverythingBack_data refuses, so the two must be changed together.
        // VID_POST is set but is not part of the compared columns.
        a.execute(QStringLiteral("INSERT INTO KART_POST (SKLAD, NAIM, VID_D, DATE_M, IDUSER, "
                                 "VID_POST) VALUES (?, ?, ?, %1, ?, ?)")
                      .arg(date),
                  {full(u'я', 6), ya, -5, QStringLiteral("2000-12-31 23:59:59.9999"),
                   full(u'я', 50), QStringLiteral("001")});
        a.execute(QStringLiteral("INSERT INTO KART_POST (SKLAD) VALUES (?)"),
                  {QStringLiteral("000009")});

        // DATE_M and IDUSER are not given, so the one unit sent has full-width text and a null
        // date in the same record.
        a.execute(QStringLiteral("INSERT INTO KART_EDM (NAIM, KOD) VALUES (?, ?)"),
                  {full(u'я', 10), full(u'я', 3)});
    }

    // The sender's package in `outbox`: the six files and the archive.
    QString sendPackage(test::Station& a, const QString& outbox) {
        DailyReportExport sender(a.transaction(), outbox, password);
        // This step writes the record files; the archive itself is made by packed. A failure is
        // printed and the path is returned all the same, so the checks in the calling test decide
        // the outcome.
        if (!sender.ExportAllBD(march, marchEnd))
            qWarning() << sender.lastError();
        return sender.archivePath();
    }

    // Works with a new export object on a folder that was filled earlier, so it packs whatever
    // files lie there at that moment. That is what lets senderArchive alter or remove a file
    // between export and packing.
    static QString packed(test::Station& a, const QString& outbox) {
        DailyReportExport sender(a.transaction(), outbox, password);
        if (!sender.PrepareToZip())
            qWarning() << sender.archiveErrorText();
        return sender.archivePath();
    }

    // A filled sender's March report exported to the folder `name`; `change`
    // may alter the files before they are packed. Returns the archive.
    QString senderArchive(const QString& name,
                          const std::function<void(const QString& outbox)>& change = {}) {
        // The sending station lives only for this call, and the archive in the folder is what
        // remains of it. The order is fixed: fill, export, change, then pack, since a change made
        // after packing would not reach the receiver.
        test::Station a;
        fillSender(a);
        const QString outbox = folder(name);
        sendPackage(a, outbox);
        if (change)
            change(outbox);
        return packed(a, outbox);
    }

    // The received archive moved into the receiver's work folder.
    QString receive(const QString& archive, const QString& inbox) {
        const QString staged = QDir(inbox).filePath(QStringLiteral("0daylireport.zip"));
        // QFile::copy does not overwrite an existing file, so an older one has to go first. The
        // sender's archive stays where it is; only this copy is given to the import.
        QFile::remove(staged);
        QFile::copy(archive, staged);
        return staged;
    }

    // Fields not set here keep their defaults. A test that needs another kodPart, password or size
    // limit changes the returned copy before it makes the receiver.
    static DailyReportImport::Options importOptions(const QString& inbox) {
        DailyReportImport::Options options;
        options.folder = inbox;
        options.exchangePassword = password;
        return options;
    }

private Q_SLOTS:
    void carriesFullWidthAndNullValues() {
        test::Station a;
        fillSender(a);
        const QString outbox = folder(QStringLiteral("outbox"));
        sendPackage(a, outbox);
        const QString archive = packed(a, outbox);
        // The comparison covers names and order, and an extra entry would also make it fail.
        QCOMPARE(unzipList(archive), reportFiles.join(u'\n').toLatin1() + '\n');

        test::Station b;
        // A March row that the report replaces, a February row it leaves,
        // and a material the report changes.
        b.execute(QStringLiteral("INSERT INTO OSTATKY (SKLAD, KOD_MAT, OT_PERIOD, KOL_VO) "
                                 "VALUES (?, ?, ?, ?)"),
                  {QStringLiteral("000002"), QStringLiteral("10010002"),
                   QDateTime(march, QTime(0, 0)), 7.0});
        b.execute(QStringLiteral("INSERT INTO OSTATKY (SKLAD, KOD_MAT, OT_PERIOD, KOL_VO) "
                                 "VALUES (?, ?, ?, ?)"),
                  {QStringLiteral("000002"), QStringLiteral("10010002"),
                   QDateTime(february, QTime(0, 0)), 8.0});
        b.execute(
            QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_COUNTRY) VALUES "
                           "(?, ?, ?)"),
            {QStringLiteral("10010001"), QStringLiteral("старое имя"), QStringLiteral("BLR")});
        const QString inbox = folder(QStringLiteral("inbox"));
        DailyReportImport receiver(b.transaction(), importOptions(inbox));
        // The inbox has to be set up before this call, because folder empties the directory it
        // returns.
        const QString staged = receive(archive, inbox);
        QCOMPARE(receiver.UnzipUpdBD(staged, march, marchEnd),
                 DailyReportImport::Outcome::Imported);
        QVERIFY2(receiver.lastError().isEmpty(), qPrintable(receiver.lastError()));

        const QVariantList inMarch = period(march, marchEnd);
        // Equality, not mere presence, is asked of the three period tables: the receiver's earlier
        // March row for 000002 must be gone, and the sent rows must match in full.
        QCOMPARE(b.rows(ostatkyRows, inMarch), a.rows(ostatkyRows, inMarch));
        QCOMPARE(b.rows(prihodRows, inMarch), a.rows(prihodRows, inMarch));
        QCOMPARE(b.rows(rashodRows, inMarch), a.rows(rashodRows, inMarch));
        // Guards the comparisons above. If the select dropped the fraction of a second, both sides
        // would still agree, so the text itself must show the 1/10000 s.
        QVERIFY(b.rows(prihodRows, inMarch).join(u'|').contains(u"31-MAR-2001 0:00:00.0001"));
        // A single row with 8 proves two things: the receiver's February balance was not deleted,
        // and the sender's February balance of 5 did not arrive.
        QCOMPARE(b.rows(QStringLiteral("SELECT KOL_VO FROM OSTATKY WHERE OT_PERIOD = ?"),
                        {QDateTime(february, QTime(0, 0))}),
                 QStringList{QStringLiteral("8")});
        // UNION drops duplicates, so one row with 0 means that the March balances and all receipts
        // and issues hold nothing but 0. The sender had 3 in its full rows and null in the others,
        // and neither may come through.
        QCOMPARE(b.rows(QStringLiteral("SELECT DISTINCT KOD_PART FROM OSTATKY WHERE OT_PERIOD = ? "
                                       "UNION SELECT DISTINCT KOD_PART FROM PRIHOD "
                                       "UNION SELECT DISTINCT KOD_PART FROM RASHOD"),
                        {QDateTime(march, QTime(0, 0))}),
                 QStringList{QStringLiteral("0")});

        // Cards are merged into the receiver's tables, which may hold cards of their own, so the
        // sent rows are looked up one by one instead of comparing whole tables.
        for (const QString& row : a.rows(kartMatRows))
            QVERIFY2(b.rows(kartMatRows).contains(row), qPrintable(row));
        for (const QString& row : a.rows(kartPostRows))
            QVERIFY2(b.rows(kartPostRows).contains(row), qPrintable(row));
        for (const QString& row : a.rows(kartEdmRows))
            QVERIFY2(b.rows(kartEdmRows).contains(row), qPrintable(row));
        // A count of 1 shows that the known material was updated, not added a second time. BLR
        // shows that a column outside the exchange outlives the update.
        QCOMPARE(b.rows(QStringLiteral("SELECT COUNT(*), MIN(KOD_COUNTRY) FROM KART_MAT "
                                       "WHERE KOD_MAT = ?"),
                        {QStringLiteral("10010001")}),
                 QStringList{QStringLiteral("1|BLR")});

        QVERIFY(!QFile::exists(staged));
        // Hidden files are listed too, so a leftover under a dot name would also fail the test.
        // After a load, neither the archive nor the unpacked files may remain.
        QCOMPARE(QDir(inbox).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void emptyTableTravelsAsEmptyFile() {
        test::Station a;
        a.execute(QStringLiteral("INSERT INTO OSTATKY (SKLAD, KOD_MAT, OT_PERIOD, KOL_VO) VALUES "
                                 "(?, ?, ?, ?)"),
                  {QStringLiteral("000001"), QStringLiteral("10010001"),
                   QDateTime(march, QTime(0, 0)), 1.0});
        const QString outbox = folder(QStringLiteral("empty-outbox"));
        sendPackage(a, outbox);
        // The record format has no header, so a table with no rows in the period gives a file of 0
        // bytes. It must still be created and packed, as the listing below checks.
        QCOMPARE(QFileInfo(QDir(outbox).filePath(QStringLiteral("prihod.dbf"))).size(), 0);
        const QString archive = packed(a, outbox);
        QVERIFY(unzipList(archive).contains("prihod.dbf\n"));

        test::Station b;
        // An empty file still stands for the state of the period: this March receipt has to be
        // deleted although no row comes to replace it.
        b.execute(QStringLiteral("INSERT INTO PRIHOD (NUM_DOK, OT_PERIOD) VALUES (?, ?)"),
                  {QStringLiteral("old"), QDateTime(march, QTime(0, 0))});
        const QString inbox = folder(QStringLiteral("empty-inbox"));
        DailyReportImport::Options options = importOptions(inbox);
        // Differs from both the 0 expected in carriesFullWidthAndNullValues and the 3 of
        // fillSender, so the 2 read back below can only come from this option.
        options.kodPart = 2;
        DailyReportImport receiver(b.transaction(), options);
        QCOMPARE(receiver.UnzipUpdBD(receive(archive, inbox), march, marchEnd),
                 DailyReportImport::Outcome::Imported);
        QCOMPARE(b.count(QStringLiteral("PRIHOD")), 0);
        QCOMPARE(b.rows(QStringLiteral("SELECT KOD_MAT, KOD_PART FROM OSTATKY")),
                 QStringList{QStringLiteral("10010001|2")});
    }

    // Each constraint refuses one known value from fillSender. IS DISTINCT FROM is true for a
    // null, so the sender's rows with nulls pass and the failure comes from the intended row. The
    // two cases stop the load at different depths: the third file, and the last one in import
    // order, when the balances, movements, materials and units are already in.
    void failingInsertRollsEverythingBack_data() {
        QTest::addColumn<QString>("constraint");
        QTest::newRow("an issue line, third file")
            << QStringLiteral("ALTER TABLE RASHOD ADD CONSTRAINT TEST_REFUSED CHECK "
                              "(KOL_VO IS DISTINCT FROM 13)");
        QTest::newRow("a counterparty, after every other file and merge")
            << QStringLiteral("ALTER TABLE KART_POST_IMP ADD CONSTRAINT TEST_REFUSED CHECK "
                              "(VID_D IS DISTINCT FROM -5)");
    }

    void failingInsertRollsEverythingBack() {
        QFETCH(QString, constraint);
        const QString archive = senderArchive(QStringLiteral("refused-outbox"));

        test::Station b;
        // The constraint must be in place before the import starts, and it belongs to the database
        // and not to the rows, so snapshot does not show it.
        b.database().execute({constraint});
        b.execute(QStringLiteral("INSERT INTO OSTATKY (SKLAD, KOD_MAT, OT_PERIOD, KOL_VO) VALUES "
                                 "(?, ?, ?, ?)"),
                  {QStringLiteral("000002"), QStringLiteral("10010002"),
                   QDateTime(march, QTime(0, 0)), 7.0});
        // Taken after the March balance is in. The import deletes that row before loading its own,
        // so an equal snapshot later means that the deletion was undone as well as the inserts.
        const QStringList before = snapshot(b);
        const QString inbox = folder(QStringLiteral("refused-inbox"));
        DailyReportImport receiver(b.transaction(), importOptions(inbox));
        const QString staged = receive(archive, inbox);
        QCOMPARE(receiver.UnzipUpdBD(staged, march, marchEnd),
                 DailyReportImport::Outcome::ImportFailed);
        // The name of the constraint in the error shows that the load failed for the planned
        // reason and not earlier, for instance on a file it could not read.
        QVERIFY(receiver.lastError().contains(u"TEST_REFUSED"));
        QCOMPARE(snapshot(b), before);
        // Once unpacking has succeeded, a failed load still clears the inbox, archive included.
        // Compare unpackFailureKeepsTheArchive, where the archive stays.
        QVERIFY(!QFile::exists(staged));
        QCOMPARE(QDir(inbox).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The first two cases make the file length something other than a whole number of records, one
    // byte short or one byte long. The third leaves the length alone and spoils a value, so it is
    // the contents that must be refused.
    void damagedFileLoadsNothing_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("cut");     // bytes removed from the end, or -1 to add one
        QTest::addColumn<int>("garbled"); // offset of four bytes set to 0xFE, or -1
        QTest::newRow("receipts cut in the last row") << QStringLiteral("prihod.dbf") << 1 << -1;
        QTest::newRow("materials with one byte more") << QStringLiteral("kart_mat.dbf") << -1 << -1;
        // The time of day of OT_PERIOD in the first balance row.
        QTest::newRow("balance date beyond the day") << QStringLiteral("ostatky.dbf") << 0 << 338;
    }

    void damagedFileLoadsNothing() {
        QFETCH(QString, file);
        QFETCH(int, cut);
        QFETCH(int, garbled);
        const QString archive =
            senderArchive(QStringLiteral("damaged-outbox"), [&](const QString& outbox) {
                QFile damaged(QDir(outbox).filePath(file));
                // A failed QVERIFY returns from this lambda only, and senderArchive would go on to
                // pack the file. The currentTestFailed check after the call is what stops the test
                // then.
                QVERIFY(damaged.open(QIODevice::ReadWrite));
                QByteArray bytes = damaged.readAll();
                // Makes sure that the four bytes garbled at offset 338, which end at 341, lie
                // inside the file.
                QVERIFY(bytes.size() > 400);
                if (cut > 0)
                    bytes.chop(cut);
                if (cut < 0)
                    bytes.append('x');
                // Offset 338 follows from the column widths: 6 + 8 + 4 bytes of codes, 8 + 8 for
                // the two doubles and 150 + 150 for the places make 334, and the day word of
                // OT_PERIOD takes four more. Four bytes of 0xFE give 4278124286, far above the
                // 864000000 ten-thousandths of a second in a day, yet different from 4294967295,
                // which marks a null date.
                if (garbled >= 0)
                    bytes.replace(garbled, 4, QByteArray(4, char(0xFE)));
                // Reading has left the position at the end. The file is emptied so that a
                // shortened content keeps no old tail, and the position is set to the start before
                // writing.
                damaged.resize(0);
                damaged.seek(0);
                damaged.write(bytes);
            });
        QVERIFY(!QTest::currentTestFailed());

        test::Station b;
        const QStringList before = snapshot(b);
        const QString inbox = folder(QStringLiteral("damaged-inbox"));
        DailyReportImport receiver(b.transaction(), importOptions(inbox));
        QCOMPARE(receiver.UnzipUpdBD(receive(archive, inbox), march, marchEnd),
                 DailyReportImport::Outcome::ImportFailed);
        // The message has to name the damaged file, so that the user can tell which of the six was
        // refused.
        QVERIFY2(receiver.lastError().contains(file), qPrintable(receiver.lastError()));
        QCOMPARE(snapshot(b), before);
    }

    // A file absent from the package is not an error, unlike a damaged one: its table is left
    // alone and the others are loaded. The units are compared with the receiver's own earlier list
    // because a new database may already hold some.
    void missingFileLoadsNoRows() {
        const QString archive =
            senderArchive(QStringLiteral("missing-outbox"), [](const QString& outbox) {
                QVERIFY(QFile::remove(QDir(outbox).filePath(QStringLiteral("kart_edm.dbf"))));
            });
        QVERIFY(!QTest::currentTestFailed());

        test::Station b;
        const QStringList units = b.rows(kartEdmRows);
        const QString inbox = folder(QStringLiteral("missing-inbox"));
        DailyReportImport receiver(b.transaction(), importOptions(inbox));
        QCOMPARE(receiver.UnzipUpdBD(receive(archive, inbox), march, marchEnd),
                 DailyReportImport::Outcome::Imported);
        QCOMPARE(b.rows(kartEdmRows), units);
        // The two March rows of fillSender, the full one and the one with nulls. They show that
        // the remaining files were loaded despite the gap.
        QCOMPARE(b.count(QStringLiteral("OSTATKY")), 2);
    }

    // One thing is wrong in each case. The first has a limit of 2^30 bytes, which the small files
    // do not reach, so only the password can fail; the second has the right password and a limit
    // of 100 bytes, less than one full balance record.
    void unpackFailureKeepsTheArchive_data() {
        QTest::addColumn<QString>("exchangePassword");
        QTest::addColumn<qint64>("maxEntrySize");
        QTest::newRow("wrong password") << QStringLiteral("KETIX-BRUMO") << (qint64(1) << 30);
        QTest::newRow("file over the size bound") << password << qint64(100);
    }

    void unpackFailureKeepsTheArchive() {
        QFETCH(QString, exchangePassword);
        QFETCH(qint64, maxEntrySize);
        const QString archive = senderArchive(QStringLiteral("password-outbox"));

        test::Station b;
        const QStringList before = snapshot(b);
        const QString inbox = folder(QStringLiteral("password-inbox"));
        DailyReportImport::Options options = importOptions(inbox);
        options.exchangePassword = exchangePassword;
        options.maxEntrySize = maxEntrySize;
        DailyReportImport receiver(b.transaction(), options);
        const QString staged = receive(archive, inbox);
        QCOMPARE(receiver.UnzipUpdBD(staged, march, marchEnd),
                 DailyReportImport::Outcome::UnpackFailed);
        // The message is put together from a fixed opening, the archive's path and the details,
        // and it ends with the volume and a numeric code. Only the digits of the code are left
        // open, as they depend on the cause.
        QVERIFY2(receiver.archiveErrorText().startsWith(
                     QStringLiteral("Ошибка при развертывании архива. ") + staged +
                     QStringLiteral(". ")),
                 qPrintable(receiver.archiveErrorText()));
        QVERIFY(receiver.archiveErrorText().contains(
            QRegularExpression(QStringLiteral("\\. Идентификатор тома: 0, код ошибки \\d+$"))));
        // Nothing has been loaded at this point, so the archive is kept, and the listing below
        // shows that no partly unpacked file lies beside it.
        QVERIFY(QFile::exists(staged));
        QCOMPARE(QDir(inbox).entryList(QDir::Files),
                 QStringList{QStringLiteral("0daylireport.zip")});
        QCOMPARE(snapshot(b), before);
    }

    // A null start date gives no period to delete or load. The call must return false before it
    // touches the tables, which the receipt still present at the end confirms.
    void importWithoutStartDateLoadsNothing() {
        test::Station b;
        b.execute(QStringLiteral("INSERT INTO PRIHOD (NUM_DOK, OT_PERIOD) VALUES (?, ?)"),
                  {QStringLiteral("old"), QDateTime(march, QTime(0, 0))});
        DailyReportImport receiver(b.transaction(),
                                   importOptions(folder(QStringLiteral("nodate"))));
        QVERIFY(!receiver.ImportAllBD(QDate(), marchEnd));
        QCOMPARE(b.count(QStringLiteral("PRIHOD")), 1);
    }

    void waitWindowShowsEachTable() {
        test::Station a;
        QStringList exported;
        exchange::PackageProgress progress;
        // The callback gets three lines: a fixed request to wait, the action and the table. The
        // last two are joined with a slash, so one list records both the wording and the order.
        // The lambda holds a reference to the list, which therefore has to outlive both the sender
        // and the receiver.
        progress.showLines = [&](const QStringList& lines) {
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines.at(0), QStringLiteral("Подождите, пожалуйста, "));
            exported << lines.at(1) + u'/' + lines.at(2);
        };
        const QString outbox = folder(QStringLiteral("wait-outbox"));
        DailyReportExport sender(a.transaction(), outbox, password, progress);
        QVERIFY(sender.ExportAllBD(march, marchEnd));
        QCOMPARE(exported, (QStringList{QStringLiteral("пока экспортируется/база остатков"),
                                        QStringLiteral("пока экспортируется/база прихода"),
                                        QStringLiteral("пока экспортируется/база расхода"),
                                        QStringLiteral("пока экспортируется/база материалов"),
                                        QStringLiteral("пока экспортируется/база поставщиков"),
                                        QStringLiteral("пока экспортируется/база единиц изм.")}));

        exported.clear();
        // The same station reads back its own export straight from the outbox, with no archive
        // between. The list is cleared first because the receiver reports through the same
        // callback.
        DailyReportImport receiver(a.transaction(), importOptions(outbox), progress);
        QVERIFY(receiver.ImportAllBD(march, marchEnd));
        // The import order is not the export order: units come before counterparties here, and
        // after them in the export. The counterparties being last is what the second case of
        // failingInsertRollsEverythingBack relies on.
        QCOMPARE(exported, (QStringList{QStringLiteral("пока импортируется/база остатков"),
                                        QStringLiteral("пока импортируется/база прихода"),
                                        QStringLiteral("пока импортируется/база расхода"),
                                        QStringLiteral("пока импортируется/база материалов"),
                                        QStringLiteral("пока импортируется/база единиц изм."),
                                        QStringLiteral("пока импортируется/база получ. / пост.")}));
        sender.DeleteDBFiles();
        QCOMPARE(QDir(outbox).entryList(QDir::Files), QStringList());
    }

    void exportFailureIsReported() {
        test::Station a;
        // An ordinary file takes the place of the output folder, so no record file can be created
        // under that path. This makes the export fail without depending on access rights.
        const QString notAFolder = work_.filePath(QStringLiteral("a-file"));
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        DailyReportExport sender(a.transaction(), notAFolder, password);
        QVERIFY(!sender.ExportAllBD(march, marchEnd));
        QVERIFY(!sender.lastError().isEmpty());
    }

    void archiveFailureTextNamesTheArchive_data() {
        QTest::addColumn<QString>("exchangePassword");
        QTest::newRow("no files") << password;
        QTest::newRow("no exchange password") << QString();
    }

    void archiveFailureTextNamesTheArchive() {
        QFETCH(QString, exchangePassword);
        test::Station a;
        const QString outbox = folder(QStringLiteral("zip-outbox"));
        DailyReportExport sender(a.transaction(), outbox, exchangePassword);
        // The two cases reach the failure by different ways. With a password nothing is exported,
        // so there is nothing to pack, and the error text must still be empty before the attempt.
        // Without a password the files are exported first, so the missing password is the only
        // cause left.
        if (!exchangePassword.isEmpty())
            QVERIFY(sender.archiveErrorText().isEmpty());
        else
            QVERIFY(sender.ExportAllBD(march, marchEnd));
        QVERIFY(!sender.PrepareToZip());
        QVERIFY2(
            sender.archiveErrorText().startsWith(QStringLiteral("Ошибка при создании архива. ") +
                                                 sender.archivePath() + QStringLiteral(". ")),
            qPrintable(sender.archiveErrorText()));
        QVERIFY(sender.archiveErrorText().endsWith(
            QStringLiteral(". Идентификатор тома: 0, код ошибки 0")));
        // A failed attempt must leave no archive behind that could be taken for a finished
        // package.
        QVERIFY(!QFile::exists(sender.archivePath()));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The class is declared in a
// .cpp file, so its generated moc code has to be included after it.
QTEST_GUILESS_MAIN(TestDailyReportPackage)
#include "test_daily_report_package.moc"
