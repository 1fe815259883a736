// The database the scripts make: tables and widths, keys, audit stamps, the
// seed rows and the read procedures the main datasets stand on.
#include "support/TestDatabase.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QtTest>

using namespace torvek;

// Runs the database made by the scripts through Qt Test slots, which go in declaration order. The
// slots share one attachment and one transaction: rows() and one() read through it, exec() writes
// through it and commits. Rows written by one slot therefore stay for the later ones, so seed rows
// are checked before the first insert, and codes used in one slot must not be taken by another.
// The _data slots supply the cases for the slot of the same name. The read procedures come last
// and set up their own stock, documents and materials.
class TestSchema : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    // Declared after database_ and before transaction_, so even without cleanupTestCase the
    // members are destroyed transaction first, then connection, then database.
    fb::Attachment attachment_;
    std::unique_ptr<fb::Transaction> transaction_;

    // Binds params by position to the ? marks, counting from 0, and reads every fetched row with
    // its columns in SELECT order. No match gives an empty list. Nothing is committed here.
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}) {
        fb::Statement statement(*transaction_, sql);
        for (qsizetype i = 0; i < params.size(); ++i)
            statement.setValue(static_cast<int>(i), params[i]);
        statement.execute();
        QList<QVariantList> result;
        while (statement.fetch()) {
            QVariantList row;
            for (int i = 0; i < statement.columnCount(); ++i)
                row << statement.value(i);
            result << row;
        }
        return result;
    }

    // Takes the first column of the first row. With no row it returns an invalid QVariant, which
    // toInt() turns into 0, so a caller that must tell a missing row from a zero has to check
    // isValid() first.
    QVariant one(const QString& sql, const QVariantList& params = {}) {
        const auto result = rows(sql, params);
        return result.isEmpty() ? QVariant() : result.first().value(0);
    }

    // Commits after each statement so that other connections can see the row; auditStamps relies
    // on this when a second user updates a row inserted here. If execute() throws, the commit is
    // skipped and the caller has to roll back.
    void exec(const QString& sql, const QVariantList& params = {}) {
        fb::Statement statement(*transaction_, sql);
        for (qsizetype i = 0; i < params.size(); ++i)
            statement.setValue(static_cast<int>(i), params[i]);
        statement.execute();
        // The retaining commit leaves transaction_ usable for the next statement, so the slots
        // need not start a new one.
        transaction_->commitRetaining();
    }

