#include "PrintCommand.h"

#include "CommandArguments.h"
#include "WorkstationSettingsFile.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Transaction.h"
#include "platform/os/OsUserName.h"
#include "platform/secret/SecretBox.h"
#include "reports/documents/DocumentForms.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <stdexcept>

namespace torvek::app {

namespace {

struct PrintSource {
    fb::ConnectParams connection;
    reports::DocumentInputs inputs;
};

[[noreturn]] void refuse(const QString& text) {
    throw std::invalid_argument(text.toLocal8Bit().constData());
}

// The database, the login and the session values a workstation keeps in its
// settings file.
void readSettings(const QString& given, PrintSource& source) {
    WorkstationSettingsFile file(given);
    file.loadExisting(QStringLiteral("--ini ФАЙЛ или --database ПУТЬ"));
    const auto text = [&file](const char* label) { return file.caption(label).trimmed(); };
    source.connection.database = text("laDatabaseName");
    source.connection.user = text("laDBNameUser");
    source.connection.role = text("laDBRole");
    secret::SecretBox box;
    source.connection.password = file.password(box);
    const QDate start = reports::DocumentOption::parseDate(text("laFromDate"));
    if (start.isValid())
        source.inputs.periodStart = QDate(start.year(), start.month(), 1);
    source.inputs.partCode = text("laKod_Part").toInt();
    source.inputs.userName = text("laNameUser");
    source.inputs.userPosition = text("laDolgnostUser");
}

// --database PATH [--server HOST[:PORT]] [--user NAME] [--password WORD]
// [--role ROLE], as `torvek db create` takes them.
void readConnection(QStringList& args, PrintSource& source) {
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

    if (!ini.isEmpty() || database.isEmpty())
        readSettings(ini, source);
    if (!database.isEmpty())
        source.connection.database = CommandArguments::databaseOn(server, database);
    if (userGiven)
        source.connection.user = user;
    else if (source.connection.user.isEmpty())
        source.connection.user = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
    if (passwordGiven)
        source.connection.password = password;
    else if (source.connection.password.isEmpty())
        source.connection.password = qEnvironmentVariable("ISC_PASSWORD");
    if (roleGiven)
        source.connection.role = role;
}

void readOptions(QStringList& args, const QList<reports::DocumentOption>& options,
                 reports::DocumentInputs& inputs) {
    for (const reports::DocumentOption& option : options) {
        bool found = false;
        const QString name = QStringLiteral("--") + option.name;
        const QString value = CommandArguments::takeOption(args, name, &found);
        if (found && !option.apply(inputs, value))
            refuse(QStringLiteral("неверное значение %1: %2").arg(name, value));
    }
}

int listForms() {
    for (const reports::DocumentForm& form : reports::DocumentForms::all())
        std::printf("%-8s %s\n", qPrintable(form.name), qPrintable(form.caption));
    return 0;
}

QString optionsHelp(const QList<reports::DocumentOption>& options) {
    QString help;
    for (const reports::DocumentOption& option : options)
        help +=
            QStringLiteral("      --%1 %2  %3\n").arg(option.name, option.placeholder, option.help);
    return help;
}

} // namespace

void PrintCommand::printHelp() {
    std::printf("  torvek print ФОРМА [параметры] --pdf ФАЙЛ\n"
                "      напечатать документ в PDF без окна; torvek print --list — список форм,\n"
                "      torvek print ФОРМА --help — её параметры. База и сеанс берутся из файла\n"
                "      настроек (--ini ФАЙЛ) или --database ПУТЬ [--server ХОСТ[:ПОРТ]]\n"
                "      [--user ИМЯ] [--password ПАРОЛЬ] [--role РОЛЬ]\n");
}

int PrintCommand::run(int argc, char** argv, const QStringList& given) {
    QStringList args = given;
    if (CommandArguments::takeFlag(args, QStringLiteral("--list")))
        return listForms();
    if (args.isEmpty() || args.first().startsWith(QLatin1Char('-')))
        refuse(QStringLiteral("нужно имя формы (torvek print --list)"));
    const QString name = args.takeFirst();
    const reports::DocumentForm* form = reports::DocumentForms::find(name);
    if (!form)
        refuse(QStringLiteral("нет формы %1 (torvek print --list)").arg(name));
    if (CommandArguments::takeFlag(args, QStringLiteral("--help"))) {
        std::printf("torvek print %s — %s\n%s%s", qPrintable(form->name), qPrintable(form->caption),
                    qPrintable(optionsHelp(form->options)),
                    qPrintable(optionsHelp(reports::DocumentOption::session())));
        return 0;
    }
    const QString pdf = CommandArguments::takeOption(args, QStringLiteral("--pdf"));
    if (pdf.isEmpty())
        refuse(QStringLiteral("нужен --pdf ФАЙЛ"));

    // Fonts need a GUI application; without a display it works offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    Q_UNUSED(argc);

    PrintSource source;
    readConnection(args, source);
    readOptions(args, reports::DocumentOption::session(), source.inputs);
    readOptions(args, form->options, source.inputs);
    if (!args.isEmpty())
        refuse(QStringLiteral("непонятные аргументы: ") + args.join(u' '));
    reports::DocumentInputs& inputs = source.inputs;
    if (!inputs.periodStart.isValid()) {
        const QDate day =
            inputs.documentDate.isValid() ? inputs.documentDate : QDate::currentDate();
        inputs.periodStart = QDate(day.year(), day.month(), 1);
    }
    inputs.databaseUser = source.connection.user;
    inputs.osUserName = os::OsUserName::current();

    CommandArguments::prepareEmbeddedLocks();

    fb::Attachment attachment = fb::Attachment::attach(source.connection);
    fb::Transaction transaction(attachment, {.lockTimeoutSeconds = 10, .readOnly = true});
    const reports::BuiltDocument document = form->build(transaction, inputs);
    transaction.commit();
    if (!document.report) {
        std::fprintf(stderr, "%s\n", qPrintable(document.refusal));
        return 1;
    }
    if (!document.report->writePdf(pdf)) {
        std::fprintf(stderr, "torvek: не удалось записать %s\n", qPrintable(pdf));
        return 1;
    }
    std::printf("Документ записан: %s (страниц: %d)\n",
                qPrintable(QFileInfo(pdf).absoluteFilePath()), document.report->pageCount());
    return 0;
}

} // namespace torvek::app
