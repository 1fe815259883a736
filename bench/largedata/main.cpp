// torvek-largedata PATH [--materials N] [--lines N] [--months N] [--warehouses N]
//                  [--server HOST:PORT --user U --password P]

#include "LargeDataGenerator.h"

#include "app/CommandArguments.h"

#include "platform/fb/Error.h"

#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <stdexcept>

using torvek::app::CommandArguments;
using torvek::bench::LargeDataGenerator;

namespace {

// An empty option text leaves number as the caller set it, which is how the defaults in Sizes
// survive. Zero passes here; whether a size is usable is left to checkSizes.
void takeNumber(QStringList& args, const QString& name, int& number) {
    const QString text = CommandArguments::takeOption(args, name);
    if (text.isEmpty())
        return;
    bool ok = false;
    // On text that is no number or overflows int, toInt returns 0, so the default is already
    // overwritten when the check throws. That does no harm, as the exception ends the run.
    number = text.toInt(&ok);
    if (!ok || number < 0)
        throw std::invalid_argument(
            qPrintable(QStringLiteral("%1: «%2» не целое неотрицательное число").arg(name, text)));
}

// HOST:PORT as given; the client library spells a server path HOST/PORT:PATH.
QString databaseOnServer(const QString& server, const QString& path) {
    // With server "localhost:3050" and path "/data/big.fdb" the result is
    // "localhost/3050:/data/big.fdb". A server without a port keeps its name and only gets the
    // colon and the path.
    QString host = server;
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0)
        host = host.left(colon) + QLatin1Char('/') + host.mid(colon + 1);
    return host + QLatin1Char(':') + path;
}

void printUsage() {
    std::fprintf(stderr,
                 "Использование: torvek-largedata ПУТЬ [--materials N] [--lines N] [--months N]\n"
                 "       [--warehouses N] [--server ХОСТ:ПОРТ --user ИМЯ --password ПАРОЛЬ]\n"
                 "По умолчанию 100000 материалов, 1000000 строк, 24 месяца, 10 складов.\n"
                 "Пароль можно задать и переменной ISC_PASSWORD.\n");
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    try {
        if (args.contains(QStringLiteral("--help"))) {
            printUsage();
            return 0;
        }
        LargeDataGenerator::Sizes sizes;
        // The options have to be taken out of args before the size check below, which expects the
        // path to be all that is left.
        takeNumber(args, QStringLiteral("--materials"), sizes.materials);
        takeNumber(args, QStringLiteral("--lines"), sizes.lines);
        takeNumber(args, QStringLiteral("--months"), sizes.months);
        takeNumber(args, QStringLiteral("--warehouses"), sizes.warehouses);
        const QString server = CommandArguments::takeOption(args, QStringLiteral("--server"));
        torvek::fb::ConnectParams params;
        params.user = CommandArguments::takeOption(args, QStringLiteral("--user"));
        params.password = CommandArguments::takeOption(args, QStringLiteral("--password"));
        // A leftover that starts with two dashes is an unknown option, not a path.
        if (args.size() != 1 || args.first().startsWith(QLatin1String("--")))
            throw std::invalid_argument("нужен ровно один путь к базе данных");
        // The command line wins over the environment, and SYSDBA is used only when ISC_USER is not
        // set at all. The password has no such default and may stay empty.
        if (params.user.isEmpty())
            params.user = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
        if (params.password.isEmpty())
            params.password = qEnvironmentVariable("ISC_PASSWORD");
        params.database = server.isEmpty() ? args.first() : databaseOnServer(server, args.first());
        LargeDataGenerator::checkSizes(sizes);

        QElapsedTimer clock;
        clock.start();
        const auto elapsed = [&]() { return static_cast<double>(clock.elapsed()) / 1000.0; };
        LargeDataGenerator generator(sizes, [&](const QString& step) {
            std::printf("[%8.1f с] %s\n", elapsed(), qPrintable(step));
            // Without the flush, output sent to a pipe or a file could stay in the buffer while a
            // long step runs.
            std::fflush(stdout);
        });
        generator.generate(params);
        std::printf("[%8.1f с] готово: %s\n", elapsed(), qPrintable(params.database));
        return 0;
    } catch (const std::invalid_argument& error) {
        // std::invalid_argument is itself a std::exception, so its handler must come first. Bad
        // arguments then give the usage text and exit code 2, other failures exit code 1.
        std::fprintf(stderr, "torvek-largedata: %s\n", error.what());
        printUsage();
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "torvek-largedata: %s\n", error.what());
        return 1;
    }
}
