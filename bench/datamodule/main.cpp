// bench-datamodule DATABASE [--warehouse SKLAD] [--lines N] [--calls N] [--rounds R]
//                  [--warm-ups W] [--only post|calls|open]
//
// The data module on a large workstation database (made by torvek-largedata)
// against bare statements on the same database: posting document lines,
// server calls, and opening the session. The database is changed only for
// the time of a posting run: its lines are deleted again after each run.

#include "Posting.h"
#include "ServerCalls.h"
#include "SessionOpening.h"
#include "WarehouseSession.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using namespace torvek;
using namespace torvek::bench;

namespace {

// Values used when an option is absent. printUsage() repeats them as plain text, so a change here
// has to be made there too. An empty only means that all three parts run.
struct Options {
    QString database;
    QString warehouse = QStringLiteral("000001");
    int lines = 200;
    int calls = 20000;
    int rounds = 5;
    int warmUps = 1;
    QString only;
};

void printUsage() {
    std::printf("Usage: bench-datamodule DATABASE [--warehouse SKLAD] [--lines N] [--calls N]\n"
                "                        [--rounds R] [--warm-ups W] [--only post|calls|open]\n"
                "Defaults: warehouse 000001, 200 issue and 200 receipt lines, 20000 calls of "
                "each kind,\n5 rounds after 1 warm-up round.\n");
}

Options parse(const QStringList& arguments) {
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        if (name == QLatin1String("--help")) {
            printUsage();
            std::exit(0);
        }
        if (!name.startsWith(QLatin1String("--"))) {
            if (!options.database.isEmpty())
                throw std::invalid_argument("one database only");
            options.database = name;
            continue;
        }
        if (i + 1 >= arguments.size())
            throw std::invalid_argument(qPrintable(QStringLiteral("%1 needs a value").arg(name)));
        const QString& value = arguments[++i];
        // Stays true for the text options. toInt() sets it to false when the value is not a whole
        // number, such as "5x", and the check after the chain then throws.
        bool ok = true;
        // An --only value other than the three names matches no branch of its own and ends in the
        // last one, which throws.
        if (name == QLatin1String("--warehouse"))
            options.warehouse = value;
        else if (name == QLatin1String("--lines"))
            options.lines = value.toInt(&ok);
        else if (name == QLatin1String("--calls"))
            options.calls = value.toInt(&ok);
        else if (name == QLatin1String("--rounds"))
            options.rounds = value.toInt(&ok);
        else if (name == QLatin1String("--warm-ups"))
            options.warmUps = value.toInt(&ok);
        else if (name == QLatin1String("--only") &&
                 QStringList{"post", "calls", "open"}.contains(value))
            options.only = value;
        else
            throw std::invalid_argument(qPrintable(QStringLiteral("unknown option %1").arg(name)));
        if (!ok)
            throw std::invalid_argument(qPrintable(QStringLiteral("%1: not a number").arg(name)));
    }
    if (options.database.isEmpty())
        throw std::invalid_argument("no database given");
    // Zero warm-ups are accepted, because a run may measure from its first round; the other three
    // counts need at least 1 to give anything to time.
    if (options.lines < 1 || options.calls < 1 || options.rounds < 1 || options.warmUps < 0)
        throw std::invalid_argument("lines, calls and rounds must be positive");
    return options;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    try {
        const Options options = parse(QCoreApplication::arguments());
        // Checked before connecting, so a mistyped path ends as a usage error with exit code 2.
        if (!QFileInfo::exists(options.database))
            throw std::invalid_argument(
                qPrintable(QStringLiteral("%1 does not exist").arg(options.database)));
        WarehouseSession session(options.database, options.warehouse);
        std::printf("bench-datamodule: %s, warehouse %s, period %s, %d warm-up and %d measured "
                    "rounds\n",
                    qPrintable(options.database), qPrintable(options.warehouse),
                    qPrintable(session.periodStart().toString(Qt::ISODate)), options.warmUps,
                    options.rounds);
        if (qEnvironmentVariableIsEmpty("TZ"))
            std::printf("TZ is not set: every local QDateTime made reads /etc/localtime again "
                        "(TZ=:/etc/localtime avoids it).\n");
        // Runs before the parts are chosen, so each comparison starts after a SelectBases
        // whichever --only value was given.
        session.selectBases();
        const auto wanted = [&](const char* part) {
            return options.only.isEmpty() || options.only == QLatin1String(part);
        };
        if (wanted("post"))
            comparePosting(session, options.lines, options.warmUps, options.rounds);
        if (wanted("calls"))
            compareServerCalls(session, options.calls, options.warmUps, options.rounds);
        if (wanted("open"))
            compareSessionOpening(session, options.warmUps, options.rounds);
        return 0;
    } catch (const std::invalid_argument& error) {
        // invalid_argument derives from std::exception, so its handler has to stand first: bad
        // arguments return 2, other failures, such as a database without balances, return 1.
        std::fprintf(stderr, "bench-datamodule: %s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-datamodule: %s\n", error.what());
        return 1;
    }
}
