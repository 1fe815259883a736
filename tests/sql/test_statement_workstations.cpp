// Two workstations on one server prepare the journal-order No. 10 and the
// fuel statement for different parts at the same time: each reads the
// figures of its own part, never the other's rows.
#include "DatabaseSession.h"
#include "StatementFixture.h"
#include "support/TestDatabase.h"

#include <QtTest>

#include <functional>
#include <future>

using namespace torvek;
using F = StatementFixture;

namespace {

// The steps of one preparation, to be run one after another or interleaved
// with another workstation's.
using Step = std::function<void(test::DatabaseSession&, int part)>;

const QList<Step>& journalSteps() {
    static const QList<Step> steps{
        [](test::DatabaseSession& db, int part) {
            db.select(QStringLiteral("SELECT * FROM PREPARE_JO10(?, ?, ?)"),
                      {F::march, F::marchEnd, part});
        },
        [](test::DatabaseSession& db, int part) {
            db.select(QStringLiteral("SELECT * FROM PREPARE_JO10_3(?, ?, ?)"),
                      {F::march, F::marchEnd, part});
        },
        [](test::DatabaseSession& db, int part) {
            db.select(QStringLiteral("SELECT * FROM PREPARE_JO10_4(?, ?, ?)"),
                      {F::march, F::marchEnd, part});
        },
        [](test::DatabaseSession& db, int) {
            db.select(QStringLiteral("SELECT * FROM PREPARE_JO10_2"));
        },
        [](test::DatabaseSession& db, int part) {
            db.select(QStringLiteral("SELECT * FROM GET_MOVEMENT_GSM(?, ?)"), {2024, part});
        }};
    return steps;
}

// Everything the two statements print, as text.
QStringList statements(test::DatabaseSession& db) {
    QStringList lines;
    for (const char* sql :
         {"SELECT * FROM TMP_JO10_2",
          "SELECT * FROM GET_JO10 WHERE P_TYPE <> 0 ORDER BY BLS, P_TYPE, COR_CH, KOD_POST",
          "SELECT * FROM GET_JO_1090 ORDER BY P_TYPE, COR_CH",
          "SELECT * FROM TMP_MOV_GSM ORDER BY NAIM_SKLAD, NAIM_KG"}) {
        for (QVariantMap row : db.select(QString::fromLatin1(sql))) {
            row.remove(QStringLiteral("IDNUM"));
            QStringList values;
            for (auto it = row.constBegin(); it != row.constEnd(); ++it)
                values << it.key() + u'=' + it.value().toString();
            lines << values.join(u' ');
        }
    }
    return lines;
}

} // namespace

class TestStatementWorkstations : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    QStringList alone_[2];

    std::unique_ptr<test::DatabaseSession> workstation() {
        return std::make_unique<test::DatabaseSession>(database_->params());
    }

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Server});
        F::fill(*workstation());
        for (int part : {0, 1}) {
            auto station = workstation();
            for (const Step& step : journalSteps())
                step(*station, part);
            alone_[part] = statements(*station);
        }
        QVERIFY(!alone_[0].isEmpty());
        QVERIFY(alone_[0] != alone_[1]);
    }

    void cleanupTestCase() { database_.reset(); }

    // Step by step in turn: each station's work tables keep its own part.
    void interleavedSteps() {
        auto first = workstation();
        auto second = workstation();
        for (const Step& step : journalSteps()) {
            step(*first, 0);
            step(*second, 1);
        }
        QCOMPARE(statements(*first), alone_[0]);
        QCOMPARE(statements(*second), alone_[1]);
    }

    // Both at once, again and again, each committing its work as the
    // workstation does.
    void atTheSameTime() {
        const auto run = [this](int part) {
            auto station = workstation();
            for (int round = 0; round < 15; ++round) {
                for (const Step& step : journalSteps())
                    step(*station, part);
                station->commit();
                if (statements(*station) != alone_[part])
                    return false;
            }
            return true;
        };
        auto first = std::async(std::launch::async, run, 0);
        auto second = std::async(std::launch::async, run, 1);
        QVERIFY(first.get());
        QVERIFY(second.get());
    }
};

QTEST_MAIN(TestStatementWorkstations)
#include "test_statement_workstations.moc"