private Q_SLOTS:
    // Runs once before the other slots, and each object needs the one made before it: the database
    // gives the connection parameters, the attachment carries the transaction. The right granted
    // to BUHGALTER is needed by the update in auditStamps.
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>();
        // Any user name is trusted by the embedded engine; GRANTs still apply.
        database_->execute({QStringLiteral("GRANT ALL ON KART_GROUP TO BUHGALTER")});
        attachment_ = fb::Attachment::attach(database_->params());
        transaction_ = std::make_unique<fb::Transaction>(attachment_);
    }

    // Undoes initTestCase in reverse: the transaction must end before its connection closes, and
    // the connection must be closed before the database object goes.
    void cleanupTestCase() {
        transaction_.reset();
        attachment_.detach();
        database_.reset();
    }

    // Each case is a table, a column and its width in characters. A change of width in the scripts
    // has to be repeated here.
    void columnsHaveTheirWidths_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("width");
        const struct {
            const char* table;
            const char* column;
            int width;
        } cases[] = {
            {"KART_MAT", "KOD_MAT", 8},
            {"KART_MAT", "NAIM", 150},
            {"KART_MAT", "KOD_EDM", 3},
            {"KART_MAT", "BLS", 4},
            {"KART_MAT", "NUM_PASSPORT", 15},
            {"KART_MAT", "KG", 3},
            {"KART_MAT", "KOD_COUNTRY", 3},
            {"KART_MAT", "IDUSER", 50},
            {"KART_POST", "SKLAD", 6},
            {"KART_POST", "EMAIL", 60},
            {"KART_POST", "DOLGNOST", 100},
            {"KART_POST", "VID_POST", 3},
            {"OSTATKY", "ATTR", 1},
            {"OSTATKY", "PLACE_CELL", 150},
            {"PRIHOD", "NUM_DOK", 15},
            {"PRIHOD", "POLUCH", 6},
            {"PRIHOD", "NUM_PLAT_DOK", 15},
            {"RASHOD", "OTVET", 6},
            {"RASHOD", "KOD_OBJECTS", 3},
            {"KART_EDM", "NAIM", 10},
            {"KART_GROUP", "NRG", 3},
            {"KART_COUNTRY", "KOD", 3},
            {"KART_PART", "NAIM_PART", 150},
            {"SERV_INFO", "STR_PODR_PHONE", 20},
            {"SERV_INFO", "STR_PODR_INN", 25},
            {"SERV_INFO", "NUM_PRIKAZ", 30},
            {"SERV_INFO", "CHLEN4", 100},
            {"KART_MAT_IMP", "KOD_MAT", 8},
            {"KART_EDM_IMP", "KOD", 3},
            {"KART_POST_IMP", "SKLAD", 6},
        };
        // The case is named table.column, so the first one shows as KART_MAT.KOD_MAT and a failure
        // points straight at the column.
        for (const auto& c : cases)
            QTest::addRow("%s.%s", c.table, c.column)
                << QString::fromLatin1(c.table) << QString::fromLatin1(c.column) << c.width;
    }

    // Reads the width from the system tables. RDB$RELATION_FIELDS names the domain behind a column
    // in RDB$FIELD_SOURCE, and RDB$FIELDS holds that domain's length. RDB$CHARACTER_LENGTH counts
    // characters, not bytes, so the expected number does not depend on the character set.
    void columnsHaveTheirWidths() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, width);
        const QVariant length =
            one(QStringLiteral(
                    "SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON "
                    "f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE WHERE r.RDB$RELATION_NAME = ? AND "
                    "r.RDB$FIELD_NAME = ?"),
                {table, column});
        // A column that does not exist gives no row. Without this check toInt() would make it 0,
        // and the failure would read as a wrong width instead of a missing column.
        QVERIFY2(length.isValid(),
                 qPrintable(table + u'.' + column + QStringLiteral(" is missing")));
        QCOMPARE(length.toInt(), width);
    }

    // The names are in capitals because Firebird stores unquoted identifiers that way and the
    // lookup compares them as text.
    void everyTableTheSystemUsesExists_data() {
        QTest::addColumn<QString>("table");
        for (const char* table : {"KART_MAT",
                                  "KART_POST",
                                  "OSTATKY",
                                  "PRIHOD",
                                  "RASHOD",
                                  "SERV_INFO",
                                  "KART_EDM",
                                  "KART_GROUP",
                                  "KART_VID_POST",
                                  "KART_OBJECTS",
                                  "KART_COUNTRY",
                                  "KART_PART",
                                  "KART_MAT_IMP",
                                  "KART_EDM_IMP",
                                  "KART_POST_IMP",
                                  "INV_OPIS",
                                  "SLVED",
                                  "VED_UCH_INV",
                                  "INVOPISOTVETHRANEN",
                                  "RUN_AUTO",
                                  "TMP_JO10_2",
                                  "TMP_MOV_GSM"})
            QTest::newRow(table) << QString::fromLatin1(table);
    }

    // A relation name is unique in the database, so the count is 0 or 1. RDB$RELATIONS lists views
    // as well as tables, so a view of the same name would also pass.
    void everyTableTheSystemUsesExists() {
        QFETCH(QString, table);
        QCOMPARE(
            one(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                {table})
                .toInt(),
            1);
    }

    // Must stay ahead of the slots that insert, since it describes the database just as the
    // scripts leave it.
    void seedRowsTheSystemExpects() {
        // The codes are text. BETWEEN orders them as numbers only because each has three digits
        // with leading zeros; a count of 24 means that no code from 001 to 024 is absent.
        QCOMPARE(
            one(QStringLiteral("SELECT COUNT(*) FROM KART_EDM WHERE KOD BETWEEN '001' AND '024'"))
                .toInt(),
            24);
        QCOMPARE(one(QStringLiteral("SELECT NAIM FROM KART_EDM WHERE KOD = '001'")).toString(),
                 QStringLiteral("ШТ"));
        QCOMPARE(
            one(QStringLiteral("SELECT COUNT(*) FROM KART_VID_POST WHERE KOD = '001'")).toInt(), 1);
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM KART_PART WHERE KOD_PART = 0")).toInt(),
                 1);
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM KART_GROUP WHERE NRG = '999'")).toInt(),
                 1);
        // A new database has no SERV_INFO row at all, so code reading it must cope with an empty
        // table.
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM SERV_INFO")).toInt(), 0);
    }

    // Who changed a row and when: stamped by the server unless the statement
    // brings its own stamp (the mail import does).
    void auditStamps() {
        // Names neither IDNUM, IDUSER nor DATE_M, so the values read back below must all come from
        // the server.
        exec(QStringLiteral("INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('101', 'Метизы')"));
        QList<QVariantList> stamp =
            rows(QStringLiteral("SELECT IDNUM, IDUSER, DATE_M FROM KART_GROUP WHERE NRG = '101'"));
        QCOMPARE(stamp.size(), 1);
        QVERIFY(stamp[0][0].toInt() > 0);
        QCOMPARE(stamp[0][1].toString(), QStringLiteral("SYSDBA"));
        const QDateTime stamped = stamp[0][2].toDateTime();
        // secsTo() is negative when the stamp is later than the local clock, hence qAbs. Two
        // minutes leave room for a slow run while still refusing a constant or an empty date.
        QVERIFY2(qAbs(stamped.secsTo(QDateTime::currentDateTime())) < 120,
                 qPrintable(stamped.toString()));

        // An update that leaves the stamp alone is stamped by its user.
        fb::ConnectParams other = database_->params(QStringLiteral("BUHGALTER"));
        {
            // A second connection under another user name, since the stamp depends on who is
            // connected. It sees row 101 only because exec() committed it. The block closes the
            // statement, the transaction and the connection, in that order, before the result is
            // read.
            fb::Attachment second = fb::Attachment::attach(other);
            fb::Transaction transaction(second);
            fb::Statement update(
                transaction, QStringLiteral("UPDATE KART_GROUP SET NAIM = ? WHERE NRG = '101'"));
            update.setString(0, QStringLiteral("Метизы и крепёж"));
            update.execute();
            transaction.commit();
        }
        transaction_->commitRetaining();
        QCOMPARE(one(QStringLiteral("SELECT IDUSER FROM KART_GROUP WHERE NRG = '101'")).toString(),
                 QStringLiteral("BUHGALTER"));

        // Stamps brought by the statement stay.
        const QDateTime remote(QDate(2001, 3, 5), QTime(10, 20, 30));
        // A date in 2001 cannot be confused with the current time, so a server that overwrote the
        // stamp would be caught.
        exec(
            QStringLiteral(
                "INSERT INTO KART_GROUP (NRG, NAIM, IDUSER, DATE_M) VALUES ('102', 'Ткани', ?, ?)"),
            {QStringLiteral("SKLAD7"), remote});
        QCOMPARE(
            rows(QStringLiteral("SELECT IDUSER, DATE_M FROM KART_GROUP WHERE NRG = '102'")).first(),
            (QVariantList{QStringLiteral("SKLAD7"), remote}));
        // Both new values differ from those stored: SKLAD7 becomes SKLAD8 and 5 March becomes 6
        // March. The comparison thus fails if the server puts its own stamp and also if it keeps
        // the old one.
        exec(QStringLiteral("UPDATE KART_GROUP SET NAIM = 'Ткани х/б', IDUSER = ?, DATE_M = ? "
                            "WHERE NRG = '102'"),
             {QStringLiteral("SKLAD8"), remote.addDays(1)});
        QCOMPARE(
            rows(QStringLiteral("SELECT IDUSER, DATE_M FROM KART_GROUP WHERE NRG = '102'")).first(),
            (QVariantList{QStringLiteral("SKLAD8"), remote.addDays(1)}));
    }

    // The family completes the procedure names GET_FIELD_..._INS and GET_FIELD_..._UPD. In each
    // insert IDNUM must come first and the code second, spaced exactly as here, because the test
    // cuts the key out by text replacement.
    void keyProposalsNeverCollide_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("insert");
        QTest::newRow("MAT") << "MAT"
                             << "KART_MAT"
                             << "INSERT INTO KART_MAT (IDNUM, KOD_MAT, NAIM, KOD_EDM, BLS, KG) "
                                "VALUES (?, ?, 'x', '001', '1001', '999')";
        QTest::newRow("POST")
            << "POST"
            << "KART_POST"
            << "INSERT INTO KART_POST (IDNUM, SKLAD, NAIM, VID_POST) VALUES (?, ?, 'x', '003')";
        QTest::newRow("COUNTRY")
            << "COUNTRY"
            << "KART_COUNTRY"
            << "INSERT INTO KART_COUNTRY (IDNUM, KOD, NAIM) VALUES (?, ?, 'x')";
    }

    // The client proposes IdNum + 1; a row the server keys itself meanwhile
    // never takes that key.
    void keyProposalsNeverCollide() {
        QFETCH(QString, family);
        QFETCH(QString, table);
        QFETCH(QString, insert);
        const QString proposal = QStringLiteral("SELECT IDNUM FROM GET_FIELD_%1_INS").arg(family);
        // Asks twice with no insert in between. If the procedure only looked up the highest key in
        // the table, both answers would be equal; if it returns 40 the first time, giving the
        // proposal 41, the second call must not return 40 again.
        const int first = one(proposal).toInt() + 1;
        const int second = one(proposal).toInt() + 1;
        QVERIFY(first != second);
        // Uses the first proposal although a second was already handed out, as happens when two
        // clients have a new card open at once. The code is chosen by family to fit its column:
        // eight characters for MAT, six for POST, three for COUNTRY.
        exec(insert, {first, family == QStringLiteral("MAT")    ? QStringLiteral("10010001")
                             : family == QStringLiteral("POST") ? QStringLiteral("900001")
                                                                : QStringLiteral("901")});
        // A keyless insert (server procedures, bulk loads) takes the generator's next value.
        const QString keyless =
            QString(insert)
                .replace(QStringLiteral("(IDNUM, "), QStringLiteral("("))
                .replace(QStringLiteral("VALUES (?, "), QStringLiteral("VALUES ("));
        // With IDNUM cut out the code is the only parameter left. For COUNTRY the text has become
        // INSERT INTO KART_COUNTRY (KOD, NAIM) VALUES (?, 'x').
        exec(keyless, {family == QStringLiteral("MAT")    ? QStringLiteral("10010002")
                       : family == QStringLiteral("POST") ? QStringLiteral("900002")
                                                          : QStringLiteral("902")});
        // COUNT(DISTINCT) leaves out nulls while COUNT(*) counts every row, so the two differ for
        // a repeated key and also for a row left without one.
        QCOMPARE(one(QStringLiteral("SELECT COUNT(DISTINCT IDNUM) FROM %1").arg(table)).toInt(),
                 one(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt());

        // The _UPD procedure is asked by key for the stamp of the row inserted above, which has to
        // be a single row written by SYSDBA.
        const QList<QVariantList> audit = rows(
            QStringLiteral("SELECT IDUSER, DATE_M FROM GET_FIELD_%1_UPD(?)").arg(family), {first});
        QCOMPARE(audit.size(), 1);
        QCOMPARE(audit[0][0].toString(), QStringLiteral("SYSDBA"));
        QVERIFY(audit[0][1].toDateTime().isValid());
    }

    // The codes must be free in the seed data and in the other slots, because the first insert of
    // each has to succeed.
    void uniqueCodesAreUnique_data() {
        QTest::addColumn<QString>("insert");
        QTest::newRow("material") << "INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, KG) "
                                     "VALUES ('10019999', 'y', '001', '1001', '999')";
        QTest::newRow("counterparty")
            << "INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) VALUES ('999999', 'y', '003')";
    }

    void uniqueCodesAreUnique() {
        QFETCH(QString, insert);
        // Stays outside the try block, so an error in the first insert fails the test instead of
        // passing for the expected refusal.
        exec(insert);
        try {
            exec(insert);
            QFAIL("a second row with the same code must be refused");
        } catch (const fb::Error& error) {
            // exec() threw before its commit, so the shared transaction is cleared here for the
            // next slot. The first row was committed earlier and stays.
            transaction_->rollback();
            // Firebird gives -803 for a duplicate value in a unique key or index. Checking the
            // code keeps other refusals, such as a missing reference, from passing the test.
            QCOMPARE(error.sqlcode(), -803);
        }
    }

    void readProcedures() {
        exec(QStringLiteral("INSERT INTO KART_COUNTRY (KOD, NAIM) VALUES ('643', 'Россия')"));
        exec(QStringLiteral(
            "INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) VALUES ('000101', 'Склад № 1', '001')"));
        exec(QStringLiteral(
            "INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) VALUES ('000102', 'Склад № 2', '001')"));
        exec(QStringLiteral("INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) VALUES ('500001', 'ООО "
                            "«Снаб»', '003')"));
        // This material has a country and the next one has none, and their units differ, so the
        // GET_KART_MAT checks below cover both cases.
        exec(QStringLiteral(
            "INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, KG, KOD_COUNTRY) VALUES "
            "('10030001', 'Болт М12х80', '001', '1003', '999', '643')"));
        exec(QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, KG) VALUES "
                            "('10050001', 'Краска ПФ-115', '004', '1005', '999')"));
        const QDate march(2001, 3, 1);
        const QDate april(2001, 4, 1);
        // Only the first combination matches the query below: warehouse 000101, March, part 0.
        // Each of the others differs from it in one value: the month, the warehouse or the part. A
        // procedure that ignored one of its filters would return two rows instead of one.
        for (const auto& [sklad, period, part] :
             {std::tuple{"000101", march, 0}, std::tuple{"000101", april, 0},
              std::tuple{"000102", march, 0}, std::tuple{"000101", march, 1}}) {
            exec(QStringLiteral(
                     "INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, CENA, KOL_VO, SUMMA, OT_PERIOD, "
                     "KOD_PART) VALUES (?, '10030001', '1003', 2.5, 4, 10, ?, ?)"),
                 {QString::fromLatin1(sklad), period, part});
            // The warehouse is the receiver here and the sender in RASHOD below, so the same
            // argument has to be matched against POLUCH in one procedure and OTPR in the other.
            exec(QStringLiteral(
                     "INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, POLUCH, POST, KOD_MAT, KOL_VO, "
                     "OT_PERIOD, COR_CH, CENA, SUMMA, KOD_PART) VALUES ('17', ?, ?, '500001', "
                     "'10030001', 2, ?, 6001, 2.5, 5, ?)"),
                 {period.addDays(4), QString::fromLatin1(sklad), period, part});
            exec(QStringLiteral(
                     "INSERT INTO RASHOD (NUM_DOK, DATE_DOK, OTPR, POLUCH, OTVET, KOD_MAT, KOL_VO, "
                     "OT_PERIOD, COR_CH, CENA, SUMMA, KOD_PART) VALUES ('18', ?, ?, '500001', "
                     "'500001', '10030001', 1, ?, 2001, 2.5, 2.5, ?)"),
                 {period.addDays(5), QString::fromLatin1(sklad), period, part});
        }

        const QDate marchEnd(2001, 3, 31);
        // The three procedures take the same arguments: first day, last day, warehouse and part.
        for (const char* procedure : {"GET_OSTATKY", "GET_PRIHOD", "GET_RASHOD"}) {
            const QList<QVariantList> found =
                rows(QStringLiteral("SELECT NAIM_MAT FROM %1(?, ?, ?, ?)")
                         .arg(QString::fromLatin1(procedure)),
                     {march, marchEnd, QStringLiteral("000101"), 0});
            QCOMPARE(found.size(), 1);
            QCOMPARE(found[0][0].toString(), QStringLiteral("Болт М12х80"));
        }
        QCOMPARE(rows(QStringLiteral("SELECT NAIM_POST FROM GET_OSTATKY(?, ?, ?, ?)"),
                      {march, marchEnd, QStringLiteral("000102"), 0})
                     .first()[0]
                     .toString(),
                 QStringLiteral("Склад № 2"));
        const QList<QVariantList> prihod =
            rows(QStringLiteral("SELECT NAIM_POST, NAIM_POLUCH FROM GET_PRIHOD(?, ?, ?, ?)"),
                 {march, marchEnd, QStringLiteral("000101"), 0});
        // Both names come from KART_POST by different codes, 500001 for POST and 000101 for
        // POLUCH, so lookups that were swapped would show.
        QCOMPARE(prihod.first(),
                 (QVariantList{QStringLiteral("ООО «Снаб»"), QStringLiteral("Склад № 1")}));
        const QList<QVariantList> rashod = rows(
            QStringLiteral("SELECT NAIM_OTPR, NAIM_POLUCH, NAIM_OTVET FROM GET_RASHOD(?, ?, ?, ?)"),
            {march, marchEnd, QStringLiteral("000101"), 0});
        // Code 500001 stands in both POLUCH and OTVET, so its name is expected twice, after that
        // of the sending warehouse.
        QCOMPARE(rashod.first(),
                 (QVariantList{QStringLiteral("Склад № 1"), QStringLiteral("ООО «Снаб»"),
                               QStringLiteral("ООО «Снаб»")}));

        // Materials by balance account, with unit and country names.
        const QList<QVariantList> all = rows(QStringLiteral(
            "SELECT KOD_MAT, NAIM_EDM, NAIM_COUNTRY FROM GET_KART_MAT(NULL) WHERE KOD_MAT IN "
            "('10030001', '10050001') ORDER BY KOD_MAT"));
        // NULL as the account sets no filter. Earlier slots left materials of their own, so the
        // query names its two codes, and ORDER BY fixes which is all[0].
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0], (QVariantList{QStringLiteral("10030001"), QStringLiteral("ШТ"),
                                       QStringLiteral("Россия")}));
        QCOMPARE(all[1][1].toString(), QStringLiteral("КГ"));
        // A material without a country must still be listed, with the name left empty; an inner
        // join to the countries would drop the row.
        QVERIFY(all[1][2].toString().isEmpty());
        // Of the materials inserted by this class only 10050001 is on account 1005; the others are
        // on 1001 or 1003.
        QCOMPARE(
            rows(QStringLiteral("SELECT KOD_MAT FROM GET_KART_MAT(?)"), {QStringLiteral("1005")})
                .size(),
            1);
        // An account with no materials gives an empty result, unlike NULL, which lists them all.
        QCOMPARE(
            rows(QStringLiteral("SELECT KOD_MAT FROM GET_KART_MAT(?)"), {QStringLiteral("0000")})
                .size(),
            0);

        // Counterparties by kind and code.
        QCOMPARE(rows(QStringLiteral("SELECT SKLAD FROM GET_KART_POST(?, NULL)"),
                      {QStringLiteral("001")})
                     .size(),
                 2);
        // Kind 001 alone gives both warehouses; adding the code narrows that to 000102. From here
        // to the end of the slot this variable hides the helper one().
        const QList<QVariantList> one =
            rows(QStringLiteral("SELECT SKLAD, NAIM_VID_POST FROM GET_KART_POST(?, ?)"),
                 {QStringLiteral("001"), QStringLiteral("000102")});
        QCOMPARE(one.size(), 1);
        QCOMPARE(one[0][1].toString(), QStringLiteral("Склады"));
        // A lower bound, because other slots also leave counterparties behind. The three certain
        // ones are 000101, 000102 and 500001.
        QVERIFY(rows(QStringLiteral("SELECT SKLAD FROM GET_KART_POST(NULL, NULL)")).size() >= 3);
    }
};

// Runs the slots under QCoreApplication, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
