// Tables written here are read back with python3-dbfread; tables written by
// an independent Python writer (other names, deleted records, malformed
// values) are read here.
#include "support/DbfFiles.h"

#include "platform/codepage/SingleByteCodec.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/DbfFieldSpec.h"
#include "platform/dbf/DbfTable.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvek;
using dbf::DbfError;
using dbf::DbfFieldSpec;
using dbf::DbfTable;
using test::DbfFiles;

namespace {

// Turns NAME;TYPE;WIDTH;DECIMALS strings into field descriptions in the same order, which is the
// order of the fields in a record. A malformed string ends the call with the DbfError of parse().
std::vector<DbfFieldSpec> specs(const QStringList& written) {
    std::vector<DbfFieldSpec> fields;
    for (const QString& spec : written)
        fields.push_back(DbfFieldSpec::parse(spec));
    return fields;
}

// The raw checks count bytes by these widths: a one-byte deletion mark, then MEC at 1, NUMBER at
// 3, NAME at 17 and PRICE at 66. The strings are also compared with what comes back from the file,
// so they must be in upper case and carry real widths.
const QStringList layout = {QStringLiteral("MEC;N;2;0"),   QStringLiteral("NUMBER;N;14;0"),
                            QStringLiteral("NAME;C;49;0"), QStringLiteral("PRICE;N;10;2"),
                            QStringLiteral("DAY;D;8;0"),   QStringLiteral("OK;L;1;0")};

} // namespace

// With foreign code on the other side, an error made alike by DbfTable's own writing and reading
// would still show. The tests share one temporary folder, so each keeps to file names of its own
// and none needs files left by another. Refused values are expected as a DbfError whose Russian
// text names the record and the field.
class TestDbf : public QObject {
    Q_OBJECT

    QTemporaryDir work_;

    QString path(const QString& name) const { return work_.filePath(name); }

private Q_SLOTS:
    void writtenTableReadsBackWithDbfread() {
        const QString file = path(QStringLiteral("written.dbf"));
        DbfTable table = DbfTable::create(file, specs(layout));
        // Fields are found in any case, a number may come as a string of digits, and 1234.567 is
        // rounded to the two decimals of PRICE.
        table.append({{QStringLiteral("MEC"), 3},
                      {QStringLiteral("number"), QStringLiteral("12345678901234")},
                      {QStringLiteral("NAME"), QStringLiteral("КамАЗ-5511 самосвал ёЁ")},
                      {QStringLiteral("PRICE"), 1234.567},
                      {QStringLiteral("DAY"), QDate(2001, 3, 15)},
                      {QStringLiteral("OK"), true}});
        // The four fields left out become blanks. -0.001 rounds to zero and must be written as
        // 0.00 without a minus.
        table.append({{QStringLiteral("MEC"), 3}, {QStringLiteral("PRICE"), -0.001}});
        table.close();

        const QJsonObject read = DbfFiles::read(file);
        QCOMPARE(read[u"version"].toInt(), 3);
        // This header byte tells readers which code page the text uses; here cp866, as the byte
        // check near the end of this test confirms.
        QCOMPARE(read[u"language_driver"].toInt(), 0x26);
        const QDate today = QDate::currentDate();
        // create() got no date, so the header carries the current one; readsBackWhatItWrote passes
        // its own.
        QCOMPARE(read[u"date"].toArray(), (QJsonArray{today.year(), today.month(), today.day()}));
        QStringList fields;
        for (const QJsonValue field : read[u"fields"].toArray()) {
            const QJsonObject f = field.toObject();
            // Puts each field back into the form of layout, so one comparison covers names, types,
            // widths, decimals and order.
            fields << QStringLiteral("%1;%2;%3;%4")
                          .arg(f[u"name"].toString(), f[u"type"].toString())
                          .arg(f[u"length"].toInt())
                          .arg(f[u"decimals"].toInt());
        }
        QCOMPARE(fields, layout);

        const QJsonArray records = read[u"records"].toArray();
        QCOMPARE(records.size(), 2);
        const QJsonObject first = records[0].toObject();
        QCOMPARE(first[u"MEC"].toInt(), 3);
        QCOMPARE(first[u"NUMBER"].toDouble(), 12345678901234.0);
        QCOMPARE(first[u"NAME"].toString(), QStringLiteral("КамАЗ-5511 самосвал ёЁ"));
        QCOMPARE(first[u"PRICE"].toDouble(), 1234.57);
        QCOMPARE(first[u"DAY"].toString(), QStringLiteral("2001-03-15"));
        QCOMPARE(first[u"OK"].toBool(), true);
        // Numbers stand right-aligned with their decimals; empty fields are blanks.
        const QString raw = read[u"raw"].toArray()[1].toString();
        QCOMPARE(raw.mid(1, 2), QStringLiteral(" 3"));
        QCOMPARE(raw.mid(1 + 2, 14), QString(14, u' '));
        // PRICE starts after 1 + 2 + 14 + 49 = 66 characters; 0.00 takes four of its ten places,
        // leaving six blanks in front.
        QCOMPARE(raw.mid(1 + 2 + 14 + 49, 10), QStringLiteral("      0.00"));
        const QString firstRaw = read[u"raw"].toArray()[0].toString();
        QCOMPARE(firstRaw.mid(1 + 2 + 14 + 49, 10), QStringLiteral("   1234.57"));
        // The text is cp866: "К" is 8Ah there.
        QCOMPARE(firstRaw.at(1 + 2 + 14).unicode(), 0x8A);
        QVERIFY(!QFile::exists(path(QStringLiteral("written.cpg"))));
    }

