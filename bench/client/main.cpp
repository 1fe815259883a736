// bench-client [--rows N] [--rounds R] [--warm-ups W] [--commit-every K] [--only insert|fetch]
//
// Our client layer against bare OO-API loops on the same receipt lines, in
// one process, on an embedded database made in a temporary folder.

#include "Comparison.h"
#include "ReceiptLine.h"
#include "RowChecksum.h"
#include "Runs.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using namespace torvek;
using namespace torvek::bench;

namespace {

// The defaults are repeated as text in printUsage, so a changed default has to be changed there
// too.
struct Options {
    int rows = 100000;
    int rounds = 5;
    int warmUps = 1;
    int commitEvery = 1000;
    // Empty runs both comparisons; parse lets in only "insert" or "fetch" besides.
    QString only;
};

void printUsage() {
    std::printf("Usage: bench-client [--rows N] [--rounds R] [--warm-ups W] [--commit-every K]\n"
                "                    [--only insert|fetch]\n"
                "Defaults: 100000 rows, 5 rounds after 1 warm-up round, a commit every 1000 "
                "rows.\n");
}

// Reads the arguments in pairs of a name and its value: with `--rows 500 --only fetch`, i stops at
// 1, takes 500 from index 2 and goes on at 3. A repeated option keeps its last value.
Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        if (name == QLatin1String("--help")) {
            printUsage();
            std::exit(0);
        }
        // This has to come before argv[++i] below: a name in last place would otherwise take the
        // null pointer that ends argv as its value.
        if (i + 1 >= argc)
            throw std::invalid_argument(qPrintable(QStringLiteral("%1 needs a value").arg(name)));
        const QString value = QString::fromLocal8Bit(argv[++i]);
        bool ok = true;
        if (name == QLatin1String("--rows"))
            options.rows = value.toInt(&ok);
        else if (name == QLatin1String("--rounds"))
            options.rounds = value.toInt(&ok);
        else if (name == QLatin1String("--warm-ups"))
            options.warmUps = value.toInt(&ok);
        else if (name == QLatin1String("--commit-every"))
            options.commitEvery = value.toInt(&ok);
        else if (name == QLatin1String("--only") &&
                 (value == QLatin1String("insert") || value == QLatin1String("fetch")))
            options.only = value;
        else
            throw std::invalid_argument(qPrintable(QStringLiteral("unknown option %1").arg(name)));
        // A failed toInt leaves 0 behind, so without this test `--warm-ups x` would pass the range
        // check as a valid 0.
        if (!ok)
            throw std::invalid_argument(qPrintable(QStringLiteral("%1: not a number").arg(name)));
    }
    if (options.rows < 1 || options.rounds < 1 || options.warmUps < 0 || options.commitEvery < 1)
        throw std::invalid_argument("rows, rounds and commit-every must be positive");
    return options;
}

// The statement is a temporary, so it is destroyed at the end of its line, before the commit ends
// the transaction.
void executeAndCommit(fb::Transaction& transaction, const QString& sql) {
    fb::Statement(transaction, sql).execute();
    transaction.commit();
}

// The steady clock does not jump when the system time is set, so the difference is a true
// duration.
template <typename Work> double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A mismatch throws and so ends the program with exit code 1; no table is printed for a comparison
// whose variants disagree.
void expectSame(const RowChecksum& expected, const RowChecksum& got, const QString& what) {
    if (got == expected)
        return;
    throw std::runtime_error(
        qPrintable(QStringLiteral("%1 read back other values:\n  wanted %2\n  got    %3")
                       .arg(what, expected.toString(), got.toString())));
}

using InsertFactory = std::unique_ptr<TimedRun> (*)(const InsertJob&);
using FetchFactory = std::unique_ptr<FetchRun> (*)(fb::Transaction&, const QString&);

