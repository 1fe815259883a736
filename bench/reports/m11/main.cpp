// bench-m11 [--rows N] [--rounds R] [--keep FOLDER]
//
// The requisition-waybill М-11 of N lines laid out by the report engine (its
// two passes, the framed form with its header, numbered columns, total and
// signatures) and written to PDF, against the same text lines written to PDF
// with bare QPainter calls. Prints the median of R rounds after one warm-up
// and the engine's time as a multiple of the bare one.

#include "BareRequisitionWriter.h"
#include "RequisitionLines.h"
#include "run/BenchOptions.h"
#include "run/MedianTiming.h"

#include "reports/documents/RequisitionWaybill.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace torvek;
using namespace torvek::bench;

namespace {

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
    BenchOptions options;
    if (!options.parse(application.arguments())) {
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
    const MedianTiming engine = MedianTiming::of(options.rounds, [&] {
        const auto report = reports::RequisitionWaybill::layout(
            rows, inputs(), organisation, reports::RequisitionWaybill::Figures::Printed);
        return report->writePdf(enginePath) ? report->pageCount() : 0;
    });
    const MedianTiming bare = MedianTiming::of(
        options.rounds, [&] { return BareRequisitionWriter::write(rows, barePath); });

    std::printf("%d lines, median of %d rounds\n", options.rows, options.rounds);
    std::printf("%-7s %10s %6s\n", "writer", "ms", "pages");
    std::printf("%-7s %10.1f %6d\n", "engine", engine.milliseconds, engine.pages);
    std::printf("%-7s %10.1f %6d\n", "bare", bare.milliseconds, bare.pages);
    std::printf("ratio   %10.2f\n", engine.milliseconds / bare.milliseconds);
    return engine.pages > 0 && bare.pages > 0 ? 0 : 1;
}
