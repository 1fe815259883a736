// bench-m11 [--rows N] [--rounds R] [--keep FOLDER]
//
// The requisition-waybill М-11 of N lines laid out by the report engine (its
// two passes, the framed form with its header, numbered columns, total and
// signatures) and written to PDF, against the same text lines written to PDF
// with bare QPainter calls. Prints the median of R rounds after one warm-up
// and the engine's time as a multiple of the bare one.

#include "BareRequisitionWriter.h"
#include "RequisitionLines.h"

#include "reports/documents/RequisitionWaybill.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace torvek;
using namespace torvek::bench;

namespace {

struct Options {
    int rows = 5000;
    int rounds = 5;
    QString keep;
};

struct Timing {
    double milliseconds = 0;
    int pages = 0;
};

Timing median(int rounds, const std::function<int()>& write) {
    write(); // warm-up: fonts, caches
    std::vector<double> times;
    int pages = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        pages = write();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], pages};
}

bool parse(const QStringList& arguments, Options& options) {
    for (int index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        const bool hasValue = index + 1 < arguments.size();
        if (argument == QLatin1String("--rows") && hasValue)
            options.rows = arguments[++index].toInt();
        else if (argument == QLatin1String("--rounds") && hasValue)
            options.rounds = arguments[++index].toInt();
        else if (argument == QLatin1String("--keep") && hasValue)
            options.keep = arguments[++index];
        else
            return false;
    }
    return options.rows > 0 && options.rounds > 0;
}

reports::DocumentInputs inputs() {
    reports::DocumentInputs inputs;
    inputs.periodStart = QDate(2024, 3, 1);
    inputs.warehouse = QStringLiteral("000001");
    inputs.documentNumber = QStringLiteral("Т-5000");
    inputs.documentDate = QDate(2024, 3, 15);
    inputs.userName = QStringLiteral("Сидорова В. В.");
    inputs.userPosition = QStringLiteral("кладовщик");
    return inputs;
}

} // namespace

int main(int argc, char** argv) {
    // Fonts and PDF only: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    Options options;
    if (!parse(application.arguments(), options)) {
        std::printf("Usage: bench-m11 [--rows N] [--rounds R] [--keep FOLDER]\n");
        return 2;
    }
    QTemporaryDir temporary;
    const QDir folder(options.keep.isEmpty() ? temporary.path() : options.keep);
    const reports::RowList rows = RequisitionLines::rows(options.rows);
    reports::OrganisationDetails organisation;
    organisation.unitName = QStringLiteral("АО «Заречный механический завод»");
    organisation.boss = QStringLiteral("Громов П. А.");

    const QString enginePath = folder.filePath(QStringLiteral("engine-m11.pdf"));
    const QString barePath = folder.filePath(QStringLiteral("bare-m11.pdf"));
    const Timing engine = median(options.rounds, [&] {
        const auto report = reports::RequisitionWaybill::layout(
            rows, inputs(), organisation, reports::RequisitionWaybill::Figures::Printed);
        return report->writePdf(enginePath) ? report->pageCount() : 0;
    });
    const Timing bare =
        median(options.rounds, [&] { return BareRequisitionWriter::write(rows, barePath); });

    std::printf("%d lines, median of %d rounds\n", options.rows, options.rounds);
    std::printf("%-7s %10s %6s\n", "writer", "ms", "pages");
    std::printf("%-7s %10.1f %6d\n", "engine", engine.milliseconds, engine.pages);
    std::printf("%-7s %10.1f %6d\n", "bare", bare.milliseconds, bare.pages);
    std::printf("ratio   %10.2f\n", engine.milliseconds / bare.milliseconds);
    return engine.pages > 0 && bare.pages > 0 ? 0 : 1;
}