// Measures writing: a run creates the table, fills it under the clock, then reads it back and
// compares it with the checksum of the source lines.
void compareInserts(fb::Transaction& transaction, const std::vector<ReceiptLine>& lines,
                    const Options& options) {
    const QString table = QStringLiteral("BENCH_INSERT");
    const RowChecksum expected = RowChecksum::of(lines);
    Comparison comparison(QStringLiteral("Insert of %1 rows, commit every %2 rows")
                              .arg(lines.size())
                              .arg(options.commitEvery),
                          static_cast<int>(lines.size()));
    const auto variant = [&](const QString& name, InsertFactory make) {
        // The copies of name and make are needed because the closure runs in comparison.run, after
        // this lambda's parameters are gone. What it takes by reference belongs to the enclosing
        // function and outlives the run.
        comparison.add(name, [&, name, make]() {
            executeAndCommit(transaction, ReceiptLine::createTableSql(table));
            double seconds = 0;
            {
                // The inner block destroys the run, and with it whatever its destructor cleans up,
                // before the table is read back; neither making nor destroying it is timed.
                const std::unique_ptr<TimedRun> run =
                    make({transaction, table, lines, options.commitEvery});
                seconds = secondsOf([&]() { run->run(); });
            }
            const std::unique_ptr<FetchRun> check = makeStatementFetch(transaction, table);
            check->run();
            expectSame(expected, RowChecksum::of(*check), name);
            transaction.commit();
            return seconds;
        });
    };
    variant(QStringLiteral("bare OO API"), makeBareInsert);
    variant(QStringLiteral("fb::Statement"), makeStatementInsert);
    variant(QStringLiteral("Dataset"), makeDatasetInsert);
    comparison.run(options.warmUps, options.rounds);
    comparison.print();
}

void compareFetches(fb::Transaction& transaction, const std::vector<ReceiptLine>& lines,
                    const Options& options) {
    const QString table = QStringLiteral("BENCH_FETCH");
    executeAndCommit(transaction, ReceiptLine::createTableSql(table));
    // The table is filled once, outside the clock, and the fetch variants all read these same
    // rows. The temporary run is destroyed at the end of this statement.
    makeBareInsert({transaction, table, lines, options.commitEvery})->run();
    const RowChecksum expected = RowChecksum::of(lines);
    Comparison comparison(QStringLiteral("Fetch of %1 rows (%2 columns) into the client")
                              .arg(lines.size())
                              .arg(ReceiptLine::columnNames().size()),
                          static_cast<int>(lines.size()));
    const auto variant = [&](const QString& name, FetchFactory make) {
        comparison.add(name, [&, name, make]() {
            double seconds = 0;
            {
                const std::unique_ptr<FetchRun> run = make(transaction, table);
                seconds = secondsOf([&]() { run->run(); });
                // The values live in the run, so they are checked before the block destroys it,
                // and after the clock has stopped.
                expectSame(expected, RowChecksum::of(*run), name);
            }
            transaction.commit();
            return seconds;
        });
    };
    variant(QStringLiteral("bare OO API"), makeBareFetch);
    variant(QStringLiteral("fb::Statement"), makeStatementFetch);
    variant(QStringLiteral("Dataset"), makeDatasetFetch);
    comparison.run(options.warmUps, options.rounds);
    comparison.print();
}

} // namespace

// Exit codes: 0 when done, 2 for a std::invalid_argument such as an unknown option, 1 for another
// std::exception. The handler for invalid_argument has to stand first, because the more general
// one would catch it as well.
int main(int argc, char** argv) {
    try {
        const Options options = parse(argc, argv);
        // Declared before the attachment so that it is destroyed after it: the folder, with the
        // database file in it, goes only when the attachment is gone, also when an exception
        // leaves the block.
        QTemporaryDir folder;
        if (!folder.isValid())
            throw std::runtime_error("no temporary folder");
        // The embedded engine's lock files go to a private folder unless one is set.
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
            // This has to happen before the attachment is created below, since the engine reads
            // FIREBIRD_LOCK from the environment when it starts.
            QDir(folder.path()).mkdir(QStringLiteral("lock"));
            qputenv("FIREBIRD_LOCK", QFile::encodeName(folder.filePath(QStringLiteral("lock"))));
        }
        fb::ConnectParams params;
        params.database = folder.filePath(QStringLiteral("bench.fdb"));
        params.user = QStringLiteral("SYSDBA");
        fb::Attachment attachment = fb::Attachment::create(params);
        fb::Transaction transaction(attachment);

        const std::vector<ReceiptLine> lines = ReceiptLine::make(options.rows);
        std::printf("bench-client: %d rows, %d warm-up and %d measured rounds, database %s\n",
                    options.rows, options.warmUps, options.rounds, qPrintable(params.database));
        if (qEnvironmentVariableIsEmpty("TZ"))
            std::printf("TZ is not set: glibc then reads /etc/localtime again for every local "
                        "QDateTime made, in every variant alike\n(TZ=:/etc/localtime measures the "
                        "layers without that cost).\n");
        if (options.only != QLatin1String("fetch"))
            compareInserts(transaction, lines, options);
        if (options.only != QLatin1String("insert"))
            compareFetches(transaction, lines, options);
        transaction.commit();
        attachment.dropDatabase();
        return 0;
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "bench-client: %s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-client: %s\n", error.what());
        return 1;
    }
}
