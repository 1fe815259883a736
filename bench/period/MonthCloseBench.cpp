/*
 * Measures the month close and its two floors on one attachment and one transaction. The
 * constructor finds the latest period with balances and derives the four dates that the other
 * methods bind. The select and the insert share one derived table of signed rows, and both drop
 * groups below the same thresholds, so their results can be compared with each other and with the
 * close. The insert and the close write into the same next period, so one database copy can serve
 * only one of them before carried() reads the result.
 */
#include "MonthCloseBench.h"

#include "CurrentScripts.h"

#include "data/period/NextPeriod.h"
#include "platform/fb/Statement.h"

#include <cmath>
#include <stdexcept>

namespace torvek::bench {

namespace {

// The period's balances, receipts and issues, through the same indexes as
// the close reads them: warehouse, material, part and the signed figures.
const char* const periodRowsSql =
    "(SELECT o.SKLAD, o.KOD_MAT, o.KOD_PART, o.KOL_VO, o.SUMMA, o.PLACE_STELL, "
    "o.PLACE_CELL FROM OSTATKY o WHERE o.OT_PERIOD BETWEEN ? AND ? "
    "PLAN (o INDEX (OSTATKY_PERIOD)) "
    "UNION ALL SELECT p.POLUCH, p.KOD_MAT, p.KOD_PART, p.KOL_VO, p.SUMMA, NULL, NULL "
    "FROM PRIHOD p WHERE p.OT_PERIOD BETWEEN ? AND ? PLAN (p INDEX (PRIHOD_PERIOD)) "
    "UNION ALL SELECT r.OTPR, r.KOD_MAT, r.KOD_PART, -r.KOL_VO, -r.SUMMA, NULL, NULL "
    "FROM RASHOD r WHERE r.OT_PERIOD BETWEEN ? AND ? PLAN (r INDEX (RASHOD_PERIOD))) s ";

// The text ends in FROM because periodRowsSql follows it and supplies the alias s. A group whose
// figures are all NULL sums to NULL, which COALESCE turns into 0. The aggregate method reads the
// sums by position, as columns 3 and 4.
const char* const aggregateSql =
    "SELECT s.SKLAD, s.KOD_MAT, s.KOD_PART, COALESCE(SUM(s.KOL_VO), 0), "
    "COALESCE(SUM(s.SUMMA), 0), MAX(s.PLACE_STELL), MAX(s.PLACE_CELL) FROM ";
const char* const aggregateGrouping = "GROUP BY s.SKLAD, s.KOD_MAT, s.KOD_PART";

// The groups that hold something, written in the close's order (material
// first) through the table's indexes and triggers, without rounding the
// noise or computing a price.
const char* const insertSql =
    "INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, CENA, KOL_VO, SUMMA, PLACE_STELL, PLACE_CELL, "
    "OT_PERIOD, KOD_PART) SELECT s.SKLAD, s.KOD_MAT, SUBSTRING(s.KOD_MAT FROM 1 FOR 4), 0, "
    "SUM(s.KOL_VO), SUM(s.SUMMA), MAX(s.PLACE_STELL), MAX(s.PLACE_CELL), ?, s.KOD_PART FROM ";
// These limits must stay equal to those in holdsSomething, or the insert would write other groups
// than the select counts as carried.
const char* const insertGrouping =
    "GROUP BY s.KOD_MAT, s.SKLAD, s.KOD_PART "
    "HAVING ABS(SUM(s.KOL_VO)) >= 0.0005 OR ABS(SUM(s.SUMMA)) >= 0.005";

bool holdsSomething(double quantity, double amount) {
    return std::fabs(quantity) >= 0.0005 || std::fabs(amount) >= 0.005;
}

// The scripts are installed and committed here, before the constructor opens its own long-lived
// transaction on the attachment.
fb::Attachment attachBench(const QString& database, bool current) {
    fb::Attachment attachment =
        fb::Attachment::attach({database, QStringLiteral("SYSDBA"), {}, {}});
    if (current)
        CurrentScripts::install(attachment);
    return attachment;
}

} // namespace

// The members are built in the order the class declares them, and each needs the one before: the
// transaction its attachment, the procedures their transaction.
MonthCloseBench::MonthCloseBench(const QString& database, bool current)
    : attachment_(attachBench(database, current)), transaction_(attachment_),
      procedures_(transaction_) {
    fb::Statement latest(transaction_, QStringLiteral("SELECT MAX(OT_PERIOD) FROM OSTATKY"));
    latest.execute();
    // MAX over an empty table still yields one row, holding NULL, so a successful fetch does not
    // prove that there is a period. The validity check below does.
    if (latest.fetch())
        start_ = latest.value(0).toDate();
    latest.close();
    if (!start_.isValid())
        throw std::runtime_error("the database holds no balances");
    // A period starting on 1 February 2024 ends on the 29th, as daysInMonth knows leap years.
    end_ = QDate(start_.year(), start_.month(), start_.daysInMonth());
    const data::NextPeriod next = data::NextPeriod::after(start_);
    nextStart_ = next.start;
    nextEnd_ = next.end;
}

// The sql must take the period start as its only parameter and return the count in its first
// column.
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

// Each of the three branches of periodRowsSql takes a start and an end. With first = 0 they fill
// parameters 0 to 5; with first = 1 they fill 1 to 6.
void MonthCloseBench::bindPeriod(fb::Statement& statement, int first) const {
    for (int pair = 0; pair < 3; ++pair) {
        statement.setValue(first + 2 * pair, start_);
        statement.setValue(first + 2 * pair + 1, end_);
    }
}

MonthCloseBench::Figures MonthCloseBench::aggregate() {
    fb::Statement statement(transaction_, QString::fromLatin1(aggregateSql) +
                                              QLatin1String(periodRowsSql) +
                                              QLatin1String(aggregateGrouping));
    bindPeriod(statement, 0);
    Figures figures;
    statement.execute();
    while (statement.fetch()) {
        const double quantity = statement.value(3).toDouble();
        const double amount = statement.value(4).toDouble();
        ++figures.groups;
        // Groups that cancel out count in groups only. The totals cover just the carried ones,
        // which makes them comparable with what carried() reads back.
        if (holdsSomething(quantity, amount)) {
            ++figures.carried;
            figures.quantity += quantity;
            figures.amount += amount;
        }
    }
    statement.close();
    // The retaining commit keeps transaction_ usable for the next method called on this object.
    transaction_.commitRetaining();
    return figures;
}

void MonthCloseBench::insert() {
    fb::Statement statement(transaction_, QString::fromLatin1(insertSql) +
                                              QLatin1String(periodRowsSql) +
                                              QLatin1String(insertGrouping));
    // The new period's date stands in the select list, ahead of the derived table, so it is
    // parameter 0 and the ranges start at 1.
    statement.setValue(0, nextStart_);
    bindPeriod(statement, 1);
    statement.execute();
    transaction_.commitRetaining();
}

// The work is committed whatever the status says; judging the status is left to the caller.
int MonthCloseBench::close() {
    const int status = static_cast<int>(
        procedures_.call(QStringLiteral("END_OF_MONTH"), {start_, end_, nextStart_, nextEnd_})
            .integer(u"STATUS"));
    transaction_.commitRetaining();
    return status;
}

// Only the rows of the next period are summed, so this is meaningful after insert() or close().
// The groups figure stays 0, as the table no longer shows which groups were dropped.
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
