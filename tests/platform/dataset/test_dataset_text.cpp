// The text handling of datasets: named parameters, the ordering line and the
// display formats. No database needed.
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/OrderLine.h"
#include "platform/dataset/ParameterizedSql.h"

#include <QDateTime>
#include <QLocale>
#include <QtTest>

using namespace torvek;
using dataset::DisplayFormat;
using dataset::OrderLine;
using dataset::ParameterizedSql;

// The data table of displayFormats carries fb::ColumnType in a column, so the type has to be known
// to the meta-type system. The macro belongs at global scope.
Q_DECLARE_METATYPE(fb::ColumnType)

class TestDatasetText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and each data row. displayFormats changes the process-wide default
    // locale, and without this step ru_RU would leak into whatever runs next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Each row gives the text, the same text with the recognised names turned into ?, and the
    // names in the order of those marks. QTest turns the plain literals into QString through
    // UTF-8, so the columns are declared as QString.
    void namedParametersBecomePositional_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("positional");
        QTest::addColumn<QStringList>("positionNames");
        QTest::newRow("one") << "SELECT * FROM T WHERE A = :PAR_A"
                             << "SELECT * FROM T WHERE A = ?" << QStringList{"PAR_A"};
        // Names come out in upper case, and a name used twice is listed twice, once for each ?
        // that needs a value.
        QTest::newRow("repeated, any case")
            << "WHERE A = :par_sklad OR B = :PAR_SKLAD AND C = :Par_From_Period"
            << "WHERE A = ? OR B = ? AND C = ?"
            << QStringList{"PAR_SKLAD", "PAR_SKLAD", "PAR_FROM_PERIOD"};
        // Both halves of the doubled quote belong to the literal, which goes on to the quote after
        // NOT_ME; the search for names resumes there and finds :ME.
        QTest::newRow("inside single-quoted literal with doubled quote")
            << "SELECT 'it''s :NOT_ME', :ME FROM T"
            << "SELECT 'it''s :NOT_ME', ? FROM T" << QStringList{"ME"};
        QTest::newRow("double quotes are literals in dialect 1")
            << "SELECT \":NOT_ME\" FROM T WHERE X=:ME"
            << "SELECT \":NOT_ME\" FROM T WHERE X=?" << QStringList{"ME"};
        QTest::newRow("line comment")
            << "SELECT 1 -- :NOT_ME\nFROM T WHERE X = :ME"
            << "SELECT 1 -- :NOT_ME\nFROM T WHERE X = ?" << QStringList{"ME"};
        // A line break does not end this kind of comment. Digits and $ may follow the first letter
        // of a name, so ME$1 is taken whole.
        QTest::newRow("block comment over lines")
            << "SELECT /* :NOT_ME\n:NOR_ME */ :ME$1 FROM T"
            << "SELECT /* :NOT_ME\n:NOR_ME */ ? FROM T" << QStringList{"ME$1"};
        // No exception for a broken text: it passes through unchanged and yields no names.
        QTest::newRow("unterminated literal swallows the rest")
            << "SELECT 'open :NOT_ME"
            << "SELECT 'open :NOT_ME" << QStringList{};
        // The first colon lies in a literal; the second is followed by a digit, which cannot start
        // a name, so :1 stays in the text.
        QTest::newRow("colon without a name")
            << "SELECT a, b FROM T WHERE x = ': ' || :1"
            << "SELECT a, b FROM T WHERE x = ': ' || :1" << QStringList{};
        QTest::newRow("cyrillic literal around")
            << "SELECT 'Приход: :НЕТ' FROM T WHERE N = :N"
            << "SELECT 'Приход: :НЕТ' FROM T WHERE N = ?" << QStringList{"N"};
    }

    void namedParametersBecomePositional() {
        QFETCH(QString, text);
        QFETCH(QString, positional);
        QFETCH(QStringList, positionNames);
        const ParameterizedSql sql = ParameterizedSql::parse(text);
        QCOMPARE(sql.positionalText(), positional);
        QCOMPARE(sql.positionNames(), positionNames);
    }

    // names() drops repeats by their upper-case form and keeps the order of first appearance, so
    // B_PAR comes before A_PAR. C is a column in this text, not a parameter.
    void uniqueNamesKeepTheirFirstOrder() {
        const ParameterizedSql sql =
            ParameterizedSql::parse("WHERE A = :B_PAR AND C = :A_PAR AND D = :b_par");
        QCOMPARE(sql.names(), (QStringList{"B_PAR", "A_PAR"}));
        QVERIFY(sql.hasName("a_par"));
        QVERIFY(!sql.hasName("C"));
    }

    void orderLineIsReplaced_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        QTest::newRow("last line replaced")
            << "SELECT * FROM GET_PRIHOD(:A)\nWHERE X = 1\nORDER BY IDNUM"
            << "NAIM_POST"
            << "SELECT * FROM GET_PRIHOD(:A)\nWHERE X = 1\nORDER BY NAIM_POST";
        // The line is recognised despite case, indentation and wide spacing, and is replaced
        // whole: the second column and DESC go too.
        QTest::newRow("lower case and indented order line")
            << "SELECT *\nFROM T\n   order   by A, B DESC"
            << "C"
            << "SELECT *\nFROM T\nORDER BY C";
        // Lines of nothing but spaces count as blank, so ORDER BY A is still the last line that
        // matters.
        QTest::newRow("trailing blank lines dropped") << "SELECT *\nFROM T\nORDER BY A\n\n  \n"
                                                      << "B"
                                                      << "SELECT *\nFROM T\nORDER BY B";
        // The line examined is the last one with text. Here it is FROM T, so the new line is
        // appended and the earlier one stays.
        QTest::newRow("an earlier ORDER BY is not the last line")
            << "SELECT *\nORDER BY A\nFROM T"
            << "B"
            << "SELECT *\nORDER BY A\nFROM T\nORDER BY B";
        QTest::newRow("no order line: appended") << "SELECT *\nFROM SERV_INFO"
                                                 << "IDNUM"
                                                 << "SELECT *\nFROM SERV_INFO\nORDER BY IDNUM";
        QTest::newRow("ORDER_X is no order line") << "SELECT *\nFROM T\nORDER_X"
                                                  << "A"
                                                  << "SELECT *\nFROM T\nORDER_X\nORDER BY A";
        QTest::newRow("windows line ends") << "SELECT *\r\nFROM T\r\nORDER BY A"
                                           << "B"
                                           << "SELECT *\r\nFROM T\r\nORDER BY B";
    }

    void orderLineIsReplaced() {
        QFETCH(QString, text);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        QCOMPARE(OrderLine::replace(text, column), expected);
    }

    // A column name goes into the SQL as text, as orderLineIsReplaced shows, because a parameter
    // cannot stand for an identifier. This check is what tells a single name from a list, a
    // direction or a second statement.
    void onlyPlainIdentifiersOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("field") << "NAIM_POST" << true;
        QTest::newRow("dollar") << "RDB$DB_KEY" << true;
        QTest::newRow("two columns") << "A, B" << false;
        QTest::newRow("direction") << "A DESC" << false;
        QTest::newRow("statement") << "A; DELETE FROM T" << false;
        QTest::newRow("comment") << "A--" << false;
        // SQL would read ORDER BY 1 as a column position, but it is no identifier and is refused.
        QTest::newRow("number") << "1" << false;
        QTest::newRow("empty") << "" << false;
    }

    void onlyPlainIdentifiersOrder() {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(OrderLine::isPlainIdentifier(name), plain);
    }

    void displayFormats_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<fb::ColumnType>("type");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        using T = fb::ColumnType;
        // Day, month, minute and second are all below ten, so a missing leading zero would show.
        const QDateTime moment(QDate(2001, 3, 5), QTime(14, 7, 9));
        QTest::newRow("quantity") << QVariant(12.5) << T::Double << "0.000"
                                  << "C"
                                  << "12.500";
        QTest::newRow("quantity rounds") << QVariant(0.0005) << T::Double << "0.000"
                                         << "C"
                                         << "0.001";
        // The default locale names months and days; numbers keep the
        // system's separator (C here).
        QTest::newRow("quantity, Russian default locale")
            << QVariant(1234.5) << T::Double << "0.000"
            << "ru_RU"
            << "1234.500";
        QTest::newRow("amount") << QVariant(1250.0) << T::Double << "0.00"
                                << "C"
                                << "1250.00";
        QTest::newRow("amount of an integer column") << QVariant(7) << T::Integer << "0.00"
                                                     << "C"
                                                     << "7.00";
        QTest::newRow("negative amount") << QVariant(-3.456) << T::Double << "0.00"
                                         << "C"
                                         << "-3.46";
        // Rounded to two decimals this is zero; the sign of the unrounded number must not survive
        // as -0.00.
        QTest::newRow("no minus for a rounded zero") << QVariant(-0.001) << T::Double << "0.00"
                                                     << "C"
                                                     << "0.00";
        QTest::newRow("grouped") << QVariant(1234567.891) << T::Double << "#,##0.00"
                                 << "C"
                                 << "1,234,567.89";
        // # stands for a digit shown when it is needed: 2.5 does not become 2.50. For 2.0 in the
        // next row the point goes as well.
        QTest::newRow("optional decimals") << QVariant(2.5) << T::Double << "0.##"
                                           << "C"
                                           << "2.5";
        QTest::newRow("optional decimals all gone") << QVariant(2.0) << T::Double << "0.##"
                                                    << "C"
                                                    << "2";
        // A half goes away from zero here; rounding to the even neighbour would give 2.
        QTest::newRow("whole number") << QVariant(2.5) << T::Double << "0"
                                      << "C"
                                      << "3";
        QTest::newRow("date") << QVariant(moment) << T::DateTime << "dd.mm.yyyy"
                              << "C"
                              << "05.03.2001";
        // mm is the month and nn the minutes, unlike QDateTime::toString(), where case tells MM
        // from mm.
        QTest::newRow("date and time") << QVariant(moment) << T::DateTime << "dd.mm.yyyy hh:nn:ss"
                                       << "C"
                                       << "05.03.2001 14:07:09";
        QTest::newRow("date value of a date column")
            << QVariant(QDate(2001, 12, 31)) << T::Date << "dd.mm.yyyy"
            << "C"
            << "31.12.2001";
        // A null shows as empty text, not as 0.00.
        QTest::newRow("null") << QVariant() << T::Double << "0.00"
                              << "C"
                              << "";
        QTest::newRow("text ignores the pattern")
            << QVariant(QStringLiteral("Кабель")) << T::Text << "0.00"
            << "C"
            << "Кабель";
        // The sum is 0.30000000000000004 at full precision; with no pattern it is shown in fewer
        // digits, which hides the binary remainder.
        QTest::newRow("plain double") << QVariant(0.1 + 0.2) << T::Double << ""
                                      << "C"
                                      << "0.3";
        QTest::newRow("plain double, Russian default locale") << QVariant(12.5) << T::Double << ""
                                                              << "ru_RU"
                                                              << "12.5";
        // With no pattern, a time of exactly midnight is taken as no time and left out; the next
        // row, with 14:07:09, keeps it.
        QTest::newRow("plain midnight date")
            << QVariant(QDateTime(QDate(2001, 3, 5), QTime(0, 0))) << T::DateTime << ""
            << "C"
            << "05.03.2001";
        QTest::newRow("plain date with time") << QVariant(moment) << T::DateTime << ""
                                              << "C"
                                              << "05.03.2001 14:07:09";
    }

    void displayFormats() {
        QFETCH(QVariant, value);
        QFETCH(fb::ColumnType, type);
        QFETCH(QString, pattern);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(DisplayFormat::apply(value, type, pattern), expected);
    }
};

QTEST_GUILESS_MAIN(TestDatasetText)
#include "test_dataset_text.moc"
