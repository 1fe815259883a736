// The server procedures of the period statements, the journal-order No. 10
// and the fuel and lubricants statements as the workstation calls them: the
// result columns it reads by name, the row kinds and orders it relies on,
// the figures of one warehouse, period and part only, and a user who may only
// run them.
#include "DatabaseSession.h"
#include "StatementFixture.h"
#include "support/TestDatabase.h"

#include "platform/fb/Error.h"

#include <QtTest>

using namespace torvek;
using F = StatementFixture;

namespace {

// Turns each row into one line of text, cells in the order of columns, so that a whole result set
// can be compared with a list of literals. A null cell prints as "-". A column the row does not
// have prints as "-" too, because QVariantMap::value returns an invalid QVariant for an unknown
// key; for the procedures, resultColumns is the test that checks the names.
QStringList texts(const QList<QVariantMap>& rows, const QStringList& columns) {
    QStringList lines;
    for (const QVariantMap& row : rows) {
        QStringList values;
        for (const QString& column : columns) {
            const QVariant value = row.value(column);
            // QString::number keeps six significant digits, so 1.005 prints whole, 5.0 prints as
            // "5" and the last-digit noise of sums disappears. From a million up it would switch
            // to the exponent form, which the expected texts would have to follow.
            values << (value.isNull()                        ? QStringLiteral("-")
                       : value.typeId() == QMetaType::Double ? QString::number(value.toDouble())
                                                             : value.toString());
        }
        // Names may hold spaces themselves ("Цех №1"), so a line is only good for comparing, not
        // for splitting back into cells.
        lines << values.join(u' ');
    }
    return lines;
}

// Both ends are included: heads(0, 3) gives the four names HEAD0 to HEAD3. With last below first
// the list is empty.
QStringList heads(int first, int last) {
    QStringList columns;
    for (int head = first; head <= last; ++head)
        columns << QStringLiteral("HEAD%1").arg(head);
    return columns;
}

// The ordering fixes the line order for the comparisons. The text has to end with the ORDER BY
// clause, since journalOrderOfManyWarehouses appends ROWS 1 to it.
const QString jo10Body = QStringLiteral("SELECT * FROM GET_JO10 WHERE P_TYPE <> 0 "
                                        "ORDER BY BLS, P_TYPE, COR_CH, KOD_POST");

} // namespace

