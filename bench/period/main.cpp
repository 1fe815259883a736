// bench-period DATABASE [--rounds R] [--warm-ups W] [--as-is]
//
// The month close of the latest period of a large workstation database (made
// by torvek-largedata) against two floors: one bare aggregate select that
// reads the same rows once, and one bare insert that writes the groups the
// close carries. Every round works on fresh copies of the database, made
// beside it and removed again; the database itself is never changed, and
// each copy gets the period procedures of this build first. After every
// close and every insert the balances written are checked against the
// select's figures; --as-is measures the procedures the database holds
// instead. Wall-clock and process CPU seconds (the engine runs in
// this process) are both reported: on a busy machine the CPU figures are
// the steadier ones.

#include "MonthCloseBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace torvek::bench;

namespace {

struct Options {
    QString database;
    int rounds = 5;
    int warmUps = 1;
    bool asIs = false;
};

Options parse(const QStringList& arguments) {
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        if (!name.startsWith(QLatin1String("--"))) {
            options.database = name;
            continue;
        }
        if (name == QLatin1String("--as-is")) {
            options.asIs = true;
            continue;
        }
        if (i + 1 >= arguments.size())
            throw std::invalid_argument(qPrintable(name + QStringLiteral(" needs a value")));
        bool ok = false;
        const int value = arguments[++i].toInt(&ok);
        if (!ok || value < 0)
            throw std::invalid_argument(qPrintable(name + QStringLiteral(": not a count")));
        if (name == QLatin1String("--rounds"))
            options.rounds = std::max(1, value);
        else if (name == QLatin1String("--warm-ups"))
            options.warmUps = value;
        else
            throw std::invalid_argument(qPrintable(QStringLiteral("unknown option ") + name));
    }
    if (options.database.isEmpty() || !QFileInfo::exists(options.database))
        throw std::invalid_argument(
            "Usage: bench-period DATABASE [--rounds R] [--warm-ups W] [--as-is]");
    return options;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A copy of the database whose pages are on the disk already, so that their
// write-back does not run into the measured close.
void copyDurably(const QString& from, const QString& to) {
    QFile::remove(to);
    QFile copy(to);
    if (!QFile::copy(from, to) || !copy.open(QIODevice::ReadWrite) || ::fsync(copy.handle()) != 0)
        throw std::runtime_error(qPrintable(QStringLiteral("cannot copy to ") + to));
}

struct Seconds {
    double wall = 0;
    double cpu = 0;
};

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <typename Run> Seconds seconds(Run&& run) {
    QElapsedTimer timer;
    const double cpuBefore = processCpuSeconds();
    timer.start();
    run();
    return {static_cast<double>(timer.nsecsElapsed()) / 1e9, processCpuSeconds() - cpuBefore};
}

struct Samples {
    std::vector<double> wall;
    std::vector<double> cpu;
    void add(const Seconds& taken) {
        wall.push_back(taken.wall);
        cpu.push_back(taken.cpu);
    }
};

void printRow(const char* task, const Samples& floor, const Samples& close) {
    const double floorWall = median(floor.wall);
    const double closeWall = median(close.wall);
    const double floorCpu = median(floor.cpu);
    const double closeCpu = median(close.cpu);
    std::printf("| %s | %.3f s (CPU %.3f s) | %.3f s (CPU %.3f s) | %.2f (CPU %.2f) |\n", task,
                floorWall, floorCpu, closeWall, closeCpu, closeWall / floorWall,
                closeCpu / floorCpu);
}

void expectSame(const char* writer, const MonthCloseBench::Figures& read,
                const MonthCloseBench::Figures& written) {
    if (read.carried != written.carried || std::fabs(read.quantity - written.quantity) > 0.01 ||
        std::fabs(read.amount - written.amount) > 0.5)
        throw std::runtime_error(qPrintable(
            QStringLiteral("the %1 carried %2 rows (%3 / %4), the select found %5 (%6 / %7)")
                .arg(QLatin1String(writer))
                .arg(written.carried)
                .arg(written.quantity, 0, 'f', 3)
                .arg(written.amount, 0, 'f', 2)
                .arg(read.carried)
                .arg(read.quantity, 0, 'f', 3)
                .arg(read.amount, 0, 'f', 2)));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    try {
        const Options options = parse(QCoreApplication::arguments());
        const QString copy = options.database + QStringLiteral(".bench-copy");
        Samples selects;
        Samples inserts;
        Samples closes;
        for (int round = 0; round < options.warmUps + options.rounds; ++round) {
            MonthCloseBench::Figures read;
            Seconds select;
            Seconds close;
            Seconds insert;
            copyDurably(options.database, copy);
            {
                MonthCloseBench bench(copy, !options.asIs);
                if (round == 0)
                    std::printf("bench-period: %s, period %s: %s; %d warm-up and %d measured "
                                "rounds, each on fresh copies\n",
                                qPrintable(options.database),
                                qPrintable(bench.periodStart().toString(Qt::ISODate)),
                                qPrintable(bench.describeRows()), options.warmUps, options.rounds);
                int status = 0;
                const auto runSelect = [&] { select = seconds([&] { read = bench.aggregate(); }); };
                const auto runClose = [&] { close = seconds([&] { status = bench.close(); }); };
                // Each round starts with the other one.
                if (round % 2) {
                    runClose();
                    runSelect();
                } else {
                    runSelect();
                    runClose();
                }
                if (status != 1)
                    throw std::runtime_error("END_OF_MONTH refused the close");
                expectSame("close", read, bench.carried());
            }
            // The insert writes into the same next period, so it needs a copy of its own.
            copyDurably(options.database, copy);
            {
                MonthCloseBench bench(copy, !options.asIs);
                insert = seconds([&] { bench.insert(); });
                expectSame("insert", read, bench.carried());
            }
            QFile::remove(copy);
            const bool warmUp = round < options.warmUps;
            if (!warmUp) {
                selects.add(select);
                inserts.add(insert);
                closes.add(close);
            }
            std::printf("  round %d%s: select %.3f s (CPU %.3f), insert %.3f s (CPU %.3f), "
                        "close %.3f s (CPU %.3f); %d groups, %d carried\n",
                        round + 1, warmUp ? " (warm-up)" : "", select.wall, select.cpu, insert.wall,
                        insert.cpu, close.wall, close.cpu, read.groups, read.carried);
            std::fflush(stdout);
        }
        std::printf("\n| task | floor | END_OF_MONTH | ratio |\n|---|---|---|---|\n");
        printRow("close one period against the bare select", selects, closes);
        printRow("close one period against the bare insert", inserts, closes);
        return 0;
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "bench-period: %s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-period: %s\n", error.what());
        return 1;
    }
}
