#include "MonthCloseBench.h"

#include "data/period/NextPeriod.h"
#include "platform/fb/Statement.h"

#include <cmath>
#include <stdexcept>

namespace torvek::bench {

namespace {

// The same rows, through the same indexes and the same grouping, as the
// close reads them.
const char* const aggregateSql =
    "SELECT s.SKLAD, s.KOD_MAT, s.KOD_PART, COALESCE(SUM(s.KOL_VO), 0), "
    "COALESCE(SUM(s.SUMMA), 0), MAX(s.PLACE_STELL), MAX(s.PLACE_CELL) "
    "FROM (SELECT o.SKLAD, o.KOD_MAT, o.KOD_PART, o.KOL_VO, o.SUMMA, o.PLACE_STELL, "
    "o.PLACE_CELL FROM OSTATKY o WHERE o.OT_PERIOD BETWEEN ? AND ? "
    "PLAN (o INDEX (OSTATKY_PERIOD)) "
    "UNION ALL SELECT p.POLUCH, p.KOD_MAT, p.KOD_PART, p.KOL_VO, p.SUMMA, NULL, NULL "
    "FROM PRIHOD p WHERE p.OT_PERIOD BETWEEN ? AND ? PLAN (p INDEX (PRIHOD_PERIOD)) "
    "UNION ALL SELECT r.OTPR, r.KOD_MAT, r.KOD_PART, -r.KOL_VO, -r.SUMMA, NULL, NULL "
    "FROM RASHOD r WHERE r.OT_PERIOD BETWEEN ? AND ? PLAN (r INDEX (RASHOD_PERIOD))) s "
    "GROUP BY s.SKLAD, s.KOD_MAT, s.KOD_PART";

bool holdsSomething(double quantity, double amount) {
    return std::fabs(quantity) >= 0.0005 || std::fabs(amount) >= 0.005;
}

} // namespace

MonthCloseBench::MonthCloseBench(const QString& database)
    : attachment_(fb::Attachment::attach({database, QStringLiteral("SYSDBA"), {}, {}})),
      transaction_(attachment_), procedures_(transaction_) {
    fb::Statement latest(transaction_, QStringLiteral("SELECT MAX(OT_PERIOD) FROM OSTATKY"));
    latest.execute();
    if (latest.fetch())
        start_ = latest.value(0).toDate();
    latest.close();
    if (!start_.isValid())
        throw std::runtime_error("the database holds no balances");
    end_ = QDate(start_.year(), start_.month(), start_.daysInMonth());
    const data::NextPeriod next = data::NextPeriod::after(start_);
    nextStart_ = next.start;
    nextEnd_ = next.end;
}

int MonthCloseBench::count(const QString& sql) {
    fb::Statement statement(transaction_, sql);
    statement.setValue(0, start_);
    statement.execute();
    const int rows = statement.fetch() ? statement.value(0).toInt() : 0;
    statement.close();
    return rows;
}

QString MonthCloseBench::describeRows() {
    const auto rows = [this](const char* table) {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE OT_PERIOD = ?")
                         .arg(QLatin1String(table)));
    };
    return QStringLiteral("%1 balances, %2 receipts, %3 issues")
        .arg(rows("OSTATKY"))
        .arg(rows("PRIHOD"))
        .arg(rows("RASHOD"));
}

MonthCloseBench::Figures MonthCloseBench::aggregate() {
    fb::Statement statement(transaction_, QString::fromLatin1(aggregateSql));
    for (int pair = 0; pair < 3; ++pair) {
        statement.setValue(2 * pair, start_);
        statement.setValue(2 * pair + 1, end_);
    }
    Figures figures;
    statement.execute();
    while (statement.fetch()) {
        const double quantity = statement.value(3).toDouble();
        const double amount = statement.value(4).toDouble();
        ++figures.groups;
        if (holdsSomething(quantity, amount)) {
            ++figures.carried;
            figures.quantity += quantity;
            figures.amount += amount;
        }
    }
    statement.close();
    transaction_.commitRetaining();
    return figures;
}

int MonthCloseBench::close() {
    const int status = static_cast<int>(
        procedures_.call(QStringLiteral("END_OF_MONTH"), {start_, end_, nextStart_, nextEnd_})
            .integer(u"STATUS"));
    transaction_.commitRetaining();
    return status;
}

MonthCloseBench::Figures MonthCloseBench::carried() {
    fb::Statement statement(transaction_,
                            QStringLiteral("SELECT COUNT(*), SUM(KOL_VO), SUM(SUMMA) FROM OSTATKY "
                                           "WHERE OT_PERIOD = ?"));
    statement.setValue(0, nextStart_);
    statement.execute();
    Figures figures;
    if (statement.fetch()) {
        figures.carried = statement.value(0).toInt();
        figures.quantity = statement.value(1).toDouble();
        figures.amount = statement.value(2).toDouble();
    }
    statement.close();
    return figures;
}

} // namespace torvek::bench
