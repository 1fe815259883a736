// One keystroke in the materials search dialog (the query run again over
// KART_MAT and its rows fetched into the dialog's grid) against a bare select
// of the same columns with the same LIKE pattern, fetched value by value.
//
//   bench-search DATABASE [--rounds N]
//
// DATABASE is a workstation database, for instance one made by
// torvek-largedata with 100 000 materials.
#include "catalogues/TfmFindMat.h"
#include "data/TdmMain.h"
#include "widgets/LikePattern.h"
#include "widgets/QtMessages.h"

#include "platform/dataset/Dataset.h"
#include "platform/fb/Statement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace torvek;

namespace {

// Ties one search in the dialog to the same search in SQL. The item and the field must mean the
// same column, or the two sides select different rows and the comparison stops.
struct Case {
    int item; // the radio item: 0 code, 1 name, 2 price
    const char* field;
    QString text;
};

// Sorts its own copy, so the caller's times keep their order. The list must not be empty; nine
// values give the fifth smallest, an even count the upper of the middle two.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of one run.
template <class F> double timed(F&& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

int bareSelect(fb::Transaction& transaction, const Case& wanted) {
    // A column name cannot be a statement parameter, so the field goes into the SQL text, while
    // the pattern is bound as the parameter.
    fb::Statement statement(
        transaction, QStringLiteral("SELECT KOD_MAT, NAIM, CENA FROM KART_MAT WHERE %1 LIKE ?")
                         .arg(QString::fromLatin1(wanted.field)));
    statement.setValue(0, widgets::LikePattern::containing(wanted.text));
    statement.execute();
    // Keeps each fetched value, so the measured time includes reading all three columns and
    // storing them, not just stepping through rows.
    std::vector<QVariant> values;
    int rows = 0;
    while (statement.fetch()) {
        for (int column = 0; column < 3; ++column)
            values.push_back(statement.value(column));
        ++rows;
    }
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: bench-search DATABASE [--rounds N]\n");
        return 2;
    }
    int rounds = 9;
    // indexOf() gives -1 when the option is absent, and the default of 9 stays. A value that is no
    // number reads as 0 and is raised to 1, so median() gets at least one time.
    const int roundsAt = static_cast<int>(arguments.indexOf(QStringLiteral("--rounds")));
    if (roundsAt > 0 && roundsAt + 1 < arguments.size())
        rounds = std::max(1, arguments[roundsAt + 1].toInt());

    widgets::QtMessages messages;
    data::TdmMain dm(messages);
    dm.Connect({arguments[1], QStringLiteral("SYSDBA"), QString(), QString()});
    const int materials =
        dm.quStoredProc.query(QStringLiteral("SELECT COUNT(*) FROM KART_MAT")).integer(u"COUNT");

    const Case cases[] = {
        {1, "NAIM", QStringLiteral("а")},    {1, "NAIM", QStringLiteral("Болт")},
        {0, "KOD_MAT", QStringLiteral("1")}, {0, "KOD_MAT", QStringLiteral("10010")},
        {2, "CENA", QStringLiteral("5")},
    };
    QTextStream out(stdout);
    out << "materials: " << materials << ", rounds: " << rounds << " after 1 warm-up\n";
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg(QStringLiteral("column/text"), -16)
               .arg(QStringLiteral("rows"), 7)
               .arg(QStringLiteral("dialog ms"), 10)
               .arg(QStringLiteral("bare ms"), 10)
               .arg(QStringLiteral("ratio"), 6);
    for (const Case& wanted : cases) {
        catalogues::TfmFindMat dialog(dm);
        // Picks the search column before any timing starts; each case has a dialog of its own.
        dialog.searchButton(wanted.item)->setChecked(true);
        std::vector<double> dialogTimes;
        std::vector<double> bareTimes;
        int dialogRows = 0;
        int bareRows = 0;
        // Runs one round more than asked for, because round 0 is the warm-up.
        for (int round = 0; round <= rounds; ++round) {
            const auto keystroke = [&] {
                dialog.edFindChange(wanted.text);
                dialogRows = dialog.result().recordCount();
            };
            const auto bare = [&] { bareRows = bareSelect(dm.Trans, wanted); };
            // The order alternates, so neither side always profits from pages the other has just
            // brought into the cache. Odd rounds run the dialog first, even rounds the bare
            // select.
            const double first = round % 2 ? timed(keystroke) : timed(bare);
            const double second = round % 2 ? timed(bare) : timed(keystroke);
            if (round == 0)
                continue;
            // Undoes the alternation: in round 1 the first time is the dialog's, in round 2 the
            // second.
            dialogTimes.push_back(round % 2 ? first : second);
            bareTimes.push_back(round % 2 ? second : first);
        }
        // Times are comparable only if both sides fetched the same number of rows. The counts
        // compared are those of the last round.
        if (dialogRows != bareRows) {
            std::fprintf(stderr, "row counts differ: dialog %d, bare %d\n", dialogRows, bareRows);
            return 1;
        }
        const double dialogMs = median(dialogTimes);
        const double bareMs = median(bareTimes);
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(QString::fromLatin1(wanted.field) + QLatin1Char('/') + wanted.text, -16)
                   .arg(dialogRows, 7)
                   .arg(dialogMs, 10, 'f', 2)
                   .arg(bareMs, 10, 'f', 2)
                   .arg(dialogMs / bareMs, 6, 'f', 2);
        // QTextStream buffers, so flushing shows each case as soon as it is measured.
        out.flush();
    }
    return 0;
}
