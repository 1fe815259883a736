/*
 * Picks the subcommand from the arguments and turns exceptions into messages and exit codes.
 * Subcommands with options of their own are dispatched first; otherwise the remaining arguments
 * lead to help, version, the database commands, the demo or the workstation. The demo only
 * prepares its data and then joins the ordinary workstation start. Exit code 2 means wrong usage,
 * 1 a failure while running and 3 no display.
 */
#include "CommandLine.h"

#include "CommandArguments.h"
#include "DatabaseCommand.h"
#include "DemoWorkstation.h"
#include "ExchangeCommand.h"
#include "ExportCommand.h"
#include "PrintCommand.h"
#include "RussianDesktop.h"
#include "TfmLogin.h"
#include "TfmMain.h"
#include "TfmPrompt.h"
#include "VersionInfo.h"

#include "data/TdmMain.h"
#include "platform/fb/Error.h"
#include "platform/settings/SettingsLocation.h"
#include "widgets/QtMessages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace torvek::app {

namespace {

// The workstation needs a display; without one it says so instead of
// letting the window system abort.
bool haveDisplay() {
    // An explicitly chosen Qt platform counts as a display, so offscreen runs pass without
    // DISPLAY.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    std::fprintf(stderr, "torvek: нет графического дисплея (не заданы DISPLAY и WAYLAND_DISPLAY); "
                         "запустите рабочее место в графическом сеансе или под xvfb-run\n");
    return false;
}

} // namespace

void CommandLine::printHelp() {
    std::printf(
        "Торвек %s — материальный учёт склада\n\n"
        "Использование:\n"
        "  torvek [--ini ФАЙЛ]\n"
        "      запустить рабочее место; файл настроек по умолчанию лежит рядом с программой\n"
        "      (torvek.ini), а если туда нельзя писать или программа установлена пакетом —\n"
        "      в ~/.config/Torvek/\n"
        "  torvek demo [--data ПАПКА]\n"
        "      создать при первом запуске демонстрационную базу и файл настроек\n"
        "      (по умолчанию в ~/.local/share/Torvek/) и запустить рабочее место на ней\n",
        qPrintable(VersionInfo::fileVersion()));
    DatabaseCommand::printHelp();
    PrintCommand::printHelp();
    ExportCommand::printHelp();
    ExchangeCommand::printHelp();
    std::printf("  torvek --help | --version\n");
}

void CommandLine::nameProgram() {
    // Printed documents name the program and its version in their footers,
    // from the window and from the command line alike. No display name: Qt
    // would add it to every window's caption, and the windows keep their own.
    QCoreApplication::setApplicationName(QStringLiteral("Torvek"));
    QCoreApplication::setApplicationVersion(VersionInfo::fileVersion());
}

int CommandLine::run(int argc, char** argv) {
    // Without TZ, glibc reads the zone file again for every local time it
    // converts, which made reading dates from the database several times slower.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    // Comes before the dispatch, so the print and export paths have the name and version as well.
    nameProgram();
    QStringList args = CommandArguments::fromArgv(argc, argv);
    try {
        // value(0) gives an empty string for an empty list, so starting without arguments falls
        // through to the workstation.
        if (args.value(0) == QStringLiteral("print"))
            return PrintCommand::run(argc, argv, args.mid(1));
        if (args.value(0) == QStringLiteral("export"))
            return ExportCommand::run(args.mid(1));
        if (ExchangeCommand::handles(args))
            return ExchangeCommand::run(argc, argv, args);
        // Stands after print, export and exchange, which therefore receive their own --help
        // untouched. From here on the flag is found at any position: "demo --help" prints this
        // help and starts nothing.
        if (CommandArguments::takeFlag(args, QStringLiteral("--help")) ||
            CommandArguments::takeFlag(args, QStringLiteral("-h"))) {
            printHelp();
            return 0;
        }
        if (CommandArguments::takeFlag(args, QStringLiteral("--version"))) {
            std::printf("torvek %s\n", qPrintable(VersionInfo::fileVersion()));
            return 0;
        }
        if (DatabaseCommand::handles(args))
            return DatabaseCommand::run(args);
        if (args.value(0) == QStringLiteral("demo"))
            return demo(argc, argv, args.mid(1));
        const QString ini = CommandArguments::takeOption(args, QStringLiteral("--ini"));
        // takeOption() has removed --ini and its value, so anything left over was not understood.
        if (!args.isEmpty()) {
            std::fprintf(stderr, "torvek: непонятные аргументы: %s\n(см. torvek --help)\n",
                         qPrintable(args.join(u' ')));
            return 2;
        }
        return workstation(argc, argv, ini);
    } catch (const std::invalid_argument& error) {
        // Must precede the std::exception handler, which would also catch this type and return 1
        // instead of 2.
        std::fprintf(stderr, "torvek: %s (см. torvek --help)\n", error.what());
        return 2;
    } catch (const fb::Error& error) {
        std::fprintf(stderr, "torvek: %s\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "torvek: %s\n", error.what());
        return 1;
    }
}

int CommandLine::demo(int argc, char** argv, const QStringList& given) {
    QStringList args = given;
    QString folder = CommandArguments::takeOption(args, QStringLiteral("--data"));
    // Caught in run(), which prints the text with the usage hint and returns 2.
    if (!args.isEmpty())
        throw std::invalid_argument(
            qPrintable(QStringLiteral("непонятные аргументы: ") + args.join(u' ')));
    if (folder.isEmpty())
        folder = DemoWorkstation::defaultFolder();
    // Checked here as well as in workstation(), so that without a display no demo data is
    // prepared.
    if (!haveDisplay())
        return 3;
    // The lock folder has to be chosen before prepare() works on the database. The second call
    // from workstation() finds the variable set and returns at once.
    CommandArguments::prepareEmbeddedLocks();
    DemoWorkstation demoWorkstation(QDir(folder).absolutePath());
    demoWorkstation.prepare();
    return workstation(argc, argv, demoWorkstation.iniPath());
}

int CommandLine::workstation(int argc, char** argv, const QString& iniPath) {
    if (!haveDisplay())
        return 3;
    CommandArguments::prepareEmbeddedLocks();
    // Qt sees only the program name, since the options were already read here. QApplication keeps
    // a reference to this count, so the variable must outlive it.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    Q_UNUSED(argc);
    RussianDesktop::install(application);

    auto* banner = new TfmPrompt;
    banner->show();
    // The event loop is not running yet, so the banner gets its chance to paint here, before the
    // slower start below.
    QApplication::processEvents();

    widgets::QtMessages messages;
    data::TdmMain dm(messages);
    TfmLogin connectionSplash;
    dm.setConnectionSplash(&connectionSplash);
    // Points at a local object, so the pointer is good only while this method is running.
    data::dmMain() = &dm;
    const QString ini =
        settings::SettingsLocation::resolve(QCoreApplication::applicationFilePath(), iniPath);
    TfmMain main(dm, messages, ini);
    // The window takes messages in its constructor, so it can become their parent only afterwards.
    messages.setParent(&main);
    main.show();
    const TfmMain::StartResult result = main.FormShow();
    delete banner;
    // With the updater started the event loop is never entered, and the program ends with success.
    if (result == TfmMain::StartResult::UpdaterStarted)
        return 0;
    const int code = QApplication::exec();
    // Cleared after the event loop ends and before dm is destroyed on return.
    data::dmMain() = nullptr;
    return code;
}

} // namespace torvek::app
