// The server side of the daily report: the export procedures return exactly
// the receiving tables' types, the deletions keep to the period, the merges
// update by code and keep the sender's stamps.
#include "DatabaseSession.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace torvek;

namespace {

// Midnight of the given day. Period bounds and stamps go in and are compared in this one form, so
// no time of day can make two equal dates differ.
QDateTime day(int year, int month, int dayOfMonth) {
    return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0));
}

// Takes one column out of a result in row order, so a comparison of lists checks the order as
// well. The trim matters for names from the system tables, which Firebird pads with blanks.
QStringList names(const QList<QVariantMap>& rows, const QString& column) {
    QStringList result;
    for (const QVariantMap& row : rows)
        result << row.value(column).toString().trimmed();
    return result;
}

} // namespace

// Checks the mail procedures on one database and one session that serve all the tests. What a test
// leaves uncommitted is rolled back by cleanup; what it commits stays for the tests after it
// unless it deletes the rows itself. The exports are checked first by their declared types and
// then by the rows they return, the merges by staging rows in the _IMP tables, calling the
// procedure and reading the cards.
class TestMailProcedures : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    // Declared after the database, so it is destroyed first and the connection closes before the
    // database goes.
    std::unique_ptr<test::DatabaseSession> session_;

    test::DatabaseSession& db() { return *session_; }

