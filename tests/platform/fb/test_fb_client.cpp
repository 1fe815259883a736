// The Firebird client layer against a real embedded database.
#include "support/TestDatabase.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <ibase.h>

using namespace torvek;

// Runs the client layer against one embedded database that is created before the first test and
// dropped from the object after the last. The tests share one attachment and one table T, and each
// opens its own transaction, prepares statements on it, binds, executes and fetches. Committed
// rows stay in T from test to test, so the order of the slots matters: the duplicate key case
// relies on a row left by the round trip, and the commit tests use ID ranges of their own.
// Failures are expected as fb::Error, with a non-zero sqlcode from the server and 0 when the
// client itself refuses the text.
class TestFbClient : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    // Declared after database_, so it would also be destroyed first; cleanupTestCase keeps the
    // same order explicitly, detaching before the database object goes.
    fb::Attachment attachment_;

    // For statements without parameters or wanted results. The statement lives only for this call,
    // and an fb::Error passes through to the caller, which the server error test depends on.
    void exec(fb::Transaction& transaction, const QString& sql) {
        fb::Statement statement(transaction, sql);
        statement.execute();
    }

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Embedded, false, false});
        attachment_ = fb::Attachment::attach(database_->params());
        fb::Transaction transaction(attachment_);
        exec(transaction,
             QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, CODE CHAR(6), "
                            "NAIM VARCHAR(150), QTY DOUBLE PRECISION, AMOUNT NUMERIC(15,2), "
                            "D DATE, SMALL SMALLINT, NOTE BLOB SUB_TYPE TEXT)"));
        // Other transactions see the new table only once this one has committed, and each later
        // test starts its own.
        transaction.commit();
    }

    void cleanupTestCase() {
        attachment_.detach();
        database_.reset();
    }

    void dialectAndCharset() {
        fb::Transaction transaction(attachment_);
        // 7/2 tells the dialects apart by behaviour: dialect 1 divides integers into a double,
        // 3.5, while dialect 3 would give 3. The character set name is a padded CHAR column, hence
        // the trim below.
        fb::Statement statement(
            transaction,
            QStringLiteral("SELECT MON$SQL_DIALECT, 7/2, "
                           "(SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE) FROM MON$DATABASE"));
        statement.execute();
        QVERIFY(statement.fetch());
        QCOMPARE(statement.asInt(0), 1);
        QCOMPARE(statement.asDouble(1), 3.5);
        QCOMPARE(statement.asString(2).trimmed(), QStringLiteral("WIN1251"));
    }

    void roundTripOfEveryType_data() {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QVariant>("naim");
        QTest::addColumn<QVariant>("qty");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QVariant>("small");
        QTest::addColumn<QVariant>("note");
        // A dialect 1 DATE carries a time of day as well, down to a ten-thousandth of a second, so
        // the 250 ms must survive the trip.
        const QDateTime moment(QDate(2001, 3, 5), QTime(14, 30, 15, 250));
        // The code fills CHAR(6) exactly and its leading zeros must stay, so it may not pass
        // through a number. The name mixes Cyrillic with «, », № and ё, which all have a place in
        // WIN1251.
        QTest::newRow("cyrillic") << QVariant(QStringLiteral("000001"))
                                  << QVariant(QStringLiteral("Кабель ВВГ 3х2,5 «медь» №1 ёЁ"))
                                  << QVariant(12.345) << QVariant(1234.56) << QVariant(moment)
                                  << QVariant(7)
                                  << QVariant(QStringLiteral("Примечание\nстрока 2"));
        // An invalid QVariant stands for NULL in these rows.
        QTest::newRow("nulls") << QVariant() << QVariant() << QVariant() << QVariant() << QVariant()
                               << QVariant() << QVariant();
        // A QVariant holding a null QString is itself valid, so CODE must come back as empty text
        // and not as NULL. 17 November 1858 is day zero of the engine's date count, and -32768 is
        // the lowest SMALLINT: both are values that a careless null or range check would lose.
        QTest::newRow("empty and zero")
            << QVariant(QString()) << QVariant(QStringLiteral("")) << QVariant(0.0) << QVariant(0.0)
            << QVariant(QDateTime(QDate(1858, 11, 17), QTime(0, 0))) << QVariant(-32768)
            << QVariant(QStringLiteral(""));
        // Every value is bound as text and has to arrive in the column's own type: "1,5" with a
        // decimal comma as 1.5, "05.03.2001" as 5 March at midnight, "12" as an integer.
        QTest::newRow("text converted to the declared types")
            << QVariant(QStringLiteral("AB")) << QVariant(QStringLiteral("x"))
            << QVariant(QStringLiteral("1,5")) << QVariant(QStringLiteral("2.25"))
            << QVariant(QStringLiteral("05.03.2001")) << QVariant(QStringLiteral("12"))
            << QVariant(QStringLiteral("y"));
    }

    void roundTripOfEveryType() {
        QFETCH(QVariant, code);
        QFETCH(QVariant, naim);
        QFETCH(QVariant, qty);
        QFETCH(QVariant, amount);
        QFETCH(QVariant, date);
        QFETCH(QVariant, small);
        QFETCH(QVariant, note);
        // Static because the slot runs once per data row while T keeps the committed rows: the
        // four rows get IDs 1 to 4. The duplicate key case later inserts ID 1 again and needs it
        // to be there.
        static int id = 0;
        ++id;
        fb::Transaction transaction(attachment_);
        fb::Statement insert(transaction,
                             QStringLiteral("INSERT INTO T (ID, CODE, NAIM, QTY, AMOUNT, D, SMALL, "
                                            "NOTE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        QCOMPARE(insert.paramCount(), 8);
        insert.setInt(0, id);
        const QVariant values[] = {code, naim, qty, amount, date, small, note};
        // Parameter 0 is the ID, so values[i] goes to parameter i + 1. The SELECT below leaves the
        // ID out, which makes column i line up with values[i] again.
        for (int i = 0; i < 7; ++i)
            insert.setValue(i + 1, values[i]);
        insert.execute();
        QCOMPARE(insert.affectedRows(), 1);
        // Makes the row permanent but leaves the transaction usable for the SELECT that follows.
        transaction.commitRetaining();

        fb::Statement select(transaction, QStringLiteral("SELECT CODE, NAIM, QTY, AMOUNT, D, "
                                                         "SMALL, NOTE FROM T WHERE ID = ?"));
        select.setInt(0, id);
        select.execute();
        QVERIFY(select.fetch());
        QCOMPARE(select.columnName(1), QStringLiteral("NAIM"));
        QCOMPARE(select.columnType(0), fb::ColumnType::Text);
        QCOMPARE(select.columnWidth(0), 6);
        QCOMPARE(select.columnType(2), fb::ColumnType::Double);
        QCOMPARE(select.columnType(4), fb::ColumnType::DateTime);
        QCOMPARE(select.columnType(5), fb::ColumnType::Integer);
        for (int i = 0; i < 7; ++i) {
            const QVariant expected = values[i];
            const QVariant actual = select.value(i);
            // NULL has to show in both ways of asking, isNull() and an invalid value(). The rest
            // of the loop compares contents and is skipped.
            if (!expected.isValid()) {
                QVERIFY2(select.isNull(i), qPrintable(select.columnName(i)));
                QVERIFY(!actual.isValid());
                continue;
            }
            QVERIFY2(!select.isNull(i), qPrintable(select.columnName(i)));
            // The branch follows the type the column reports, not the type that was bound, since
            // the text row binds strings to numeric and date columns.
            switch (select.columnType(i)) {
            case fb::ColumnType::Double:
                // Going through text gives one path for both kinds of input: 12.345 becomes
                // "12.345" and back, and "1,5" becomes "1.5" and then 1.5. QCOMPARE on doubles
                // allows a small relative difference.
                QCOMPARE(
                    actual.toDouble(),
                    expected.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
                break;
            case fb::ColumnType::DateTime: {
                // Text is parsed here independently of the client layer: "05.03.2001" gives
                // 2001-03-05 00:00. Other values are already a QDateTime.
                const QDateTime want =
                    expected.metaType().id() == QMetaType::QString
                        ? QDateTime(
                              QDate::fromString(expected.toString(), QStringLiteral("dd.MM.yyyy")),
                              QTime(0, 0))
                        : expected.toDateTime();
                QCOMPARE(actual.toDateTime(), want);
                break;
            }
            case fb::ColumnType::Integer:
                QCOMPARE(actual.toInt(), expected.toInt());
                break;
            // Text columns and the blob end here. "AB" must return without the four blanks that
            // CHAR(6) adds, and a null QString compares equal to an empty one.
            default:
                QCOMPARE(actual.toString(), expected.toString());
            }
        }
        // ID is the primary key, so a second row cannot exist and the cursor must report its end.
        QVERIFY(!select.fetch());
    }

    void charColumnsComeBackTrimmed() {
        fb::Transaction transaction(attachment_);
        fb::Statement select(transaction, QStringLiteral("SELECT CAST('ab' AS CHAR(6)), "
                                                         "CAST(' ' AS CHAR(3)) FROM RDB$DATABASE"));
        select.execute();
        QVERIFY(select.fetch());
        QCOMPARE(select.asString(0), QStringLiteral("ab"));
        // Three blanks trim down to nothing, yet the value is still not NULL; the next check keeps
        // the two apart.
        QCOMPARE(select.asString(1), QString());
        QVERIFY(!select.isNull(1));
    }

    void serverErrorsCarrySqlcodeCodesAndText_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("sqlcode");
        QTest::addColumn<qint64>("engineCode");
        QTest::addColumn<QString>("text");
        QTest::newRow("syntax") << QStringLiteral("SELEC 1 FROM RDB$DATABASE") << -104
                                << qint64(isc_sqlerr) << QStringLiteral("Token unknown");
        QTest::newRow("unknown table")
            << QStringLiteral("SELECT * FROM NO_SUCH_TABLE") << -204
            << qint64(isc_dsql_relation_err) << QStringLiteral("NO_SUCH_TABLE");
        // Fails only because the round trip test has already committed a row with ID 1.
        QTest::newRow("duplicate key")
            << QStringLiteral("INSERT INTO T (ID) VALUES (1)") << -803
            << qint64(isc_unique_key_violation) << QStringLiteral("PRIMARY or UNIQUE KEY");
        // The text given in the block replaces the 'x' the exception was created with, so finding
        // it proves that the message itself was decoded from the server's character set.
        QTest::newRow("exception text in cyrillic")
            << QStringLiteral(
                   "EXECUTE BLOCK AS BEGIN EXCEPTION TEST_EX 'Нет объектов расхода'; END")
            << -836 << qint64(isc_except) << QStringLiteral("Нет объектов расхода");
    }

    void serverErrorsCarrySqlcodeCodesAndText() {
        QFETCH(QString, sql);
        QFETCH(int, sqlcode);
        QFETCH(qint64, engineCode);
        QFETCH(QString, text);
        {
            // Runs before every data row, though only the last one uses TEST_EX. The inner scope
            // finishes this transaction before the one under test begins.
            fb::Transaction ddl(attachment_);
            try {
                exec(ddl, QStringLiteral("CREATE EXCEPTION TEST_EX 'x'"));
                ddl.commit();
            } catch (const fb::Error&) {
                ddl.rollback(); // made by an earlier row
            }
        }
        fb::Transaction transaction(attachment_);
        try {
            exec(transaction, sql);
            // QFAIL records the failure and returns from the slot; it does not throw fb::Error, so
            // the handler below cannot swallow it.
            QFAIL("the statement should have failed");
        } catch (const fb::Error& error) {
            QCOMPARE(error.sqlcode(), sqlcode);
            QVERIFY2(error.hasEngineCode(engineCode), error.what());
            QVERIFY2(error.message().contains(text), error.what());
        }
    }

    void textWithoutWin1251FormIsRefusedBeforeTheServer() {
        fb::Transaction transaction(attachment_);
        fb::Statement insert(transaction,
                             QStringLiteral("INSERT INTO T (ID, NAIM) VALUES (900, ?)"));
        try {
            // WIN1251 has a euro sign, so only ✓ is at fault, and the message must name it by code
            // point. The throw comes from binding, before any execute, which is why sqlcode is 0.
            insert.setString(0, QStringLiteral("Цена €5 ✓"));
            QFAIL("text with ✓ must be refused");
        } catch (const fb::Error& error) {
            QCOMPARE(error.sqlcode(), 0);
            QVERIFY(error.message().contains(QStringLiteral("U+2713")));
        }
    }

    void tooLongTextIsRefused() {
        fb::Transaction transaction(attachment_);
        fb::Statement insert(transaction,
                             QStringLiteral("INSERT INTO T (ID, CODE) VALUES (901, ?)"));
        // Seven characters for a CHAR(6). Binding throws, so the value is neither cut short nor
        // sent.
        QVERIFY_THROWS_EXCEPTION(fb::Error, insert.setString(0, QStringLiteral("1234567")));
    }

    void commitRetainingKeepsStatementsAndRollbackUndoes() {
        fb::Transaction transaction(attachment_);
        fb::Statement insert(transaction, QStringLiteral("INSERT INTO T (ID, NAIM) VALUES (?, ?)"));
        // The bound keeps out the low IDs of the earlier tests. The next test commits IDs from
        // 10000 up, so this one has to run before it.
        fb::Statement count(transaction, QStringLiteral("SELECT COUNT(*) FROM T WHERE ID >= 1000"));
        const auto rows = [&]() {
            count.execute();
            count.fetch();
            const qint64 n = count.asInt(0);
            // Closes the cursor so that the same prepared statement can be executed again on the
            // next call.
            count.close();
            return n;
        };
        insert.setInt(0, 1000);
        insert.setString(1, QStringLiteral("первая"));
        insert.execute();
        transaction.commitRetaining();
        // Row 1000 is committed by now and 1001 is not. Both prepared statements go on working
        // after the retaining commit, and the count of 2 includes the uncommitted row.
        insert.setInt(0, 1001);
        insert.execute();
        QCOMPARE(rows(), 2);
        // Undoes only the work since the last retaining commit: 1001 goes and 1000 stays. The
        // count is then executed once more on the same transaction object.
        transaction.rollback();
        QCOMPARE(rows(), 1);
    }

    // A long run of commits leaves no old transaction active on the server:
    // the header's next and oldest active transactions stay together.
    void commitRetainingDoesNotPinTheOldestTransaction() {
        fb::Transaction transaction(attachment_);
        fb::Statement insert(transaction, QStringLiteral("INSERT INTO T (ID, NAIM) VALUES (?, ?)"));
        for (int i = 0; i < 2000; ++i) {
            insert.setInt(0, 10000 + i);
            insert.setString(1, QStringLiteral("строка"));
            insert.execute();
            transaction.commitRetaining();
        }
        QProcess fbstat;
        // Reads the header page with the fbstat tool, which must be on the search path; if it
        // cannot start, waitForFinished returns false and the test fails.
        fbstat.start(QStringLiteral("fbstat"), {QStringLiteral("-h"), database_->path()});
        QVERIFY(fbstat.waitForFinished(30000));
        const QString header = QString::fromLocal8Bit(fbstat.readAllStandardOutput());
        const auto number = [&header](const char* name) {
            const QRegularExpression pattern(QString::fromLatin1(name) +
                                             QStringLiteral("\\s+(\\d+)"));
            // Without a match the capture is empty and converts to 0, which the check on both
            // numbers below turns into a failure that prints the header.
            return pattern.match(header).captured(1).toLongLong();
        };
        const qint64 next = number("Next transaction");
        const qint64 oldestActive = number("Oldest active");
        QVERIFY2(next > 2000 && oldestActive > 0, qPrintable(header));
        // A transaction pinned since the start of the loop would leave a gap of about 2000; a few
        // numbers are allowed for those in use around the reading.
        QVERIFY2(next - oldestActive <= 3, qPrintable(header));
    }

    void executeProcedureReturnsItsRowOnce() {
        fb::Transaction transaction(attachment_);
        exec(transaction, QStringLiteral("CREATE OR ALTER PROCEDURE P_TWICE (X INTEGER) RETURNS (Y "
                                         "INTEGER) AS BEGIN Y = X * 2; SUSPEND; END"));
        // The procedure must be committed before the statements below are prepared against it.
        transaction.commitRetaining();
        fb::Statement call(transaction, QStringLiteral("EXECUTE PROCEDURE P_TWICE(?)"));
        call.setInt(0, 21);
        call.execute();
        QVERIFY(call.fetch());
        // The lookup ignores case: the column is Y because the engine folds unquoted names to
        // upper case.
        QCOMPARE(call.asInt(call.columnIndex(u"y")), 42);
        QVERIFY(!call.fetch());

        // SUSPEND lets the same procedure be read as a table, here through an ordinary cursor: 5 *
        // 2 = 10.
        fb::Statement select(transaction, QStringLiteral("SELECT * FROM P_TWICE(?)"));
        QVERIFY(select.isSelect());
        select.setInt(0, 5);
        select.execute();
        QVERIFY(select.fetch());
        QCOMPARE(select.value(0), QVariant(10));
    }

    void attachedUserNamesListTheAttachments() {
        fb::ConnectParams other = database_->params(QStringLiteral("STOREKEEPER"));
        // Has to stay in scope while the names are read, as the list covers current attachments
        // only.
        fb::Attachment second = fb::Attachment::attach(other);
        const QStringList names = attachment_.attachedUserNames();
        QVERIFY2(names.contains(QStringLiteral("SYSDBA")), qPrintable(names.join(u',')));
        QVERIFY2(names.contains(QStringLiteral("STOREKEEPER")), qPrintable(names.join(u',')));
    }

    void missingDatabaseFails() {
        fb::ConnectParams params = database_->params();
        params.database = QStringLiteral("/nonexistent/folder/x.fdb");
        try {
            fb::Attachment::attach(params);
            QFAIL("attaching a missing file must fail");
        } catch (const fb::Error& error) {
            // A non-zero code shows that the refusal came from the engine and not from the
            // client's own checks.
            QVERIFY(error.sqlcode() != 0);
            QVERIFY(!error.message().isEmpty());
        }
    }
};

// Starts the tests without a GUI application. The moc output is included after it because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFbClient)
#include "test_fb_client.moc"
