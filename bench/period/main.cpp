// bench-period DATABASE [--rounds R] [--warm-ups W]
//
// The month close of the latest period of a large workstation database (made
// by torvek-largedata) against one bare aggregate select that reads the same
// rows once. Every round works on a fresh copy of the database, made beside
// it and removed again; the database itself is never changed. After every
// close its balances are checked against the select's figures.

#include "MonthCloseBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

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
};

Options parse(const QStringList& arguments) {
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        if (!name.startsWith(QLatin1String("--"))) {
            options.database = name;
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
        throw std::invalid_argument("Usage: bench-period DATABASE [--rounds R] [--warm-ups W]");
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

template <typename Run> double seconds(Run&& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void expectSame(const MonthCloseBench::Figures& read, const MonthCloseBench::Figures& written) {
    if (read.carried != written.carried || std::fabs(read.quantity - written.quantity) > 0.01 ||
        std::fabs(read.amount - written.amount) > 0.5)
        throw std::runtime_error(qPrintable(
            QStringLiteral("the close carried %1 rows (%2 / %3), the select found %4 (%5 / %6)")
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
        std::vector<double> floors;
        std::vector<double> closes;
        for (int round = 0; round < options.warmUps + options.rounds; ++round) {
            copyDurably(options.database, copy);
            MonthCloseBench::Figures read;
            int status = 0;
            double floor = 0;
            double close = 0;
            {
                MonthCloseBench bench(copy);
                if (round == 0)
                    std::printf("bench-period: %s, period %s: %s; %d warm-up and %d measured "
                                "rounds, each on a fresh copy\n",
                                qPrintable(options.database),
                                qPrintable(bench.periodStart().toString(Qt::ISODate)),
                                qPrintable(bench.describeRows()), options.warmUps, options.rounds);
                const auto runFloor = [&] { floor = seconds([&] { read = bench.aggregate(); }); };
                const auto runClose = [&] { close = seconds([&] { status = bench.close(); }); };
                // Each round starts with the other one.
                if (round % 2) {
                    runClose();
                    runFloor();
                } else {
                    runFloor();
                    runClose();
                }
                if (status != 1)
                    throw std::runtime_error("END_OF_MONTH refused the close");
                expectSame(read, bench.carried());
            }
            QFile::remove(copy);
            const bool warmUp = round < options.warmUps;
            if (!warmUp) {
                floors.push_back(floor);
                closes.push_back(close);
            }
            std::printf("  round %d%s: select %.3f s, close %.3f s (%d groups, %d carried)\n",
                        round + 1, warmUp ? " (warm-up)" : "", floor, close, read.groups,
                        read.carried);
            std::fflush(stdout);
        }
        const double floor = median(floors);
        const double close = median(closes);
        std::printf("\n| task | bare select | END_OF_MONTH | ratio | goal |\n"
                    "|---|---|---|---|---|\n"
                    "| close one period | %.3f s | %.3f s | %.2f | 2 |\n",
                    floor, close, close / floor);
        return 0;
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "bench-period: %s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-period: %s\n", error.what());
        return 1;
    }
}
