/*
 * Times three selects, two of them on stored procedures, both on a statement prepared once and
 * through the data module's StoredProc object. The set-up reads keys and values from the database
 * to build a list of inputs per select, and CallRun goes through that list in turn, starting over
 * at its end. The values read are added into one figure; the first figure stored for a select is
 * the reference that later runs have to match, whichever way they were made.
 */
#include "ServerCalls.h"

#include "Comparison.h"
#include "Rows.h"
#include "WarehouseSession.h"

#include "platform/fb/Statement.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace torvek::bench {

namespace {

// One kind of call: its select, the result columns read, and the inputs of
// every call in turn.
struct ServerCall {
    QString name;
    QString sql;
    // Used only on the way through StoredProc, which reads by name; a prepared statement reads its
    // columns by position. The list therefore has to name every result column that adds to the
    // figure, or the two figures differ.
    QStringList columns;
    std::vector<QVariantList> inputs;
};

// Every value read is folded into one figure, so that the two ways of making
// the same calls can be compared and no read can be left out.
double fold(const QVariant& value) {
    // Null counts as 0, a text by its length and the rest as a number: null, "abc" and 2.5 add up
    // to 5.5.
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QString)
        return static_cast<double>(value.toString().size());
    return value.toDouble();
}

class CallRun {
public:
    CallRun(WarehouseSession& session, int calls) : session_(session), calls_(calls) {}

    // The statement is made before the clock starts and serves for the whole loop, so the time per
    // call is binding, executing, reading one row and closing.
    double prepared(const ServerCall& call) {
        fb::Statement statement(session_.dm().Trans, call.sql);
        double figure = 0;
        const double seconds = secondsOf([&] {
            for (int i = 0; i < calls_; ++i) {
                // With 300 inputs and 1000 calls, call 300 starts again at input 0. The list must
                // not be empty, since the remainder would divide by zero; compareServerCalls
                // checks this beforehand.
                const QVariantList& inputs =
                    call.inputs[static_cast<size_t>(i) % call.inputs.size()];
                for (qsizetype p = 0; p < inputs.size(); ++p)
                    statement.setValue(static_cast<int>(p), inputs[p]);
                statement.execute();
                if (!statement.fetch())
                    throw std::runtime_error(qPrintable(call.name + QStringLiteral(": no row")));
                for (int column = 0; column < statement.columnCount(); ++column)
                    figure += fold(statement.value(column));
                // Ends the open cursor, so the same statement can be bound and executed again.
                statement.close();
            }
        });
        expectFigure(call.name, figure);
        return seconds;
    }

    double throughStoredProc(const ServerCall& call) {
        data::StoredProc& storedProc = session_.dm().quStoredProc;
        double figure = 0;
        const double seconds = secondsOf([&] {
            for (int i = 0; i < calls_; ++i) {
                const data::ProcRow row = storedProc.query(
                    call.sql, call.inputs[static_cast<size_t>(i) % call.inputs.size()]);
                for (const QString& column : call.columns)
                    figure += fold(row.value(column));
            }
        });
        expectFigure(call.name, figure);
        return seconds;
    }

private:
    // Every run of the same calls reads the same values.
    void expectFigure(const QString& name, double figure) {
        // insert leaves an existing entry as it is, so the first figure stays the reference.
        // Comparing them needs the same number of calls in a run, which calls_ guarantees. The
        // tolerance allows for rounding in the sums.
        const auto [known, added] = figures_.insert({name, figure});
        if (!added && std::abs(known->second - figure) > 1e-9 * std::abs(figure))
            throw std::runtime_error(qPrintable(name + QStringLiteral(" read other values")));
    }

    WarehouseSession& session_;
    int calls_;
    std::map<QString, double> figures_;
};

ServerCall primaryKeySelect(WarehouseSession& session, int count) {
    // A row of the key select is a list of one value, which fits the single placeholder, so the
    // rows serve as the inputs unchanged.
    ServerCall call{
        QStringLiteral("KART_MAT by IDNUM"),
        QStringLiteral("SELECT IDNUM, KOD_MAT, NAIM, KOD_EDM, CENA FROM KART_MAT "
                       "WHERE IDNUM = ?"),
        {"IDNUM", "KOD_MAT", "NAIM", "KOD_EDM", "CENA"},
        selectRows(session.dm().Trans,
                   QStringLiteral("SELECT FIRST ? IDNUM FROM KART_MAT ORDER BY KOD_MAT"), {count})};
    return call;
}

