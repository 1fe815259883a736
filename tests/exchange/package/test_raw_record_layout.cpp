// The raw record format byte for byte, read back by Python's struct module,
// and the values that reach an insert again: full-width, cut and null.
#include "Station.h"

#include "exchange/package/RawRecordFile.h"

#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvek;

namespace {

// Writes four chosen rows of a test table to a raw record file once, in initTestCase, and lets the
// tests examine that file from two sides. One test unpacks the bytes with a separate Python
// program, so an error shared by the writer and the loader cannot hide; another loads the file
// into a second table and compares the values. The remaining two cover a file that does not exist
// and a column type that the format does not take. This list fixes the order of the fields for the
// select, the insert and the reader's format string alike.
const QString columns = QStringLiteral("FT, VT, SI, I, D, TS");

// One row per line: the fixed text's bytes, the count word, the text area,
// the two integers, the double and the date's day and time words.
const QString reader = QStringLiteral(
    "import struct, sys\n"
    "data = open(sys.argv[1], 'rb').read()\n"
    "size = struct.calcsize('<5sH4shidII')\n"
    "assert len(data) % size == 0, len(data)\n"
    "for at in range(0, len(data), size):\n"
    "    ft, n, vt, si, i, d, day, time = struct.unpack_from('<5sH4shidII', data, at)\n"
    "    print(ft.hex(), n, vt.hex(), si, i, repr(d), day, time)\n");

} // namespace

// The tests share one station and one record file, both made in initTestCase. They only read the
// file, and the test that checks T_COPY empties it first, so they can run in any order or alone.
class TestRawRecordLayout : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Station> station_;
    QTemporaryDir work_;

    QString file() const { return work_.filePath(QStringLiteral("raw.dbf")); }

private Q_SLOTS:
    // QtTest calls this once before the tests and skips them if it fails. N exists only to fix the
    // order of the rows and does not travel.
    void initTestCase() {
        station_ = std::make_unique<test::Station>();
        station_->database().execute(
            {QStringLiteral("CREATE TABLE T_RAW (N INTEGER, FT CHAR(5), VT VARCHAR(6), "
                            "SI SMALLINT, I INTEGER, D DOUBLE PRECISION, TS DATE)"),
             QStringLiteral("CREATE TABLE T_COPY (FT CHAR(5), VT VARCHAR(6), SI SMALLINT, "
                            "I INTEGER, D DOUBLE PRECISION, TS DATE)")});
        const QString insert =
            QStringLiteral("INSERT INTO T_RAW (N, FT, VT, SI, I, D, TS) "
                           "VALUES (?, ?, ?, ?, ?, ?, CAST(CAST(? AS VARCHAR(30)) AS DATE))");
        station_->execute(insert, {1, QStringLiteral("абв"), QStringLiteral("abcd"), -32767,
                                   2147483647, 0.1, QStringLiteral("2001-03-01 12:00:00.0001")});
        // The limits next to the null markers: -2147483647 is one above the integer that stands
        // for a null. 17 November 1858 is day 0, so its date is two zero words, and only the time
        // word tells it from a null date.
        station_->execute(insert, {2, QStringLiteral("ЯЯЯЯЯ"), QStringLiteral("abcdef"), 32767,
                                   -2147483647, -123.5, QStringLiteral("1858-11-17 00:00:00")});
        station_->execute(QStringLiteral("INSERT INTO T_RAW (N) VALUES (3)"));
        // An empty QString is stored as empty text and not as a null, as the fourth expected
        // record shows.
        station_->execute(
            insert, {4, QString(), QString(), 0, 0, 0.0, QStringLiteral("2001-03-01 00:00:00")});

        fb::Statement select(station_->transaction(),
                             QStringLiteral("SELECT %1 FROM T_RAW ORDER BY N").arg(columns));
        QCOMPARE(exchange::RawRecordFile::write(select, file()), 4);
    }

    // The reader's format is little-endian without padding: 5 + 2 + 4 + 2 + 4 + 8 + 4 + 4 = 33
    // bytes a record, 132 for the four rows. Noon plus one ten-thousandth of a second is 12 * 3600
    // * 10000 + 1 = 432000001.
    void bytesFollowTheColumnRule() {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), reader, file()});
        QVERIFY(python.waitForFinished());
        // The script asserts that the length is a whole number of records, so a stray byte ends it
        // with a non-zero exit code before any row is compared.
        QCOMPARE(python.exitCode(), 0);
        const QStringList rows =
            QString::fromLatin1(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(rows,
                 (QStringList{
                     // WIN1251 bytes blank-padded; 1 March 2001 is day 51969.
                     QStringLiteral("e0e1e22020 4 61626364 -32767 2147483647 0.1 51969 432000001"),
                     // The count of a longer text stays; its first n - 2 bytes travel.
                     QStringLiteral("dfdfdfdfdf 6 61626364 32767 -2147483647 -123.5 0 0"),
                     // Nulls: zero text, count 0xFFFF, lowest integers, NaN, no time of day.
                     QStringLiteral("0000000000 65535 20202020 -32768 -2147483648 nan 0 "
                                    "4294967295"),
                     // Empty text is blanks and a count of 0, not a null.
                     QStringLiteral("2020202020 0 20202020 0 0 0.0 51969 0")}));
    }

    void rowsReachTheInsertAgain() {
        station_->execute(QStringLiteral("DELETE FROM T_COPY"));
        fb::Statement insert(station_->transaction(),
                             QStringLiteral("INSERT INTO T_COPY (%1) VALUES "
                                            "(?, ?, ?, ?, ?, ?)")
                                 .arg(columns));
        QCOMPARE(exchange::RawRecordFile::load(file(), insert, 6), 4);
        station_->transaction().commitRetaining();
        QCOMPARE(station_->rows(QStringLiteral("SELECT FT, VT, SI, I, D, CAST(TS AS VARCHAR(30)) "
                                               "FROM T_COPY ORDER BY I DESC")),
                 (QStringList{QStringLiteral("абв|abcd|-32767|2147483647|0.10000000000000001|"
                                             "01-MAR-2001 12:00:00.0001"),
                              QStringLiteral("||0|0|0|01-MAR-2001"),
                              QStringLiteral("ЯЯЯЯЯ|abcd|32767|-2147483647|-123.5|"
                                             "17-NOV-1858"),
                              QStringLiteral("<null>|<null>|<null>|<null>|<null>|<null>")}));
    }

    // The loader reports 0 rows for an absent file and does not throw. The import relies on this
    // when a package comes without one of its files.
    void missingFileLoadsNothing() {
        fb::Statement insert(station_->transaction(),
                             QStringLiteral("INSERT INTO T_COPY (%1) VALUES "
                                            "(?, ?, ?, ?, ?, ?)")
                                 .arg(columns));
        QCOMPARE(
            exchange::RawRecordFile::load(work_.filePath(QStringLiteral("none.dbf")), insert, 6),
            0);
    }

    void columnTypeOutsideTheFormatIsRefused() {
        // RDB$DESCRIPTION is a blob column of a system table, so the statement needs no table of
        // its own. The writer has to throw, not leave the column out, as that would shift the
        // fields after it.
        fb::Statement blob(station_->transaction(),
                           QStringLiteral("SELECT RDB$DESCRIPTION FROM RDB$DATABASE"));
        QVERIFY_THROWS_EXCEPTION(
            fb::Error, exchange::RawRecordFile::write(blob, work_.filePath(QStringLiteral("b"))));
    }
};

QTEST_GUILESS_MAIN(TestRawRecordLayout)
#include "test_raw_record_layout.moc"
