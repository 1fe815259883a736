/*
 * Times the reopening of the session's datasets against the same selects run on plain statements.
 * The session opens its bases once, so that each dataset's SQL and parameters can be taken over
 * into a BareSelect at the same place in the list. Row counts are compared after the runs of both
 * variants, and a table then sets the median time of opening a dataset alone beside the median of
 * its bare select.
 */
#include "SessionOpening.h"

#include "Comparison.h"
#include "Rows.h"
#include "WarehouseSession.h"

#include "platform/dataset/ParameterizedSql.h"
#include "platform/fb/Statement.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace torvek::bench {

namespace {

// Sorts its own copy. An odd count gives the middle value, while 1, 2, 4 and 9 give 3. The list
// must not be empty: index middle - 1 would wrap around.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One dataset's select on a statement of its own, its values kept row by row
// as the dataset keeps them.
class BareSelect {
public:
    BareSelect(fb::Transaction& transaction, dataset::Dataset& dataset)
        : dataset_(dataset), sql_(dataset::ParameterizedSql::parse(dataset.selectSql())),
          statement_(transaction, sql_.positionalText()) {}

    QString name() const { return dataset_.objectName(); }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    std::vector<double>& seconds() { return seconds_; }

    void run() {
        // The time of a run is added to the list, which is read again for the table at the end.
        // Freeing the previous rows is part of it.
        seconds_.push_back(secondsOf([this] {
            rows_.clear();
            const QStringList& names = sql_.positionNames();
            // Parameter values are taken from the dataset at each run, so position i gets what the
            // dataset holds then under that name.
            for (int i = 0; i < names.size(); ++i)
                statement_.setValue(i, dataset_.param(names[i]));
            statement_.execute();
            const int columns = statement_.columnCount();
            while (statement_.fetch()) {
                auto row = std::make_unique<QVariant[]>(static_cast<size_t>(columns));
                for (int column = 0; column < columns; ++column)
                    row[column] = statement_.value(column);
                rows_.push_back(std::move(row));
            }
            statement_.close();
        }));
    }

private:
    dataset::Dataset& dataset_;
    // Has to be declared above statement_, whose constructor takes the positional text from it.
    dataset::ParameterizedSql sql_;
    fb::Statement statement_;
    std::vector<std::unique_ptr<QVariant[]>> rows_;
    std::vector<double> seconds_;
};

} // namespace

void compareSessionOpening(WarehouseSession& session, int warmUps, int rounds) {
    data::TdmMain& dm = session.dm();
    // The parameters the bare selects take are those the datasets end with.
    session.selectBases();
    std::vector<std::unique_ptr<BareSelect>> selects;
    for (dataset::Dataset* dataset : dm.datasets())
        selects.push_back(std::make_unique<BareSelect>(dm.Trans, *dataset));

    // Entry i of selects belongs to entry i of dm.datasets(), so the order of that list must not
    // change.
    const auto expectSameRows = [&] {
        const QList<dataset::Dataset*> datasets = dm.datasets();
        for (size_t i = 0; i < selects.size(); ++i) {
            const int opened = datasets[static_cast<qsizetype>(i)]->recordCount();
            if (selects[i]->rowCount() != opened)
                throw std::runtime_error(
                    qPrintable(QStringLiteral("%1: %2 rows opened, %3 selected")
                                   .arg(selects[i]->name())
                                   .arg(opened)
                                   .arg(selects[i]->rowCount())));
        }
    };
    int rows = 0;
    for (const auto& select : selects) {
        // This run comes before the comparison and supplies the row total for its title, but its
        // time is recorded too.
        select->run();
        rows += select->rowCount();
    }
    expectSameRows();

    Comparison comparison(
        QStringLiteral("Opening the session's datasets for warehouse %1, %2 to %3 (%4 rows)")
            .arg(session.warehouse(), session.periodStart().toString(Qt::ISODate),
                 session.periodEnd().toString(Qt::ISODate))
            .arg(rows),
        rows);
    comparison.add(QStringLiteral("bare selects"), [&] {
        const double seconds = secondsOf([&] {
            for (const auto& select : selects)
                select->run();
        });
        expectSameRows();
        return seconds;
    });
    comparison.add(QStringLiteral("SelectBases"), [&] {
        const double seconds = secondsOf([&] { session.selectBases(); });
        session.expectNoRefusal("SelectBases");
        expectSameRows();
        return seconds;
    });
    comparison.run(warmUps, rounds);
    comparison.print();

    // Where the time goes: each dataset opened alone (its events included)
    // beside its bare select, medians of the measured rounds.
    std::printf("  %-16s %8s %12s %12s\n", "dataset", "rows", "bare ms", "open ms");
    for (size_t i = 0; i < selects.size(); ++i) {
        dataset::Dataset& dataset = *dm.datasets()[static_cast<qsizetype>(i)];
        std::vector<double> opening;
        for (int round = 0; round < rounds; ++round) {
            // Closed outside the clock, so that only opening is measured.
            dataset.close();
            opening.push_back(secondsOf([&] { dataset.open(); }));
        }
        std::vector<double>& bare = selects[i]->seconds();
        // Drops the run that counted the rows and the warm-ups: 1 warm-up and 5 rounds leave 7
        // times, of which the last 5 stay. min keeps the erase within the list.
        bare.erase(bare.begin(), bare.begin() + std::min<size_t>(bare.size(), warmUps + 1));
        std::printf("  %-16s %8d %12.2f %12.2f\n", qPrintable(selects[i]->name()),
                    dataset.recordCount(), 1000 * median(bare), 1000 * median(opening));
    }
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace torvek::bench
