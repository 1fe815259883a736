// The books over several months on a real embedded database: balances,
// receipts and issues entered through the data module's shared datasets as
// the entry dialogs enter them, the period closed from November into
// December and from December into January of the next year. The carried
// balances must equal opening + receipts - issues per warehouse, material
// and part, to the kopeck.
#include "data/DataModuleFixture.h"

#include "data/Session.h"
#include "data/period/PeriodOperations.h"
#include "platform/dataset/Dataset.h"
#include "platform/fb/Statement.h"

#include <QtTest>

#include <cmath>
#include <map>
#include <tuple>

using namespace torvek;
using dataset::Dataset;

namespace {

const QString store = QStringLiteral("000001");
const QString otherStore = QStringLiteral("000002");
const QString supplier = QStringLiteral("000100");
const QString shop = QStringLiteral("000300");
const QString cable = QStringLiteral("10010001");
const QString bolt = QStringLiteral("10010002");
const QDate november(2001, 11, 1);
const QDate december(2001, 12, 1);
const QDate january(2002, 1, 1);

// Thousandths of a unit and kopecks: the books' own precision.
struct Figures {
    qint64 thousandths = 0;
    qint64 kopecks = 0;

    bool operator==(const Figures&) const = default;
    bool empty() const { return thousandths == 0 && kopecks == 0; }
};

Figures figures(double quantity, double amount) {
    return {std::llround(quantity * 1000.0), std::llround(amount * 100.0)};
}

using Key = std::tuple<QString, QString, int>; // warehouse, material, part
using Books = std::map<Key, Figures>;

QString describe(const Books& books) {
    QStringList lines;
    for (const auto& [key, value] : books)
        lines << QStringLiteral("%1 %2 part %3: %4 / %5")
                     .arg(std::get<0>(key), std::get<1>(key))
                     .arg(std::get<2>(key))
                     .arg(value.thousandths / 1000.0, 0, 'f', 3)
                     .arg(value.kopecks / 100.0, 0, 'f', 2);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestPeriodAccounting : public QObject {
    Q_OBJECT

    std::unique_ptr<test::DataModuleFixture> fixture_;
    // What the books should hold at the end of the session's period: every
    // opening balance, receipt and issue as the datasets stored it.
    Books books_;

    data::TdmMain& dm() { return fixture_->dm(); }
    data::Session& session() { return data::Session::current(); }

    void choosePart(int part) {
        session().partCode = part;
        dm().SelectBases(session().periodStart, session().periodEnd());
    }

    // A new row of the dataset with the values, posted as the entry dialog's
    // OK posts it; the stored quantity and amount go into the books.
    void enter(Dataset& rows, const QVariantMap& values, const QString& warehouseField, int sign) {
        QVERIFY(rows.insert());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            rows.setValue(it.key(), it.value());
        QVERIFY2(rows.post(), qPrintable(fixture_->messages().texts().join(u'|')));
        const Key key{rows.value(warehouseField).toString().trimmed(),
                      rows.value(u"KOD_MAT").toString().trimmed(), rows.value(u"KOD_PART").toInt()};
        QCOMPARE(rows.value(u"OT_PERIOD").toDate(), session().periodStart);
        const Figures line =
            figures(rows.value(u"KOL_VO").toDouble(), rows.value(u"SUMMA").toDouble());
        Figures& held = books_[key];
        held.thousandths += sign * line.thousandths;
        held.kopecks += sign * line.kopecks;
    }

    void balance(const QString& sklad, const QString& mat, double kolVo, double summa) {
        enter(dm().quOstatky,
              {{"SKLAD", sklad}, {"KOD_MAT", mat}, {"KOL_VO", kolVo}, {"SUMMA", summa}},
              QStringLiteral("SKLAD"), 1);
    }

    void receipt(const QString& poluch, const QString& mat, double kolVo, double summa) {
        enter(dm().quPrihod,
              {{"NUM_DOK", "П-7"},
               {"DATE_DOK", session().periodStart.addDays(4)},
               {"POLUCH", poluch},
               {"POST", supplier},
               {"KOD_MAT", mat},
               {"KOL_VO", kolVo},
               {"SUMMA", summa},
               {"COR_CH", 6001}},
              QStringLiteral("POLUCH"), 1);
    }

    void issue(const QString& otpr, const QString& mat, double kolVo, double cena) {
        enter(dm().quRashod,
              {{"NUM_DOK", "Р-3"},
               {"DATE_DOK", session().periodStart.addDays(9)},
               {"OTPR", otpr},
               {"POLUCH", shop},
               {"OTVET", otpr},
               {"KOD_MAT", mat},
               {"KOL_VO", kolVo},
               {"CENA", cena},
               {"COR_CH", 2001}},
              QStringLiteral("OTPR"), -1);
    }

    // Closes the session's period with the handler, answering Yes.
    void closePeriod(const QDate& next) {
        data::PeriodOperations operations(dm());
        fixture_->messages().clear();
        fixture_->messages().answer({true});
        operations.EndMonthClick();
        QCOMPARE(fixture_->messages().texts().last(),
                 QStringLiteral("Операция перехода завершена."));
        QCOMPARE(session().periodStart, next);
    }

    // The balances the close carried, as another workstation reads them.
    Books carriedInto(const QDate& period) {
        fb::Attachment other = fb::Attachment::attach(fixture_->database().params());
        fb::Transaction transaction(other);
        fb::Statement rows(transaction,
                           QStringLiteral("SELECT SKLAD, KOD_MAT, KOD_PART, KOL_VO, SUMMA, CENA "
                                          "FROM OSTATKY WHERE OT_PERIOD = ?"));
        rows.setValue(0, period);
        rows.execute();
        Books carried;
        while (rows.fetch()) {
            const Figures held = figures(rows.value(3).toDouble(), rows.value(4).toDouble());
            carried[{rows.value(0).toString().trimmed(), rows.value(1).toString().trimmed(),
                     rows.value(2).toInt()}] = held;
            // The price follows from what is carried.
            const double expectedPrice =
                held.thousandths == 0 ? 0 : rows.value(4).toDouble() / rows.value(3).toDouble();
            if (std::fabs(rows.value(5).toDouble() - expectedPrice) > 1e-9)
                qWarning("price %f, expected %f", rows.value(5).toDouble(), expectedPrice);
            [&] { QVERIFY(std::fabs(rows.value(5).toDouble() - expectedPrice) <= 1e-9); }();
        }
        rows.close();
        transaction.rollback();
        return carried;
    }

    // The books after the close: what holds nothing is not carried.
    Books expected() const {
        Books left;
        for (const auto& [key, value] : books_)
            if (!value.empty())
                left[key] = value;
        return left;
    }

    void expectCarried(const QDate& period) {
        const Books carried = carriedInto(period);
        const Books wanted = expected();
        QVERIFY2(carried == wanted, qPrintable(QStringLiteral("carried:\n%1\nexpected:\n%2")
                                                   .arg(describe(carried), describe(wanted))));
        // The panes now show the new period's balances of the first warehouse.
        QCOMPARE(dm().quOstatky.param(QStringLiteral("PAR_FROM_PERIOD")).toDate(), period);
    }

private Q_SLOTS:
    void initTestCase() {
        fixture_ = std::make_unique<test::DataModuleFixture>();
        fixture_->reset();
        fixture_->exec(QStringLiteral("UPDATE OR INSERT INTO KART_PART (KOD_PART, NAIM_PART) "
                                      "VALUES (?, ?) MATCHING (KOD_PART)"),
                       {1, QStringLiteral("Вторая часть")});
        session().periodStart = november;
        choosePart(0);
    }

    void cleanupTestCase() { fixture_.reset(); }

    void closesCarryTheBooksForward() {
        // November, part 0.
        balance(store, bolt, 12, 30.36);
        balance(otherStore, cable, 2.5, 41.67);
        receipt(store, cable, 4, 61.20);
        receipt(store, bolt, 0.75, 1.93);
        receipt(otherStore, bolt, 100, 199.99);
        issue(store, bolt, 5.125, 2.53);
        issue(otherStore, cable, 1, 16.67);
        issue(store, cable, 1.5, 15.3);
        // The whole quantity, and Yes to writing off the whole amount too:
        // nothing is left.
        fixture_->messages().answer({true});
        issue(otherStore, bolt, 100, 2.0);
        // November, part 1.
        choosePart(1);
        balance(store, cable, 3, 45.01);
        receipt(store, cable, 0.333, 5.55);
        issue(store, cable, 1.111, 15.0);
        choosePart(0);
        QVERIFY(!QTest::currentTestFailed());

        closePeriod(december);
        expectCarried(december);
        if (QTest::currentTestFailed())
            return;

        // December: the carried balances are the opening ones.
        receipt(store, bolt, 10, 25.25);
        receipt(otherStore, bolt, 1.001, 3.03);
        issue(store, bolt, 7, 2.47);
        issue(otherStore, cable, 0.5, 16.66);
        choosePart(1);
        receipt(otherStore, cable, 2, 30.30);
        issue(store, cable, 2.222, 15.02);
        choosePart(0);
        QVERIFY(!QTest::currentTestFailed());

        closePeriod(january);
        expectCarried(january);
        QCOMPARE(session().periodEnd(), QDate(2002, 1, 31));
        QCOMPARE(fixture_->view().panels.value(data::MainView::PeriodPanel),
                 QStringLiteral("Отч.период:01.01.2002-31.01.2002"));
    }
};

QTEST_GUILESS_MAIN(TestPeriodAccounting)
#include "test_period_accounting.moc"