private Q_SLOTS:
    // The database has to exist first, since the session connects with its parameters.
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>();
        session_ = std::make_unique<test::DatabaseSession>(database_->params());
    }

    // Qt Test calls this after each test function and after each of its data rows, so one row's
    // uncommitted inserts and merges are gone before the next begins.
    void cleanup() { db().rollback(); }

    // Each row names a procedure, the table that receives its output, and the output columns in
    // their declared order, parted by single spaces because the test splits the text there.
    void exportReturnsTheTargetTypes_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        // The three stock exports are held against the stock tables themselves.
        QTest::newRow("balances")
            << "GET_MAIL_OSTATKY"
            << "OSTATKY"
            << "SKLAD KOD_MAT BLS CENA KOL_VO PLACE_STELL PLACE_CELL OT_PERIOD DATE_M IDUSER SUMMA";
        QTest::newRow("receipts")
            << "GET_MAIL_PRIHOD"
            << "PRIHOD"
            << "NUM_DOK DATE_DOK NUM_DOK_POR POLUCH POST KOD_MAT KOL_VO DATE_M OT_PERIOD IDUSER "
               "OPER STR_COMP KOD_A_UCHET COR_CH NUM_SOPR_DOK NUM_PLAT_DOK KOL_VO_FIKTIV "
               "STAV_NDS PLACE_STELL PLACE_CELL";
        QTest::newRow("issues") << "GET_MAIL_RASHOD"
                                << "RASHOD"
                                << "NUM_DOK DATE_DOK NUM_DOK_POR OTPR POLUCH KOD_MAT KOL_VO OPER "
                                   "KOD_A_UCHET DATE_M OT_PERIOD IDUSER COR_CH KOL_VO_FIKTIV "
                                   "STAV_NDS OTVET";
        // The cards are held against their _IMP tables instead, the staging tables from which the
        // merges further down take their rows.
        QTest::newRow("materials") << "GET_MAIL_KART_MAT"
                                   << "KART_MAT_IMP"
                                   << "KOD_MAT NAIM KOD_EDM BLS NORMA CENA MARKA TSORT PROFIL "
                                      "TSIZE NIMENKL_NUM SROK_GODN DATE_M IDUSER NUM_PASSPORT "
                                      "NORMA_Z KG VES";
        QTest::newRow("counterparties") << "GET_MAIL_KART_POST"
                                        << "KART_POST_IMP"
                                        << "SKLAD NAIM VID_D DATE_M IDUSER";
        QTest::newRow("units") << "GET_MAIL_KART_EDM"
                               << "KART_EDM_IMP"
                               << "NAIM KOD DATE_M IDUSER";
    }

    // Compared in the system tables: type, length in bytes and character set.
    void exportReturnsTheTargetTypes() {
        QFETCH(QString, procedure);
        QFETCH(QString, table);
        QFETCH(QString, columns);
        // Parameter type 1 selects the output parameters; the inputs have type 0. The order by
        // number gives the columns as a caller of the procedure sees them.
        const QList<QVariantMap> outputs = db().select(
            QStringLiteral("SELECT p.RDB$PARAMETER_NAME AS NAME, f.RDB$FIELD_TYPE AS FTYPE, "
                           "f.RDB$FIELD_LENGTH AS FLENGTH, f.RDB$CHARACTER_SET_ID AS FCHARSET "
                           "FROM RDB$PROCEDURE_PARAMETERS p "
                           "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE "
                           "WHERE p.RDB$PROCEDURE_NAME = ? AND p.RDB$PARAMETER_TYPE = 1 "
                           "ORDER BY p.RDB$PARAMETER_NUMBER"),
            {procedure});
        // Also guards the loop below: an unknown procedure has no outputs, and the loop would then
        // pass without comparing anything.
        QCOMPARE(names(outputs, QStringLiteral("NAME")), columns.split(u' '));
        for (const QVariantMap& output : outputs) {
            const QString name = output.value(QStringLiteral("NAME")).toString().trimmed();
            // The target column is looked up by name, so the order of the table's own columns does
            // not matter.
            const QVariantMap target = db().single(
                QStringLiteral("SELECT f.RDB$FIELD_TYPE AS FTYPE, f.RDB$FIELD_LENGTH AS FLENGTH, "
                               "f.RDB$CHARACTER_SET_ID AS FCHARSET "
                               "FROM RDB$RELATION_FIELDS r "
                               "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                               "WHERE r.RDB$RELATION_NAME = ? AND r.RDB$FIELD_NAME = ?"),
                {table, name});
            // Compared as text, so a property that is null on both sides, such as the character
            // set of a number, counts as equal.
            for (const QString& what :
                 {QStringLiteral("FTYPE"), QStringLiteral("FLENGTH"), QStringLiteral("FCHARSET")})
                QVERIFY2(output.value(what).toString() == target.value(what).toString(),
                         qPrintable(name + u' ' + what));
        }
    }

    void stockProceduresKeepToThePeriod_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("balances") << "OSTATKY";
        QTest::newRow("receipts") << "PRIHOD";
        QTest::newRow("issues") << "RASHOD";
    }

    // Writes one row before, one in and one after March 2001, then exports and deletes March. The
    // material code is the period's own date, so 1 March 2001 becomes 20010301 and a result shows
    // at once which periods it came from.
    void stockProceduresKeepToThePeriod() {
        QFETCH(QString, table);
        for (const QDateTime& period : {day(2001, 2, 1), day(2001, 3, 1), day(2001, 4, 1)})
            db().insert(table, {{QStringLiteral("KOD_MAT"), period.toString(u"yyyyMMdd")},
                                {QStringLiteral("OT_PERIOD"), period}});
        const QVariantList march{day(2001, 3, 1), day(2001, 3, 31)};
        // Once committed, the rows are out of reach of the rollback in cleanup; the test removes
        // them itself at the end.
        db().commit();
        // The counter only has meaning as a difference: the export and both deletions run between
        // this reading and the next.
        const qint64 before = db().sequentialReads();
        QCOMPARE(
            names(db().select(QStringLiteral("SELECT KOD_MAT FROM GET_MAIL_%1(?, ?)").arg(table),
                              march),
                  QStringLiteral("KOD_MAT")),
            QStringList{QStringLiteral("20010301")});
        // Without a start date the deletion reports 0 and must leave the table alone. Had it taken
        // the null for an open start, February's row would be missing from the listing at the end.
        QCOMPARE(db().single(QStringLiteral("SELECT STATUS FROM DEL_ALL_%1(?, ?)").arg(table),
                             {QVariant(), day(2001, 3, 31)})
                     .value(QStringLiteral("STATUS"))
                     .toInt(),
                 0);
        QCOMPARE(
            db().single(QStringLiteral("SELECT STATUS FROM DEL_ALL_%1(?, ?)").arg(table), march)
                .value(QStringLiteral("STATUS"))
                .toInt(),
            1);
        // Has to stand before the listing below, which has no condition on the period and could
        // itself read the table in full.
        QCOMPARE(db().sequentialReads() - before, 0);
        // February and April are left: the deletion took March and neither neighbour.
        QCOMPARE(
            names(db().select(QStringLiteral("SELECT KOD_MAT FROM %1 ORDER BY KOD_MAT").arg(table)),
                  QStringLiteral("KOD_MAT")),
            (QStringList{QStringLiteral("20010201"), QStringLiteral("20010401")}));
        // Empties the table for good, so that the next run of the test does not find these rows.
        db().execute(QStringLiteral("DELETE FROM %1").arg(table));
        db().commit();
    }

    // Stages a known code, a new code and a row without a code, merges once, and looks at what
    // became of each. Only the old card is committed; the staged rows and the merge are undone by
    // cleanup.
    void materialsMergeByCode() {
        // The country is set here but not in the staged row, so it shows whether the merge leaves
        // alone what the sender did not fill in.
        db().insert(QStringLiteral("KART_MAT"),
                    {{QStringLiteral("KOD_MAT"), QStringLiteral("10010001")},
                     {QStringLiteral("NAIM"), QStringLiteral("Болт старый")},
                     {QStringLiteral("KOD_COUNTRY"), QStringLiteral("BLR")}});
        db().commit();
        const QString stage = QStringLiteral("INSERT INTO KART_MAT_IMP (KOD_MAT, NAIM, KOD_EDM, "
                                             "DATE_M, IDUSER) VALUES (?, ?, ?, ?, ?)");
        db().execute(stage, {QStringLiteral("10010001"), QStringLiteral("Болт М10"),
                             QStringLiteral("796"), day(2001, 3, 2), QStringLiteral("IVANOVA")});
        // Without user and date: the merge has to supply the stamps for this one.
        db().execute(stage, {QStringLiteral("10010002"), QStringLiteral("Гайка"), QVariant(),
                             QVariant(), QVariant()});
        // A row without a code has nothing to be merged by; the count further down shows that it
        // adds no card.
        db().execute(stage,
                     {QVariant(), QStringLiteral("без кода"), QVariant(), QVariant(), QVariant()});
        db().single(QStringLiteral("SELECT STATUS FROM SET_MAIL_KART_MAT"));

        const QVariantMap kept = db().single(
            QStringLiteral("SELECT NAIM, KOD_EDM, KOD_COUNTRY, IDUSER, DATE_M FROM KART_MAT "
                           "WHERE KOD_MAT = ?"),
            {QStringLiteral("10010001")});
        QCOMPARE(kept.value(QStringLiteral("NAIM")).toString(), QStringLiteral("Болт М10"));
        QCOMPARE(kept.value(QStringLiteral("KOD_COUNTRY")).toString(), QStringLiteral("BLR"));
        QCOMPARE(kept.value(QStringLiteral("IDUSER")).toString(), QStringLiteral("IVANOVA"));
        // The stamp is the sender's 2 March 2001 and not the time of the merge.
        QCOMPARE(kept.value(QStringLiteral("DATE_M")).toDateTime(), day(2001, 3, 2));
        const QVariantMap added = db().single(
            QStringLiteral("SELECT NAIM, IDUSER, DATE_M FROM KART_MAT WHERE KOD_MAT = ?"),
            {QStringLiteral("10010002")});
        // With no stamp from the sender, the card carries the user of this session and some date.
        QCOMPARE(added.value(QStringLiteral("IDUSER")).toString(), QStringLiteral("SYSDBA"));
        QVERIFY(!added.value(QStringLiteral("DATE_M")).isNull());
        // Two cards: 10010001 updated in place and 10010002 added. The figure holds only while no
        // other test leaves a committed card in KART_MAT.
        QCOMPARE(db().single(QStringLiteral("SELECT COUNT(*) AS N FROM KART_MAT"))
                     .value(QStringLiteral("N"))
                     .toInt(),
                 2);

        // Later changes of the same transaction are stamped as usual again.
        db().execute(QStringLiteral("UPDATE KART_MAT SET NAIM = ? WHERE KOD_MAT = ?"),
                     {QStringLiteral("Болт М12"), QStringLiteral("10010001")});
        // IVANOVA came in through the merge; a plain update now replaces it with the session's
        // user, so the keeping of foreign stamps ends with the merge.
        QCOMPARE(db().single(QStringLiteral("SELECT IDUSER FROM KART_MAT WHERE KOD_MAT = ?"),
                             {QStringLiteral("10010001")})
                     .value(QStringLiteral("IDUSER"))
                     .toString(),
                 QStringLiteral("SYSDBA"));
    }

    // The code column differs by table: KOD for units, SKLAD for counterparties. The staging
    // table's name is the table's with _IMP added.
    void unitsAndCounterpartiesMergeByCode_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("units") << "KART_EDM"
                               << "KOD"
                               << "SET_MAIL_KART_EDM";
        QTest::newRow("counterparties") << "KART_POST"
                                        << "SKLAD"
                                        << "SET_MAIL_KART_POST";
    }

    void unitsAndCounterpartiesMergeByCode() {
        QFETCH(QString, table);
        QFETCH(QString, code);
        QFETCH(QString, procedure);
        // Unit codes have three characters and counterparty codes six. The known code sorts before
        // the fresh one, and the checks by row index rely on that.
        const QString known = code == u"KOD" ? QStringLiteral("Z01") : QStringLiteral("Z00001");
        const QString fresh = code == u"KOD" ? QStringLiteral("Z02") : QStringLiteral("Z00002");
        db().insert(table, {{code, known}, {QStringLiteral("NAIM"), QStringLiteral("старое")}});
        const QString stage = QStringLiteral("INSERT INTO %1_IMP (%2, NAIM, IDUSER, DATE_M) "
                                             "VALUES (?, ?, ?, ?)")
                                  .arg(table, code);
        db().execute(stage,
                     {known, QStringLiteral("новое"), QStringLiteral("PETROV"), day(2001, 3, 3)});
        db().execute(stage,
                     {fresh, QStringLiteral("ещё"), QStringLiteral("PETROV"), day(2001, 3, 4)});
        db().single(QStringLiteral("SELECT STATUS FROM %1").arg(procedure));
        // Asks for the two codes only, so other cards in the table do not affect the count.
        const QList<QVariantMap> rows =
            db().select(QStringLiteral("SELECT %1 AS CODE, NAIM, IDUSER FROM %2 WHERE %1 IN (?, ?) "
                                       "ORDER BY %1")
                            .arg(code, table),
                        {known, fresh});
        // Two rows mean that the known code was updated; a merge that inserted it again would give
        // three.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value(QStringLiteral("NAIM")).toString(), QStringLiteral("новое"));
        QCOMPARE(rows[1].value(QStringLiteral("NAIM")).toString(), QStringLiteral("ещё"));
        QCOMPARE(rows[0].value(QStringLiteral("IDUSER")).toString(), QStringLiteral("PETROV"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here as well.
QTEST_GUILESS_MAIN(TestMailProcedures)
#include "test_mail_procedures.moc"
