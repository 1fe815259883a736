/*
 * Creates or upgrades a database from the command line. run picks the action by the second word,
 * and each action works on its own copy of the arguments, strips the options it knows and leaves
 * the database path as the single remaining one. Progress goes to stdout line by line. Failures
 * are not caught here: an exception from the argument check or from the data layer passes to the
 * caller, and a normal return gives exit code 0.
 */
#include "DatabaseCommand.h"

#include "CommandArguments.h"

#include "data/DatabaseCreator.h"
#include "data/schema/SchemaUpgrade.h"
#include "platform/fb/ConnectParams.h"

#include <cstdio>
#include <stdexcept>

namespace torvek::app {

namespace {

// PATH [--server HOST[:PORT]] [--user U] [--password P]; the login may come
// from ISC_USER and ISC_PASSWORD instead, so that the password is not seen
// in the list of processes.
fb::ConnectParams takeConnection(QStringList& args) {
    const QString server = CommandArguments::takeOption(args, QStringLiteral("--server"));
    QString user = CommandArguments::takeOption(args, QStringLiteral("--user"));
    QString password = CommandArguments::takeOption(args, QStringLiteral("--password"));
    // This works only after the options are gone: what remains must be the path alone, so an
    // unknown option or a second path is refused here as well.
    if (args.size() != 1)
        throw std::invalid_argument("нужен ровно один путь к базе данных");
    fb::ConnectParams params;
    params.database = CommandArguments::databaseOn(server, args.first());
    // An empty value counts as not given, so --user "" falls back to ISC_USER and then to the
    // default name.
    params.user =
        user.isEmpty() ? qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA")) : user;
    params.password = password.isEmpty() ? qEnvironmentVariable("ISC_PASSWORD") : password;
    // With no server the path is opened by the engine inside this process, so its locks are
    // prepared before the caller connects.
    if (server.isEmpty())
        CommandArguments::prepareEmbeddedLocks();
    return params;
}

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    // The flush makes each line appear at once even when stdout is a pipe or a file.
    std::fflush(stdout);
}

} // namespace

bool DatabaseCommand::handles(const QStringList& args) {
    // value() gives an empty string past the end of the list, so a bare "db" or no arguments at
    // all simply yields false.
    return args.value(0) == QStringLiteral("db") && (args.value(1) == QStringLiteral("create") ||
                                                     args.value(1) == QStringLiteral("upgrade"));
}

int DatabaseCommand::run(const QStringList& args) {
    // Anything but "create" goes to upgrade, so handles must have accepted the arguments first.
    return args.value(1) == QStringLiteral("create") ? create(args.mid(2)) : upgrade(args.mid(2));
}

void DatabaseCommand::printHelp() {
    std::printf(
        "  torvek db create ПУТЬ [--demo] [--server ХОСТ[:ПОРТ]] [--user ИМЯ] [--password ПАРОЛЬ]\n"
        "      создать базу данных (диалект 1, WIN1251) из сценариев программы: встроенную\n"
        "      по пути к файлу или на сервере Firebird; пароль можно задать и переменной\n"
        "      ISC_PASSWORD, чтобы он не был виден в списке процессов\n"
        "  torvek db upgrade ПУТЬ [--server ХОСТ[:ПОРТ]] [--user ИМЯ] [--password ПАРОЛЬ]\n"
        "      обновить базу данных прежней версии программы до версии этой программы,\n"
        "      не теряя строк; прерванное обновление, запущенное снова, доводится до конца\n");
}

int DatabaseCommand::create(const QStringList& given) {
    QStringList args = given;
    data::DatabaseCreator::Options options;
    // The flag has to be taken before takeConnection, which would otherwise count it as a second
    // path and refuse the command.
    options.demo = CommandArguments::takeFlag(args, QStringLiteral("--demo"));
    const fb::ConnectParams params = takeConnection(args);
    QString lastScript;
    options.progress = [&](const QString& script, int, int) {
        // A script may report progress many times; its name is printed only when it differs from
        // the last one.
        if (script != lastScript) {
            say(script);
            lastScript = script;
        }
    };
    data::DatabaseCreator::create(params, options);
    say(QStringLiteral("База данных создана: %1").arg(params.database));
    return 0;
}

int DatabaseCommand::upgrade(const QStringList& given) {
    QStringList args = given;
    const fb::ConnectParams params = takeConnection(args);
    data::SchemaUpgrade::Options options;
    options.report = say;
    const data::SchemaUpgrade::Result result = data::SchemaUpgrade::run(params, options);
    if (result.from == result.to)
        say(QStringLiteral("Обновление не нужно: база данных уже версии %1").arg(result.to));
    return 0;
}

} // namespace torvek::app