// The tests share one database and one session, and QtTest runs them in the order they are
// declared. What one test leaves in the work tables is still there for the next, so each prepares
// its own figures before reading them.
class TestStatementProcedures : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    // Declared after database_ so that it is destroyed before it, should cleanupTestCase not have
    // run.
    std::unique_ptr<test::DatabaseSession> session_;

    // Valid only between initTestCase and cleanupTestCase; outside them the pointer is null.
    test::DatabaseSession& db() { return *session_; }

    // The values follow the order of the question marks in the calls: first day, last day,
    // warehouse, part. GET_OSTAT_GROUP takes the group before the part and so builds its own list.
    static QVariantList period() { return {F::march, F::marchEnd, F::store, 0}; }

    // Prepares the March journal-order of one part in the given session. Callers then read
    // TMP_JO10_2, GET_JO10 and GET_JO_1090 through that same session.
    static void prepareJournal(test::DatabaseSession& db, int part) {
        // A procedure name cannot be bound to a question mark, so it goes into the text; the
        // period and part are bound as values.
        for (const char* procedure : {"PREPARE_JO10", "PREPARE_JO10_3", "PREPARE_JO10_4"})
            db.select(QStringLiteral("SELECT * FROM %1(?, ?, ?)").arg(QLatin1String(procedure)),
                      {F::march, F::marchEnd, part});
        // Comes last: it is given neither period nor part and has to work from what the three
        // calls before it stored.
        db.select(QStringLiteral("SELECT * FROM PREPARE_JO10_2"));
    }

    // One list of calls for two tests, resultColumns and runsWithOnlyTheRightToExecute, so a
    // procedure added here is checked for its column names and its rights at once. The second test
    // leaves the "columns" value unread.
    static void addCalls() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QStringList>("columns");
        // The nine columns that receipt and issue lines have in common; each procedure puts the
        // code and name of its own counterparty in front, which makes eleven.
        const QStringList lines{"P_NUM_DOK", "P_KOD_MAT",  "P_CENA",     "P_KOL_VO", "P_SUMMA",
                                "P_COR_CH",  "P_NAIM_MAT", "P_NAIM_EDM", "P_BLS"};
        QTest::newRow("GET_PRIH_VED_POST")
            << "SELECT * FROM GET_PRIH_VED_POST(?, ?, ?, ?)" << period()
            << (QStringList{"P_POST", "P_NAIM_POST"} + lines);
        QTest::newRow("GET_RASH_VED_POL")
            << "SELECT * FROM GET_RASH_VED_POL(?, ?, ?, ?)" << period()
            << (QStringList{"P_POL", "P_NAIM_POL"} + lines);
        // One set of 23 columns serves all the row kinds of the turnover statement, so a row
        // leaves null those that do not apply to its kind, as turnoverRowKinds shows.
        QTest::newRow("GET_OB_VED_OSTAT")
            << "SELECT * FROM GET_OB_VED_OSTAT(?, ?, ?, ?)" << period()
            << QStringList{"P_SKLAD",      "P_KOD_MAT",     "P_BLS",         "P_CENA",
                           "P_KOL_VO",     "P_SUMMA",       "P_NAIM_EDM",    "P_KOD_EDM",
                           "P_KOD_POLUCH", "P_NUM_DOK",     "P_COR_CH",      "P_KOD_POST",
                           "P_NAIM_POST",  "P_PRIH_SUMMA",  "P_PRIH_KOL_VO", "P_KOD_OTPR",
                           "P_RASH_SUMMA", "P_RASH_KOL_VO", "P_NAIM_POLUCH", "P_TYPE",
                           "P_END_KOL_VO", "P_END_SUMMA",   "P_NAIM_MAT"};
        // The server folds unquoted names to upper case, so the mixed case here makes no
        // difference to the call.
        QTest::newRow("Get_ob_ved_sum_pr")
            << "SELECT * FROM Get_ob_ved_sum_pr(?, ?, ?, ?)" << period()
            << QStringList{"P_SUMMA", "P_COR_CH", "P_BLS"};
        QTest::newRow("Get_ob_ved_sum_ras")
            << "SELECT * FROM Get_ob_ved_sum_ras(?, ?, ?, ?)" << period()
            << QStringList{"P_SUMMA", "P_COR_CH", "P_BLS"};
        // The result columns of this procedure have no P_ prefix, unlike those of the other calls
        // in the list.
        QTest::newRow("GET_OSTAT_GROUP")
            << "SELECT * FROM GET_OSTAT_GROUP(?, ?, ?, ?, ?)"
            << QVariantList{F::march, F::marchEnd, F::store, QStringLiteral("001"), 0}
            << QStringList{"KOD_MAT", "NAIM_MAT", "NAIM_EDM", "CENA", "KOL_VO", "SUMMA"};
        // The preparing procedures return only P_ROWS; their figures go to work tables and are
        // read from there by separate queries.
        for (const char* procedure : {"PREPARE_JO10", "PREPARE_JO10_3", "PREPARE_JO10_4"})
            QTest::newRow(procedure)
                << QStringLiteral("SELECT * FROM %1(?, ?, ?)").arg(QLatin1String(procedure))
                << QVariantList{F::march, F::marchEnd, 0} << QStringList{"P_ROWS"};
        // In runsWithOnlyTheRightToExecute each data row opens a new session, so this call runs
        // there without the other three before it in that session, and must still return a row.
        QTest::newRow("PREPARE_JO10_2")
            << "SELECT * FROM PREPARE_JO10_2" << QVariantList{} << QStringList{"P_ROWS"};
        // Takes a year instead of a first and last day, then the part.
        QTest::newRow("GET_MOVEMENT_GSM") << "SELECT * FROM GET_MOVEMENT_GSM(?, ?)"
                                          << QVariantList{2024, 0} << QStringList{"P_ROWS"};
    }

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>();
        session_ = std::make_unique<test::DatabaseSession>(database_->params());
        // The rows have to be committed by the time the tests run: the storekeeper's session could
        // not see them otherwise, and the rollback in journalOrderOfManyWarehouses would take them
        // away.
        F::fill(db());
    }

    // Ends the connection while the database still exists; database_ itself goes with the test
    // object.
    void cleanupTestCase() { session_.reset(); }

    void resultColumns_data() { addCalls(); }

    // Compares the names as sets: a missing, extra or renamed column fails, a different column
    // order does not.
    void resultColumns() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QStringList, columns);
        const QList<QVariantMap> rows = db().select(sql, params);
        // The names are taken from the first row, so an empty result could not be checked, and
        // first() must not be called on an empty list.
        QVERIFY(!rows.isEmpty());
        QStringList returned = rows.first().keys();
        returned.sort();
        columns.sort();
        QCOMPARE(returned, columns);
    }

    void runsWithOnlyTheRightToExecute_data() { addCalls(); }

    // Connects as a user whose rights come from the TORVEK_READER role alone, runs the call, then
    // shows that the same user cannot change a work table without the procedure.
    void runsWithOnlyTheRightToExecute() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        const QString user = QStringLiteral("KLADOVSHCHIK");
        // Executed again for every data row; granting a role the user already has is not an error.
        database_->execute({QStringLiteral("GRANT TORVEK_READER TO %1").arg(user)});
        fb::ConnectParams reader = database_->params(user);
        // Being granted a role is not enough: its rights apply to the connection that names it.
        reader.role = QStringLiteral("TORVEK_READER");
        test::DatabaseSession storekeeper(reader);
        QVERIFY(!storekeeper.select(sql, params).isEmpty());
        try {
            storekeeper.execute(QStringLiteral("DELETE FROM TMP_JO10_MOV"));
            QFAIL("a reader writes the work tables directly");
        } catch (const fb::Error& error) {
            // SQLCODE -551 means the permission is missing. Comparing the code keeps another
            // failure, such as an unknown table, from passing as a refusal.
            QCOMPARE(error.sqlcode(), -551);
        }
    }

    // The lines of one supplier come together, in name order, with the
    // document order inside; other parts, months and warehouses stay out.
    void receiptAndIssueLinesByCounterparty() {
        // Neither query has an ORDER BY, so the expected lists also fix the order in which the
        // procedures themselves return the rows. That is why Т-1, issued to «Цех №2», comes after
        // Т-4, issued to «Цех №1».
        const QStringList columns{"P_NUM_DOK", "P_KOD_MAT", "P_KOL_VO",  "P_SUMMA",
                                  "P_COR_CH",  "P_BLS",     "P_NAIM_EDM"};
        QCOMPARE(texts(db().select(QStringLiteral("SELECT * FROM GET_PRIH_VED_POST(?, ?, ?, ?)"),
                                   period()),
                       QStringList{"P_POST", "P_NAIM_POST"} + columns),
                 (QStringList{"210001 ООО «Альфа» П-2 10060001 50 1000 6001 1006 М",
                              "210002 ООО «Бета» П-1 10010001 4 20 6001 1001 ШТ",
                              "400001 Петров И. В. П-3 10010002 100 100.5 7101 1001 ШТ"}));
        QCOMPARE(texts(db().select(QStringLiteral("SELECT * FROM GET_RASH_VED_POL(?, ?, ?, ?)"),
                                   period()),
                       QStringList{"P_POL", "P_NAIM_POL"} + columns),
                 (QStringList{"300001 Цех №1 Т-2 10060001 20 400 2301 1006 М",
                              "300001 Цех №1 Т-4 10910001 1 3500 2601 1091 ШТ",
                              "300002 Цех №2 Т-1 10010001 3 15 2001 1001 ШТ",
                              "300002 Цех №2 Т-3 10060001 0.5 0.5 2001 1006 М"}));
    }

    // One material row with the opening, received, issued and closing
    // figures, then its receipt and issue lines, each amount on its line and
    // again in the material's total; a material with nothing at all is left
    // out.
    void turnoverRowKinds() {
        const QList<QVariantMap> rows =
            db().select(QStringLiteral("SELECT * FROM GET_OB_VED_OSTAT(?, ?, ?, ?) "
                                       "ORDER BY P_BLS, P_KOD_MAT, P_TYPE, P_NUM_DOK"),
                        period());
        // Closing is opening plus received less issued: 10 + 4 - 3 = 11 and 50 + 20 - 15 = 55 for
        // the bolt. On a material row an absent movement is 0, while on a line "-" marks a column
        // that does not apply. Totals add up the lines' own amounts: 10060001 issues 20 for 400
        // and 0.5 for 0.5, giving 20.5 for 400.5, not 20.5 times the price of 20.
        QCOMPARE(texts(rows, {"P_TYPE", "P_BLS", "P_KOD_MAT", "P_NUM_DOK", "P_CENA", "P_KOL_VO",
                              "P_SUMMA", "P_PRIH_KOL_VO", "P_PRIH_SUMMA", "P_RASH_KOL_VO",
                              "P_RASH_SUMMA", "P_END_KOL_VO", "P_END_SUMMA"}),
                 (QStringList{"1 1001 10010001 - 5 10 50 4 20 3 15 11 55",
                              "2 1001 10010001 П-1 5 - - 4 20 - - - -",
                              "3 1001 10010001 Т-1 5 - - - - 3 15 - -",
                              "1 1001 10010002 - 1.005 0 0 100 100.5 0 0 100 100.5",
                              "2 1001 10010002 П-3 1.005 - - 100 100.5 - - - -",
                              "1 1006 10060001 - 20 100 2000 50 1000 20.5 400.5 129.5 2599.5",
                              "2 1006 10060001 П-2 20 - - 50 1000 - - - -",
                              "3 1006 10060001 Т-2 20 - - - - 20 400 - -",
                              "3 1006 10060001 Т-3 1 - - - - 0.5 0.5 - -",
                              "1 1091 10910001 - 3500 2 7000 0 0 1 3500 1 3500",
                              "3 1091 10910001 Т-4 3500 - - - - 1 3500 - -"}));
        // All three rows of the bolt repeat its name, unit and warehouse. The name carries the
        // material code in brackets here, while GET_OSTAT_GROUP returns it bare.
        QCOMPARE(texts(rows.mid(0, 3), {"P_NAIM_MAT", "P_NAIM_EDM", "P_KOD_EDM", "P_SKLAD"}),
                 QStringList(3, QStringLiteral("Болт М8 (10010001) ШТ 001 000001")));
        // A receipt line fills only the supplier columns, an issue line only those of the sending
        // warehouse and the recipient.
        QCOMPARE(texts(rows.mid(1, 2), {"P_COR_CH", "P_KOD_POST", "P_NAIM_POST", "P_KOD_OTPR",
                                        "P_KOD_POLUCH", "P_NAIM_POLUCH"}),
                 (QStringList{"6001 210002 ООО «Бета» - - -", "2001 - - 000001 300002 Цех №2"}));
        QCOMPARE(texts(db().select(QStringLiteral("SELECT * FROM Get_ob_ved_sum_pr(?, ?, ?, ?)"),
                                   period()),
                       {"P_BLS", "P_COR_CH", "P_SUMMA"}),
                 (QStringList{"1001 6001 20", "1001 7101 100.5", "1006 6001 1000"}));
        // The same issues as above, summed per balance and correspondent account: the 400.5 of
        // account 1006 splits into 0.5 against 2001 and 400 against 2301.
        QCOMPARE(texts(db().select(QStringLiteral("SELECT * FROM Get_ob_ved_sum_ras(?, ?, ?, ?)"),
                                   period()),
                       {"P_BLS", "P_COR_CH", "P_SUMMA"}),
                 (QStringList{"1001 2001 15", "1006 2001 0.5", "1006 2301 400", "1091 2601 3500"}));
    }

    // What the warehouse held of the group when the period began: the
    // balances brought in, not the receipts; zero balances left out.
    void groupBalancesBroughtIn() {
        // The bolt shows 10 for 50, as brought in: neither the 4 received nor the 3 issued in
        // March changes it.
        QCOMPARE(texts(db().select(QStringLiteral("SELECT * FROM GET_OSTAT_GROUP(?, ?, ?, ?, ?) "
                                                  "ORDER BY KOD_MAT"),
                                   {F::march, F::marchEnd, F::store, QStringLiteral("001"), 0}),
                       {"KOD_MAT", "NAIM_MAT", "NAIM_EDM", "CENA", "KOL_VO", "SUMMA"}),
                 QStringList{QStringLiteral("10010001 Болт М8 ШТ 5 10 50")});
        // A group without balances gives no rows at all, not a row of zeros.
        QVERIFY(db().select(QStringLiteral("SELECT * FROM GET_OSTAT_GROUP(?, ?, ?, ?, ?)"),
                            {F::march, F::marchEnd, F::store, QStringLiteral("003"), 0})
                    .isEmpty());
    }

    // One column per holder of stock and the total after them; the body per
    // balance account, kind, correspondent account and counterparty; the
    // accounts 1091 to 1096 apart, per kind and correspondent account only.
    void journalOrderCrossTab() {
        prepareJournal(db(), 0);
        const QVariantMap headings = db().single(QStringLiteral("SELECT * FROM TMP_JO10_2"));
        QCOMPARE(headings.value(QStringLiteral("P_TYPE")).toInt(), 0);
        // Two holders take HEAD0 and HEAD1 and the total follows in HEAD2, so the place of the
        // total depends on the number of holders. The other 28 of the 31 headings stay null.
        QCOMPARE(texts({headings}, heads(0, 30)),
                 QStringList{QStringLiteral("Склад №1 Склад ГСМ Итого") +
                             QStringLiteral(" -").repeated(28)});

        const QStringList columns =
            QStringList{"BLS", "P_TYPE", "COR_CH", "KOD_POST", "NAIM_POST"} + heads(0, 3);
        // For each account, kind 1 plus kind 2 less kind 3 makes kind 4: for 1001, 50 + 20 + 100.5
        // - 15 = 155.5. Account 1003 has no opening row, so 50000 - 630 - 6180 = 43190. A holder
        // without an amount is null, not 0, and HEAD3 is read to show that nothing follows the
        // total.
        QCOMPARE(texts(db().select(jo10Body), columns),
                 (QStringList{
                     "1001 1 - - - 50 - 50 -", "1001 2 6001 210002 ООО «Бета» 20 - 20 -",
                     "1001 2 7101 400001 Петров И. В. 100.5 - 100.5 -",
                     "1001 3 2001 300002 Цех №2 15 - 15 -", "1001 4 - - - 155.5 - 155.5 -",
                     "1003 2 6001 210001 ООО «Альфа» - 50000 50000 -",
                     "1003 3 2301 300001 Цех №1 - 630 630 -",
                     "1003 3 2301 300002 Цех №2 - 6180 6180 -", "1003 4 - - - - 43190 43190 -",
                     "1006 1 - - - 2000 - 2000 -", "1006 2 6001 210001 ООО «Альфа» 1000 - 1000 -",
                     "1006 3 2001 300002 Цех №2 0.5 - 0.5 -",
                     "1006 3 2301 300001 Цех №1 400 - 400 -", "1006 4 - - - 2599.5 - 2599.5 -"}));
        // The account and counterparty are null because these rows are summed over them. Nothing
        // was received, so there is no row of kind 2, and 7000 - 3500 leaves 3500.
        QCOMPARE(texts(db().select(QStringLiteral("SELECT * FROM GET_JO_1090 "
                                                  "ORDER BY P_TYPE, COR_CH")),
                       QStringList{"P_TYPE", "COR_CH", "BLS", "KOD_POST"} + heads(0, 3)),
                 (QStringList{"1 - - - 7000 - 7000 -", "3 2601 - - 3500 - 3500 -",
                              "4 - - - 3500 - 3500 -"}));
    }

    // More holders than own columns: the first 26 keep theirs, the 27th
    // column sums the rest, the 28th is the total.
    void journalOrderOfManyWarehouses() {
        // Holders 500001 to 500030 each get one bolt with an amount equal to their own number, so
        // every column shows whose figure it holds.
        for (int holder = 1; holder <= 30; ++holder)
            F::balance(db(), QStringLiteral("5000%1").arg(holder, 2, 10, QLatin1Char('0')), F::bolt,
                       1, holder, QDate(2024, 5, 1));
        // prepareJournal is fixed to March, so the steps are repeated here for May, in the same
        // order.
        for (const char* procedure : {"PREPARE_JO10", "PREPARE_JO10_3", "PREPARE_JO10_4"})
            db().select(QStringLiteral("SELECT * FROM %1(?, ?, ?)").arg(QLatin1String(procedure)),
                        {QDate(2024, 5, 1), QDate(2024, 5, 31), 0});
        db().select(QStringLiteral("SELECT * FROM PREPARE_JO10_2"));
        const QVariantMap headings = db().single(QStringLiteral("SELECT * FROM TMP_JO10_2"));
        QCOMPARE(headings.value(QStringLiteral("HEAD0")).toString(), QStringLiteral("500001"));
        QCOMPARE(headings.value(QStringLiteral("HEAD25")).toString(), QStringLiteral("500026"));
        QCOMPARE(headings.value(QStringLiteral("HEAD26")).toString(), QStringLiteral("Прочие"));
        QCOMPARE(headings.value(QStringLiteral("HEAD27")).toString(), QStringLiteral("Итого"));
        QVERIFY(headings.value(QStringLiteral("HEAD28")).isNull());
        const QVariantMap opening = db().single(jo10Body + QStringLiteral(" ROWS 1"));
        // HEAD24 and HEAD25 are holders 25 and 26; HEAD26 is 27 + 28 + 29 + 30 = 114; HEAD27 is
        // the sum of 1 to 30, 465. HEAD28 stays empty.
        QCOMPARE(texts({opening}, QStringList{"P_TYPE"} + heads(24, 28)),
                 QStringList{QStringLiteral("1 25 26 114 465 -")});
        // Takes back the thirty May balances, so that the tests after this one do not meet them.
        db().rollback();
    }

    // Per sending warehouse and fuel group, month by month of one year and
    // one part; groups the rule does not list stay out.
    void fuelIssuesPerMonth() {
        // P_ROWS is the number of rows put into TMP_MOV_GSM, the two compared below.
        QCOMPARE(db().single(QStringLiteral("SELECT * FROM GET_MOVEMENT_GSM(?, ?)"), {2024, 0})
                     .value(QStringLiteral("P_ROWS"))
                     .toInt(),
                 2);
        const QStringList months{"KOL_VO1", "SUMMA1", "KOL_VO2", "KOL_VO3", "SUMMA3", "KOL_VO12"};
        // The rows sort by group name, so 013 comes before 003. A month without issues holds 0,
        // not null, while KOD_MAT is null because a row stands for a whole group.
        QCOMPARE(texts(db().select(QStringLiteral("SELECT * FROM TMP_MOV_GSM "
                                                  "ORDER BY NAIM_SKLAD, NAIM_KG")),
                       QStringList{"KOD_SKLAD", "NAIM_SKLAD", "KG", "NAIM_KG", "KOD_MAT"} + months),
                 (QStringList{"000002 Склад ГСМ 013 Масла - 0 0 0 4 800 0",
                              "000002 Склад ГСМ 003 Топливо - 30 1500 0 112.6 5630 0"}));
        // A second run replaces the rows of the first.
        db().select(QStringLiteral("SELECT * FROM GET_MOVEMENT_GSM(?, ?)"), {2024, 1});
        // Read without any condition, so a row left from part 0 would show up here.
        QCOMPARE(
            texts(db().select(QStringLiteral("SELECT * FROM TMP_MOV_GSM")), {"NAIM_KG", "KOL_VO3"}),
            QStringList{QStringLiteral("Топливо 7")});
    }
};

QTEST_MAIN(TestStatementProcedures)
#include "test_statement_procedures.moc"