// The materials held at their warehouses in the period.
ServerCall stockOfMaterial(WarehouseSession& session, int count) {
    ServerCall call{QStringLiteral("GET_KOL_VO_MAT"),
                    QStringLiteral("SELECT * FROM GET_KOL_VO_MAT(?, ?, ?, ?, ?)"),
                    {"OSTATKY_KOL_VO", "RASHOD_KOL_VO", "PRIHOD_KOL_VO", "OSTATKY_SUMMA",
                     "RASHOD_SUMMA", "PRIHOD_SUMMA", "NAIM_EDM"},
                    {}};
    const QDate start = session.periodStart();
    for (const QVariantList& row :
         selectRows(session.dm().Trans,
                    QStringLiteral("SELECT FIRST ? KOD_MAT, SKLAD FROM OSTATKY WHERE OT_PERIOD = ? "
                                   "AND KOD_PART = 0 ORDER BY KOD_MAT"),
                    {count, start}))
        call.inputs.push_back({start, session.periodEnd(), row[0], row[1], 0});
    return call;
}

// Receipt lines of the period, each counted as if typed anew.
ServerCall receiptDocument(WarehouseSession& session, int count) {
    ServerCall call{QStringLiteral("GET_SUM_PRIH_DOK"),
                    QStringLiteral("SELECT * FROM GET_SUM_PRIH_DOK(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {"ALL_KOL_VO", "ALL_SUMMA"},
                    {}};
    const QDate start = session.periodStart();
    // The inputs do not follow the columns read: a 0 comes between IDNUM and POLUCH, so row[5] is
    // the ninth and last argument.
    for (const QVariantList& row : selectRows(
             session.dm().Trans,
             QStringLiteral("SELECT FIRST ? NUM_DOK, DATE_DOK, KOL_VO, SUMMA, IDNUM, POLUCH FROM "
                            "PRIHOD WHERE OT_PERIOD = ? AND KOD_PART = 0 ORDER BY IDNUM"),
             {count, start}))
        call.inputs.push_back(
            {start, session.periodEnd(), row[0], row[1], row[2], row[3], row[4], 0, row[5]});
    return call;
}

} // namespace

void compareServerCalls(WarehouseSession& session, int calls, int warmUps, int rounds) {
    const ServerCall primaryKey = primaryKeySelect(session, calls);
    const ServerCall stock = stockOfMaterial(session, calls);
    const ServerCall document = receiptDocument(session, calls);
    for (const ServerCall* call : {&primaryKey, &stock, &document})
        if (call->inputs.empty())
            throw std::runtime_error(qPrintable(call->name + QStringLiteral(": no inputs")));
    CallRun run(session, calls);
    Comparison comparison(QStringLiteral("%1 calls each, inputs of %2, %3 and %4 rows in turn "
                                         "(rows/s: calls)")
                              .arg(calls)
                              .arg(primaryKey.inputs.size())
                              .arg(stock.inputs.size())
                              .arg(document.inputs.size()),
                          calls);
    // A select is added twice under different labels, but both closures pass the same ServerCall,
    // so they share one reference figure.
    comparison.add(QStringLiteral("PK select"), [&] { return run.prepared(primaryKey); });
    comparison.add(QStringLiteral("GET_KOL_VO_MAT"), [&] { return run.prepared(stock); });
    comparison.add(QStringLiteral("GET_SUM_PRIH_DOK"), [&] { return run.prepared(document); });
    comparison.add(QStringLiteral("SP: PK select"),
                   [&] { return run.throughStoredProc(primaryKey); });
    comparison.add(QStringLiteral("SP: KOL_VO_MAT"), [&] { return run.throughStoredProc(stock); });
    comparison.add(QStringLiteral("SP: SUM_PRIH_DOK"),
                   [&] { return run.throughStoredProc(document); });
    comparison.run(warmUps, rounds);
    comparison.print();
}

} // namespace torvek::bench
