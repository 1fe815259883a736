// bench-reports [--rows N] [--rounds R] [--keep FOLDER]
//
// The report engine (two layout passes, then painting) against bare QPainter
// calls writing the same lines to PDF, in one process: plain text lines, and
// the same lines boxed as on a unified form. Prints the median of R rounds
// after one warm-up, the engine's layout passes alone, and the engine's time
// as a multiple of the bare one.

#include "BareWriter.h"
#include "BenchLines.h"
#include "EngineWriter.h"
#include "run/BenchOptions.h"
#include "run/MedianTiming.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace torvek::bench;

namespace {

struct Timing {
    double milliseconds = 0;
    int pages = 0;
    qint64 bytes = 0;
};

Timing median(int rounds, const QString& path, const std::function<int()>& write) {
    const MedianTiming timing = MedianTiming::of(rounds, write);
    return {timing.milliseconds, timing.pages, path.isEmpty() ? 0 : QFileInfo(path).size()};
}

} // namespace

int main(int argc, char** argv) {
    // Fonts and PDF only: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    BenchOptions options;
    if (!options.parse(application.arguments())) {
        std::printf("Usage: bench-reports [--rows N] [--rounds R] [--keep FOLDER]\n");
        return 2;
    }
    QTemporaryDir temporary;
    const QDir folder(options.keep.isEmpty() ? temporary.path() : options.keep);
    const torvek::reports::RowList rows = BenchLines::rows(options.rows);

    std::printf("%d lines, median of %d rounds\n", options.rows, options.rounds);
    std::printf("%-6s %-7s %10s %6s %10s\n", "kind", "writer", "ms", "pages", "bytes");
    bool same = true;
    for (const bool frames : {false, true}) {
        const char* kind = frames ? "form" : "text";
        const QString enginePath = folder.filePath(QStringLiteral("engine-%1.pdf").arg(kind));
        const QString barePath = folder.filePath(QStringLiteral("bare-%1.pdf").arg(kind));
        const Timing engine = median(options.rounds, enginePath,
                                     [&] { return EngineWriter::write(rows, frames, enginePath); });
        const Timing layout =
            median(options.rounds, QString(), [&] { return EngineWriter::layOut(rows, frames); });
        const Timing bare = median(options.rounds, barePath,
                                   [&] { return BareWriter::write(rows, frames, barePath); });
        std::printf("%-6s %-7s %10.1f %6d %10lld\n", kind, "engine", engine.milliseconds,
                    engine.pages, engine.bytes);
        std::printf("%-6s %-7s %10.1f %6d\n", kind, "layout", layout.milliseconds, layout.pages);
        std::printf("%-6s %-7s %10.1f %6d %10lld\n", kind, "bare", bare.milliseconds, bare.pages,
                    bare.bytes);
        std::printf("%-6s ratio   %10.2f\n", kind, engine.milliseconds / bare.milliseconds);
        same = same && engine.pages == bare.pages && engine.pages > 0;
    }
    if (!same)
        std::printf("the writers made different page counts\n");
    return same ? 0 : 1;
}
