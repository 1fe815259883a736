// Two workstations issuing the last units of one material at once, on the
// private server: the stock never goes negative, no post is lost, and the one
// that comes too late is refused with the stock message.
#include "support/TestDatabase.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QProcess>
#include <QtTest>

using namespace torvek;

namespace {

// The stock has to lie between one worker's rounds and those of both: with 30 against 25 and 50,
// neither worker can empty it alone, and 20 attempts must be refused.
constexpr int stock = 30;
constexpr int roundsEach = 25;
// Compared as a whole, so the codes in it must match the rows inserted in initTestCase() and the
// worker's arguments. The 0.000 means that a refusal is accepted only when nothing is left.
const QString stockRefusal =
    QStringLiteral("На складе осталось всего 0.000 ШТ. Материал : 10010001, отправитель : "
                   "000001, получатель : 000300");

} // namespace

// The test seeds one stock line, starts two worker processes and holds them at a common starting
// point. It then compares what they report on their standard output with what the tables contain.
// The workers answer "ready", wait for "go", and print one line per attempt and a final "done".
// The checks read through connections of their own, so they see only what the workers have
// committed.
class TestIssueConcurrency : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;

    // Returns the first column of the first row, or a null QVariant if there is no row. Parameters
    // are bound by position from 0. Each call attaches anew and ends with a rollback, as it is
    // used only for reading.
    QVariant scalar(const QString& sql, const QVariantList& params = {}) {
        fb::Attachment attachment = fb::Attachment::attach(database_->params());
        fb::Transaction transaction(attachment);
        fb::Statement statement(transaction, sql);
        for (qsizetype i = 0; i < params.size(); ++i)
            statement.setValue(static_cast<int>(i), params[i]);
        statement.execute();
        // The value is taken out before the statement is closed and the transaction ends.
        const QVariant value = statement.fetch() ? statement.value(0) : QVariant();
        statement.close();
        transaction.rollback();
        return value;
    }

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Server, false, true});
        // One line of 30 units at a price of 15, so the amount starts at 450; the last check of
        // the test expects exactly that sum to be issued.
        database_->execute(
            {QStringLiteral("INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) VALUES ('000001', "
                            "'Склад №1', '001')"),
             QStringLiteral("INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) VALUES ('000300', "
                            "'Цех №3', '003')"),
             QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, KG) VALUES "
                            "('10010001', 'Кабель медный', '001', '1001', '999')"),
             QStringLiteral("INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, CENA, KOL_VO, SUMMA, "
                            "OT_PERIOD, KOD_PART) VALUES ('000001', '10010001', '1001', 15, %1, "
                            "%2, '2001-03-01', 0)")
                 .arg(stock)
                 .arg(stock * 15)});
    }
    void cleanupTestCase() { database_.reset(); }

    void lastUnitsGoToOneWorkstationOnly() {
        QList<QProcess*> workers;
        for (int i = 0; i < 2; ++i) {
            // Owned by the test object, so a worker is also cleaned up when a failing check
            // returns early.
            auto* worker = new QProcess(this);
            // The worker's error output goes straight to the test's own, which keeps standard
            // output for the line protocol.
            worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            worker->start(QStringLiteral(TORVEK_ISSUE_WORKER),
                          {database_->database(), QStringLiteral("SYSDBA"),
                           test::TestDatabase::serverPassword(), QStringLiteral("000001"),
                           QStringLiteral("000300"), QStringLiteral("10010001"),
                           QString::number(roundsEach)});
            QVERIFY(worker->waitForStarted());
            workers << worker;
        }
        // Both are connected and opened before either issues anything.
        for (QProcess* worker : workers) {
            QTRY_VERIFY_WITH_TIMEOUT(worker->canReadLine(), 30000);
            QCOMPARE(worker->readLine().trimmed(), QByteArray("ready"));
        }
        // A loop of its own: sending "go" as soon as one worker is ready would give it a head
        // start, and it could finish before the other begins.
        for (QProcess* worker : workers) {
            worker->write("go\n");
            QVERIFY(worker->waitForBytesWritten());
        }

        QList<QStringList> results;
        for (QProcess* worker : workers) {
            QVERIFY(worker->waitForFinished(120000));
            QCOMPARE(worker->exitCode(), 0);
            // The "ready" line has already been read, so only the attempts and "done" remain.
            // Skipping empty parts drops the piece after the final line break.
            results << QString::fromUtf8(worker->readAllStandardOutput())
                           .split(u'\n', Qt::SkipEmptyParts);
        }

        int posted = 0;
        int stockRefusals = 0;
        QList<int> postedEach;
        QList<std::pair<qint64, qint64>> postingTimes;
        for (const QStringList& lines : results) {
            // A worker that stopped halfway is noticed here, before its missing lines could
            // distort the counts.
            QCOMPARE(lines.size(), roundsEach + 1);
            QCOMPARE(lines.last(), QStringLiteral("done"));
            int mine = 0;
            std::pair<qint64, qint64> times{0, 0};
            for (const QString& line : lines.mid(0, roundsEach)) {
                // Cuts off the leading time: "1700 posted 12" leaves "posted 12", and the second
                // section() below leaves the id 12.
                const QString outcome = line.section(u' ', 1);
                if (outcome.startsWith(QStringLiteral("posted "))) {
                    const qint64 at = line.section(u' ', 0, 0).toLongLong();
                    // The first post sets both ends; each later one moves only the end. The times
                    // of the two workers are compared further down, so they must come from a
                    // common clock.
                    times = {mine == 0 ? at : times.first, at};
                    ++mine;
                    // No post is lost: every line reported stored is stored.
                    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM RASHOD WHERE IDNUM = ?"),
                                    {outcome.section(u' ', 1).toInt()})
                                 .toInt(),
                             1);
                } else {
                    QCOMPARE(outcome, QStringLiteral("refused ") + stockRefusal);
                    ++stockRefusals;
                }
            }
            posted += mine;
            postedEach << mine;
            postingTimes << times;
        }
        // Times are shown relative to the first worker's first post, so the second worker's can be
        // negative if it posted earlier.
        qInfo("posted %d (%lld-%lld ms) and %d (%lld-%lld ms), refused %d", postedEach[0], 0LL,
              postingTimes[0].second - postingTimes[0].first, postedEach[1],
              postingTimes[1].first - postingTimes[0].first,
              postingTimes[1].second - postingTimes[0].first, stockRefusals);
        // Both issued, at the same time, and together exactly what was there.
        QVERIFY(postedEach[0] > 0 && postedEach[1] > 0);
        // Two spans overlap when each begins no later than the other ends: 0-400 and 120-500 do,
        // 0-100 and 150-300 do not, as 150 is after 100. Without an overlap the workers would have
        // run one after the other and proved nothing about concurrency.
        QVERIFY(postingTimes[0].first <= postingTimes[1].second &&
                postingTimes[1].first <= postingTimes[0].second);
        QCOMPARE(posted, stock);
        QCOMPARE(stockRefusals, 2 * roundsEach - stock);
        // Counts the whole table, so a row stored without having been reported would show up as
        // well.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM RASHOD")).toInt(), stock);
        QCOMPARE(scalar(QStringLiteral("SELECT SUM(KOL_VO) FROM RASHOD")).toDouble(),
                 double(stock));
        // Opening stock less issues plus receipts for the period. Issuing too much would make this
        // negative.
        const double remaining =
            scalar(QStringLiteral("SELECT OSTATKY_KOL_VO - RASHOD_KOL_VO + PRIHOD_KOL_VO FROM "
                                  "GET_KOL_VO_MAT('2001-03-01', '2001-03-31', '10010001', "
                                  "'000001', 0)"))
                .toDouble();
        QCOMPARE(remaining, 0.0);
        // The last unit took the rest of the amount.
        QCOMPARE(scalar(QStringLiteral("SELECT SUM(SUMMA) FROM RASHOD")).toDouble(),
                 double(stock * 15));
    }
};

QTEST_MAIN(TestIssueConcurrency)
#include "test_issue_concurrency.moc"