    void readsBackWhatItWrote() {
        const QString file = path(QStringLiteral("again.dbf"));
        {
            DbfTable table = DbfTable::create(file, specs(layout), QDate(2001, 4, 2));
            table.append({{QStringLiteral("NAME"), QStringLiteral("  Трактор  ")},
                          {QStringLiteral("NUMBER"), 42},
                          {QStringLiteral("PRICE"), QStringLiteral("12.5")}});
            table.close();
        }
        QCOMPARE(DbfFiles::read(file)[u"date"].toArray(), (QJsonArray{2001, 4, 2}));
        DbfTable table = DbfTable::open(file);
        QCOMPARE(table.recordCount(), 1);
        QCOMPARE(table.fields(), specs(layout));
        // Leading blanks of a text are kept, trailing ones are padding.
        QCOMPARE(table.text(0, u"name"), QStringLiteral("  Трактор"));
        QCOMPARE(table.value(0, u"NUMBER"), QVariant(qlonglong(42)));
        QCOMPARE(table.number(0, u"PRICE"), 12.5);
        QVERIFY(table.value(0, u"DAY").isNull());
        QVERIFY(table.value(0, u"MEC").isNull());
        QVERIFY(!table.isDeleted(0));
    }

    void readsForeignTables() {
        // Any file name: shapelib alone would look for "legacy.dbf" instead.
        const QString file = path(QStringLiteral("legacy.tab"));
        // A leftover legacy.dbf could satisfy a reader that swapped the extension, and the test
        // would prove nothing.
        QFile::remove(path(QStringLiteral("legacy.dbf")));
        // The last argument lists the indexes of records marked deleted; such a record still
        // counts and can be read, as the checks on record 1 show.
        DbfFiles::write(file,
                        QJsonArray{QJsonArray{"KOD", "C", 8, 0}, QJsonArray{"EDM", "C", 7, 0},
                                   QJsonArray{"CENA", "N", 12, 4}, QJsonArray{"DATA", "D", 8, 0}},
                        QJsonArray{QJsonArray{"00010001", "шт.", 1.2345, "20010301"},
                                   QJsonArray{"00010002", "кг", "   -3", "        "},
                                   QJsonArray{"00010003", "", QJsonValue(), "20010230"}},
                        QJsonArray{1});
        DbfTable table = DbfTable::open(file);
        QCOMPARE(table.recordCount(), 3);
        QCOMPARE(table.text(0, u"EDM"), QStringLiteral("шт."));
        QCOMPARE(table.number(0, u"CENA"), 1.2345);
        QCOMPARE(table.date(0, u"DATA"), QDate(2001, 3, 1));
        QVERIFY(table.isDeleted(1));
        QCOMPARE(table.value(1, u"CENA"), QVariant(qlonglong(-3)));
        QVERIFY(table.value(1, u"DATA").isNull());
        QCOMPARE(table.text(2, u"EDM"), QString());
        QVERIFY(table.value(2, u"CENA").isNull());
        try {
            // 20010230 is 30 February. It raises an error where a blank date gives null, so
            // damaged data is not mistaken for missing data. The message counts records from 1:
            // index 2 is запись 3.
            table.value(2, u"DATA");
            QFAIL("a date that does not exist was read");
        } catch (const DbfError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("запись 3, поле DATA")),
                     qPrintable(error.message()));
        }
    }

    void missingFieldsAreNamed() {
        const QString file = path(QStringLiteral("few.dbf"));
        DbfTable::create(file, specs({QStringLiteral("KOD;C;8;0")})).close();
        const DbfTable table = DbfTable::open(file);
        QCOMPARE(table.missingFields(
                     {QStringLiteral("kod"), QStringLiteral("NAIM"), QStringLiteral("EDM")}),
                 (QStringList{QStringLiteral("NAIM"), QStringLiteral("EDM")}));
        try {
            table.requireFields({QStringLiteral("KOD"), QStringLiteral("NAIM")});
            QFAIL("a table without NAIM was accepted");
        } catch (const DbfError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("нет полей: NAIM")),
                     qPrintable(error.message()));
        }
    }

    void valueThatDoesNotFitIsRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("says");
        // One character is one byte in cp866, so 50 letters exceed the 49 of NAME by one.
        QTest::newRow("text too long") << "NAME" << QVariant(QString(50, u'Ж')) << "длиннее";
        QTest::newRow("number too wide") << "MEC" << QVariant(123) << "шире";
        // 12345678.9 itself has ten characters and would fit; with the two decimals of PRICE it
        // becomes 12345678.90, which has eleven.
        QTest::newRow("decimals make it too wide") << "PRICE" << QVariant(12345678.9) << "шире";
        QTest::newRow("not a number")
            << "NUMBER" << QVariant(QStringLiteral("А-123")) << "не число";
        // A character outside the code page stops the write and is named in the message, instead
        // of turning into a substitute.
        QTest::newRow("character cp866 lacks") << "NAME" << QVariant(QStringLiteral("5 €")) << "€";
        QTest::newRow("not a date") << "DAY" << QVariant(QStringLiteral("15.03.2001")) << "не дата";
    }

    void valueThatDoesNotFitIsRefused() {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, says);
        const QString file = path(QStringLiteral("refused.dbf"));
        DbfTable table = DbfTable::create(file, specs(layout));
        // One good record goes first, so that the refused one is number 2 and a loss of earlier
        // data would show.
        table.append({{QStringLiteral("MEC"), 1}});
        try {
            // MEC = 2 is valid but is not kept either: a record is written whole or not at all,
            // both in the open table and in the closed file.
            table.append({{QStringLiteral("MEC"), 2}, {field, value}});
            QFAIL("the value was written");
        } catch (const DbfError& error) {
            const QString expected = QStringLiteral("запись 2, поле %1").arg(field);
            QVERIFY2(error.message().contains(expected), qPrintable(error.message()));
            QVERIFY2(error.message().contains(says), qPrintable(error.message()));
        }
        QCOMPARE(table.recordCount(), 1);
        table.close();
        QCOMPARE(DbfFiles::read(file)[u"records"].toArray().size(), 1);
    }

    void unknownFieldIsRefused() {
        DbfTable table = DbfTable::create(path(QStringLiteral("unknown.dbf")), specs(layout));
        QVERIFY_THROWS_EXCEPTION(DbfError, table.append({{QStringLiteral("PROBEG"), 1}}));
        QVERIFY_THROWS_EXCEPTION(DbfError, table.value(0, u"MEC"));
    }

    void createReplacesAndFailsClearly() {
        const QString file = path(QStringLiteral("twice.dbf"));
        // The second run must start from an empty table: one record with the value 2 remains,
        // where appending would leave two.
        for (int run = 1; run <= 2; ++run) {
            DbfTable table = DbfTable::create(file, specs({QStringLiteral("N;N;3;0")}));
            table.append({{QStringLiteral("N"), run}});
            table.close();
        }
        QCOMPARE(DbfTable::open(file).recordCount(), 1);
        QCOMPARE(DbfTable::open(file).number(0, u"N"), 2.0);

        const QString nowhere = path(QStringLiteral("no/such/folder/out.dbf"));
        try {
            DbfTable::create(nowhere, specs(layout));
            QFAIL("a table was created in a missing folder");
        } catch (const DbfError& error) {
            QVERIFY(error.message().contains(nowhere));
        }
        QVERIFY_THROWS_EXCEPTION(DbfError, DbfTable::open(path(QStringLiteral("absent.dbf"))));
        // The right extension on 16 bytes of plain text, less than the 32-byte header of a dBASE
        // file.
        const QString notTable = path(QStringLiteral("text.dbf"));
        QFile text(notTable);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("this is no table");
        text.close();
        QVERIFY_THROWS_EXCEPTION(DbfError, DbfTable::open(notTable));
    }

    void windows1251TablesCarryTheirCodePage() {
        const QString file = path(QStringLiteral("ansi.dbf"));
        // With this codec given, both the header byte and the text bytes change: the letter К is
        // CAh here and 8Ah in the cp866 table above.
        DbfTable table = DbfTable::create(file, specs({QStringLiteral("NAIM;C;10;0")}),
                                          codepage::SingleByteCodec::win1251());
        table.append({{QStringLiteral("NAIM"), QStringLiteral("Ключ")}});
        table.close();
        const QJsonObject read = DbfFiles::read(file);
        QCOMPARE(read[u"language_driver"].toInt(), 0xC9);
        QCOMPARE(read[u"raw"].toArray()[0].toString().at(1).unicode(), 0xCA); // "К" in 1251
    }

    void fieldSpecs_data() {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<bool>("valid");
        QTest::newRow("numeric") << "PROBEG;N;5;0" << true;
        QTest::newRow("character") << "COD_PODR;C;2;0" << true;
        QTest::newRow("lower-case type") << "name;c;49;0" << true;
        // A date has a fixed width of eight, so the 0 in the text is replaced, as fieldSpecs
        // checks.
        QTest::newRow("date") << "DATA;D;0;0" << true;
        QTest::newRow("three parts") << "NAME;C;49" << false;
        QTest::newRow("no width") << "NAME;C;x;0" << false;
        // Eleven characters; dBASE leaves room for ten and a closing zero byte.
        QTest::newRow("name too long") << "ABCDEFGHIJK;C;1;0" << false;
        QTest::newRow("memo") << "NOTE;M;10;0" << false;
        QTest::newRow("too wide") << "NAME;C;255;0" << false;
        // Three decimals need at least a form like 0.123, five characters with the leading digit
        // and the point, in a field of four.
        QTest::newRow("decimals too many") << "SUM;N;4;3" << false;
        QTest::newRow("cyrillic name") << "ИМЯ;C;4;0" << false;
    }

    void fieldSpecs() {
        QFETCH(QString, spec);
        QFETCH(bool, valid);
        // Whichever way parse() ends is checked: a returned spec must have been valid, and an
        // exception must belong to an invalid one.
        try {
            const DbfFieldSpec field = DbfFieldSpec::parse(spec);
            QVERIFY2(valid, qPrintable(spec));
            QCOMPARE(field.name, field.name.toUpper());
            if (field.type == 'D')
                QCOMPARE(field.width, 8);
        } catch (const DbfError& error) {
            QVERIFY2(!valid, qPrintable(error.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestDbf)
#include "test_dbf.moc"
