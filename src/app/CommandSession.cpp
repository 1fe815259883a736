/*
 * Turns the arguments of a document subcommand into a connection and a set of document inputs.
 * take pulls the connection options out first and reads the settings file if one is needed. It
 * then applies the session's own document options, so a value given on the command line lands on
 * top of the stored one. The caller's argument list shrinks as options are recognised. complete
 * belongs last, because it derives the period from a document date that a later takeOptions may
 * have set.
 */
#include "CommandSession.h"

#include "CommandArguments.h"
#include "WorkstationSettingsFile.h"

#include "platform/os/OsUserName.h"
#include "platform/secret/SecretBox.h"

#include <cstdio>

namespace torvek::app {

namespace {

// The database, the login and the session values a workstation keeps in its
// settings file.
void readSettings(const QString& given, CommandSession& session) {
    WorkstationSettingsFile file(given);
    file.loadExisting(QStringLiteral("--ini ФАЙЛ или --database ПУТЬ"));
    const auto text = [&file](const char* label) { return file.caption(label).trimmed(); };
    session.connection.database = text("laDatabaseName");
    session.connection.user = text("laDBNameUser");
    session.connection.role = text("laDBRole");
    secret::SecretBox box;
    session.connection.password = file.password(box);
    const QDate start = reports::DocumentOption::parseDate(text("laFromDate"));
    // Only the month matters: 17.03.2024 becomes 01.03.2024. A date that does not parse leaves
    // periodStart invalid, which complete later takes as "no period given".
    if (start.isValid())
        session.inputs.periodStart = QDate(start.year(), start.month(), 1);
    // toInt gives 0 for an empty or non-numeric caption, so a missing part reads as part 0.
    session.inputs.partCode = text("laKod_Part").toInt();
    session.inputs.userName = text("laNameUser");
    session.inputs.userPosition = text("laDolgnostUser");
}

// --database PATH [--server HOST[:PORT]] [--user NAME] [--password WORD]
// [--role ROLE], as `torvek db create` takes them.
void readConnection(QStringList& args, CommandSession& session) {
    const QString ini = CommandArguments::takeOption(args, QStringLiteral("--ini"));
    const QString database = CommandArguments::takeOption(args, QStringLiteral("--database"));
    const QString server = CommandArguments::takeOption(args, QStringLiteral("--server"));
    bool userGiven = false;
    bool passwordGiven = false;
    bool roleGiven = false;
    const QString user = CommandArguments::takeOption(args, QStringLiteral("--user"), &userGiven);
    const QString password =
        CommandArguments::takeOption(args, QStringLiteral("--password"), &passwordGiven);
    const QString role = CommandArguments::takeOption(args, QStringLiteral("--role"), &roleGiven);

    // With --database alone the settings file is not read at all, so part, user name and position
    // then come only from options. With both --ini and --database the file is read first and its
    // database path is replaced below.
    if (!ini.isEmpty() || database.isEmpty())
        readSettings(ini, session);
    fb::ConnectParams& connection = session.connection;
    if (!database.isEmpty())
        connection.database = CommandArguments::databaseOn(server, database);
    // The flag, not the text, decides: an explicit empty --user still overrides the stored name.
    // Otherwise the order is settings file, then ISC_USER, then the built-in default. The password
    // follows the same order, without a default.
    if (userGiven)
        connection.user = user;
    else if (connection.user.isEmpty())
        connection.user = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
    if (passwordGiven)
        connection.password = password;
    else if (connection.password.isEmpty())
        connection.password = qEnvironmentVariable("ISC_PASSWORD");
    if (roleGiven)
        connection.role = role;
}

} // namespace

CommandSession CommandSession::take(QStringList& args) {
    CommandSession session;
    readConnection(args, session);
    session.takeOptions(args, reports::DocumentOption::session());
    return session;
}

// Each option is looked up as "--" plus its name and removed when found, so what stays in args is
// left for the caller to interpret.
void CommandSession::takeOptions(QStringList& args, const QList<reports::DocumentOption>& options) {
    for (const reports::DocumentOption& option : options) {
        bool found = false;
        const QString name = QStringLiteral("--") + option.name;
        const QString value = CommandArguments::takeOption(args, name, &found);
        if (found && !option.apply(inputs, value))
            CommandArguments::refuse(QStringLiteral("неверное значение %1: %2").arg(name, value));
    }
}

void CommandSession::complete() {
    // An explicit or stored period wins. Without one, a document dated 17.03.2024 gives
    // 01.03.2024, and no document date gives the first of the current month.
    if (!inputs.periodStart.isValid()) {
        const QDate day =
            inputs.documentDate.isValid() ? inputs.documentDate : QDate::currentDate();
        inputs.periodStart = QDate(day.year(), day.month(), 1);
    }
    inputs.databaseUser = connection.user;
    inputs.osUserName = os::OsUserName::current();
}

void CommandSession::printConnectionHelp() {
    std::printf("      База и сеанс берутся из файла настроек (--ini ФАЙЛ) или --database ПУТЬ\n"
                "      [--server ХОСТ[:ПОРТ]] [--user ИМЯ] [--password ПАРОЛЬ] [--role РОЛЬ]\n");
}

} // namespace torvek::app
