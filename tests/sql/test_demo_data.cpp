// The demo workstation is believable: every balance stays non-negative and
// every price is its amount over its quantity, to the kopeck.
#include "support/TestDatabase.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QtTest>

using namespace torvek;

// Reads a generated database through one attachment and one transaction, opened before the first
// test and kept to the end. The tests only select, so their order does not matter. The checks
// count or fetch offending rows, and a pass means that there are none.
class TestDemoData : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    fb::Attachment attachment_;
    // Works on the attachment above and so must end before it.
    std::unique_ptr<fb::Transaction> transaction_;

    // Returns the first column of the first row, so the query has to yield a row even when nothing
    // matches, as COUNT(*) does.
    qint64 count(const QString& sql) {
        fb::Statement statement(*transaction_, sql);
        statement.execute();
        statement.fetch();
        return statement.asInt(0);
    }

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Embedded, true, true});
        attachment_ = fb::Attachment::attach(database_->params());
        transaction_ = std::make_unique<fb::Transaction>(attachment_);
    }

    // Taken down in the reverse order of opening: transaction, attachment, database.
    void cleanupTestCase() {
        transaction_.reset();
        attachment_.detach();
        database_.reset();
    }

    void aWorkstationWorthLookingAt() {
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM KART_POST WHERE VID_POST = '001'")) >=
                3);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM KART_MAT")) >= 200);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM PRIHOD")) >= 50);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM RASHOD")) >= 50);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SERV_INFO")), 1);
        // Everything in the current month, part 0.
        const QDate today = QDate::currentDate();
        // The stock is expected in the month of the run, so the period is worked out from today's
        // date.
        const QDate start(today.year(), today.month(), 1);
        for (const char* table : {"OSTATKY", "PRIHOD", "RASHOD"}) {
            fb::Statement other(*transaction_,
                                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE OT_PERIOD <> ? "
                                               "OR KOD_PART <> 0")
                                    .arg(QString::fromLatin1(table)));
            other.setDateTime(0, QDateTime(start, QTime(0, 0)));
            other.execute();
            other.fetch();
            QVERIFY2(other.asInt(0) == 0, table);
        }
        // A card's balance account is the first four characters of its code: 10010001 belongs to
        // 1001.
        QCOMPARE(count(QStringLiteral(
                     "SELECT COUNT(*) FROM KART_MAT WHERE BLS <> SUBSTRING(KOD_MAT FROM 1 FOR 4)")),
                 0);
        QCOMPARE(count(QStringLiteral(
                     "SELECT COUNT(*) FROM RASHOD WHERE OTVET IS NULL OR TRIM(OTVET) = '' "
                     "OR COR_CH = 0 OR COR_CH IS NULL")),
                 0);
        // Besides the missing account and figures, this catches a receipt whose sender is its own
        // receiver.
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM PRIHOD WHERE COR_CH = 0 OR COR_CH IS NULL "
                                 "OR KOL_VO = 0 OR SUMMA = 0 OR POST = POLUCH")),
            0);
    }

    void everyBalanceStaysNonNegative() {
        // Opening balance plus receipts less issues, per warehouse and material.
        fb::Statement negative(
            *transaction_, QStringLiteral("SELECT SKLAD, KOD_MAT, SUM(Q) FROM ("
                                          " SELECT SKLAD, KOD_MAT, KOL_VO AS Q FROM OSTATKY"
                                          " UNION ALL SELECT POLUCH, KOD_MAT, KOL_VO FROM PRIHOD"
                                          " UNION ALL SELECT OTPR, KOD_MAT, -KOL_VO FROM RASHOD)"
                                          " GROUP BY SKLAD, KOD_MAT HAVING SUM(Q) < -0.0005"));
        // HAVING lets only shortages through, so the absence of a row is the pass. The margin of
        // 0.0005 absorbs the noise of summed doubles, while a shortage of a thousandth, -0.001, is
        // still reported.
        negative.execute();
        QVERIFY2(!negative.fetch(), qPrintable(negative.asString(0) + u' ' + negative.asString(1)));
    }

    void pricesAreAmountsOverQuantities() {
        for (const char* table : {"OSTATKY", "PRIHOD", "RASHOD"}) {
            // A price rounded to the kopeck is off by up to 0.005 per unit, and the amount's own
            // rounding adds 0.005. For 3 units at 10.00 the price 3.33 gives 9.99; the difference
            // 0.01 is within 0.015 + 0.005. The second condition, joined by OR, applies to zero
            // quantities too and wants the amount in whole kopecks.
            const qint64 wrong =
                count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KOL_VO <> 0 AND ABS(CENA * "
                                     "KOL_VO - SUMMA) > 0.005 * KOL_VO + 0.005 "
                                     "OR ABS(SUMMA * 100 - ROUND(SUMMA * 100)) > 0.0001")
                          .arg(QString::fromLatin1(table)));
            QVERIFY2(wrong == 0, table);
        }
    }
};

QTEST_GUILESS_MAIN(TestDemoData)
#include "test_demo_data.moc"
