/*
 * Runs the mail exchange, the signing keys and the exchange settings without a window. run starts
 * a Qt core application and dispatches on the first two words; each command strips its options,
 * refuses leftovers and returns an exit code, while bad usage is thrown as an invalid_argument.
 * The exchange itself loads the settings file into the current session, connects, sends or
 * receives through a mail station and writes the mail settings back. Keys and signatures go to
 * stdout; prompts, messages and status go to stderr, so the output can be redirected cleanly.
 */
#include "ExchangeCommand.h"

#include "CommandArguments.h"
#include "WorkstationSettingsFile.h"

#include "data/Messages.h"
#include "data/Session.h"
#include "data/StationFolder.h"
#include "data/TdmMain.h"
#include "exchange/receive/AutoReceiveMail.h"
#include "exchange/send/AutoSendMail.h"
#include "exchange/send/MailStation.h"
#include "exchange/settings/MailSettingsFile.h"
#include "exchange/settings/MailStatusTexts.h"
#include "platform/fb/Error.h"
#include "platform/secret/PackageSignature.h"
#include "platform/secret/SecretBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace torvek::app {

namespace {

void print(FILE* stream, const QString& text) {
    // Text is converted to the locale's encoding, since it goes to a terminal or a log through
    // plain C streams.
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stream);
}

// Boxes for a run without a desktop: every text goes to stderr and every
// question is answered No, the answer that changes nothing.
class ConsoleMessages : public data::Messages {
public:
    void show(Kind kind, const QString& text) override {
        // Only errors are counted, and the count decides the exit code of the exchange. Warnings
        // and information leave it untouched.
        if (kind == Kind::Error)
            ++errors_;
        print(stderr, prefix(kind) + text);
    }
    bool ask(Kind kind, const QString& text) override {
        // The answer is printed with the question, so the log shows what was decided. A question
        // does not raise the error count, whatever its kind.
        print(stderr, prefix(kind) + text + QStringLiteral(" — Нет"));
        return false;
    }
    int errors() const { return errors_; }

private:
    static QString prefix(Kind kind) {
        switch (kind) {
        case Kind::Error:
            return QStringLiteral("Ошибка: ");
        case Kind::Warning:
            return QStringLiteral("Внимание: ");
        case Kind::Confirmation:
            return QStringLiteral("Вопрос: ");
        case Kind::Information:
            break;
        }
        return {};
    }

    int errors_ = 0;
};

// The session values the exchange reads, as the main window stores them.
void readSession(WorkstationSettingsFile& file, secret::SecretBox& secrets) {
    data::Session& session = data::Session::current();
    // The session is shared by the whole process, so it is reset first; otherwise values that the
    // file does not hold would stay from before.
    session = data::Session{};
    session.readStoredLabels([&](const char* label) {
        const QString name = QString::fromLatin1(label);
        // The password is stored protected and needs the secret box; the other labels are plain
        // captions.
        return name == QStringLiteral("laDBPassUser") ? file.password(secrets, name)
                                                      : file.caption(label, name);
    });
}

// The workstation's settings file, loaded; a missing one is refused when
// it must hold the workstation's settings already.
WorkstationSettingsFile settingsFile(QStringList& args, bool mustExist) {
    // This also removes --ini from args, so it has to run before any check for leftover arguments.
    WorkstationSettingsFile file(CommandArguments::takeOption(args, QStringLiteral("--ini")));
    if (mustExist)
        file.loadExisting(QStringLiteral("--ini ФАЙЛ"));
    else
        file.load();
    return file;
}

// Changes the mail settings kept in the settings file, keeping the others.
void changeMailSettings(WorkstationSettingsFile& file,
                        const std::function<void(exchange::MailSettings&)>& change) {
    // The whole set is read, changed by the callback and written again, so setting the password
    // does not lose the administrator key, and the other way round.
    secret::SecretBox secrets;
    exchange::MailSettingsFile mailFile(file.ini(), secrets);
    exchange::MailSettings settings = mailFile.read();
    change(settings);
    mailFile.write(settings);
}

void noMoreArguments(const QStringList& args) {
    if (!args.isEmpty())
        throw std::invalid_argument(
            qPrintable(QStringLiteral("непонятные аргументы: ") + args.join(u' ')));
}

// One line from stdin; typed at a terminal it is not echoed.
QString readSecretLine(const QString& prompt) {
    // With input from a pipe or a file there is no echo to switch off, and no prompt is printed.
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "%s", prompt.toLocal8Bit().constData());
        std::fflush(stderr);
        ::tcgetattr(STDIN_FILENO, &saved);
        termios silent = saved;
        // Only echo is cleared. Line editing stays on, so Backspace still works while the password
        // is typed.
        silent.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    QTextStream in(stdin);
    // readLine drops the line ending. At the end of input it gives a null string, which the caller
    // refuses as an empty password.
    const QString line = in.readLine();
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The user's Enter was not echoed either, so the cursor is moved to a new line here.
        std::fprintf(stderr, "\n");
    }
    return line;
}

} // namespace

void ExchangeCommand::printHelp() {
    std::printf(
        "  torvek exchange send|receive [--ini ФАЙЛ]\n"
        "      отправить суточный отчет или принять почту обмена без окна, по настройкам\n"
        "      рабочего места; сообщения выводятся в stderr, на вопросы ответ «Нет»\n"
        "  torvek keys generate --secret ФАЙЛ\n"
        "      создать ключи подписи администратора: секретный ключ в новый ФАЙЛ (права 0600),\n"
        "      открытый ключ печатается для настроек рабочих мест\n"
        "  torvek keys sign АРХИВ --secret ФАЙЛ\n"
        "      подписать script.zip или patch.zip: подпись пишется в АРХИВ.sig\n"
        "  torvek settings set-exchange-password [--ini ФАЙЛ]\n"
        "      записать пароль архивов обмена (читается из stdin, с терминала без эха)\n"
        "  torvek settings set-admin-key КЛЮЧ [--ini ФАЙЛ]\n"
        "      записать открытый ключ администратора, которым проверяются пакеты\n");
}

bool ExchangeCommand::handles(const QStringList& args) {
    static const QStringList commands = {QStringLiteral("exchange"), QStringLiteral("keys"),
                                         QStringLiteral("settings")};
    // Only the first word is tested. A wrong second word, as in "keys list", is accepted here and
    // refused at the end of run.
    return commands.contains(args.value(0));
}

int ExchangeCommand::run(int argc, char** argv, const QStringList& given) {
    // Qt is told of the program name only, so it does not try to interpret the subcommand's
    // options. It keeps a reference to this count, which must therefore live as long as the
    // application object.
    int qtArgc = 1;
    QCoreApplication application(qtArgc, argv);
    Q_UNUSED(argc);
    // A missing second word leaves a trailing space, as in "keys ", which matches no command and
    // ends in the exception below.
    const QString command = given.value(0) + u' ' + given.value(1);
    QStringList args = given.mid(2);
    if (command == QStringLiteral("exchange send") || command == QStringLiteral("exchange receive"))
        return exchange(given.value(1), args);
    if (command == QStringLiteral("keys generate"))
        return generateKeys(args);
    if (command == QStringLiteral("keys sign"))
        return signFile(args);
    if (command == QStringLiteral("settings set-exchange-password"))
        return setExchangePassword(args);
    if (command == QStringLiteral("settings set-admin-key"))
        return setAdminKey(args);
    throw std::invalid_argument(
        qPrintable(QStringLiteral("неизвестная команда: ") + given.join(u' ')));
}

int ExchangeCommand::exchange(const QString& action, QStringList args) {
    WorkstationSettingsFile file = settingsFile(args, true);
    noMoreArguments(args);
    secret::SecretBox secrets;
    // The session must be filled before the station folder and the connection, which both take
    // their values from it.
    readSession(file, secrets);
    exchange::MailSettingsFile mailFile(file.ini(), secrets);
    exchange::MailSettings settings = mailFile.read();

    ConsoleMessages messages;
    data::StationFolder(data::Session::current().stationFolder).open(messages);
    CommandArguments::prepareEmbeddedLocks();
    data::TdmMain dm(messages);
    // The global pointer refers to a local object, so it is cleared before both returns below.
    data::dmMain() = &dm;
    const data::Session& session = data::Session::current();
    try {
        dm.Connect({session.databaseName, session.user, session.password, session.role});
        // Selecting the period belongs to the same try block: a database error here is reported as
        // a failed connection too.
        dm.SelectBases(session.periodStart, session.periodEnd());
    } catch (const fb::Error& error) {
        data::dmMain() = nullptr;
        print(stderr, QStringLiteral("Ошибка: нет подключения к базе данных %1: %2")
                          .arg(session.databaseName, error.message()));
        return 1;
    }

    exchange::MailStation station(settings, dm, messages, session.stationFolder);
    exchange::MailStatusTexts status([](const QString& text) { print(stderr, text); });
    // Status and progress are routed to stderr through the station's hooks, where the window would
    // show them. status is a local object that stays alive until the run is over.
    station.observer = &status;
    station.statusLine = [](const QString& text) { print(stderr, text); };
    if (action == QStringLiteral("send")) {
        exchange::AutoSendMail(station).sendNow();
    } else {
        exchange::AutoReceiveMail(station).run();
        // Checked only after receiving. A program update is not installed by this command, the
        // user is just told that it is waiting.
        if (station.updateArrived)
            print(stderr, QStringLiteral("Обновление программы ждёт в папке UpdExe; программа "
                                         "обновления запустится при следующем старте АРМа."));
    }
    // The settings are stored after the run, from the object the station was built with, while the
    // settings file is still open here.
    mailFile.write(settings);
    dm.Disconnect();
    data::dmMain() = nullptr;
    // A completed run can still fail: one error message during the exchange gives exit code 1,
    // while warnings alone give 0.
    return messages.errors() == 0 ? 0 : 1;
}

int ExchangeCommand::generateKeys(QStringList args) {
    const QString secretPath = CommandArguments::takeOption(args, QStringLiteral("--secret"));
    noMoreArguments(args);
    if (secretPath.isEmpty())
        throw std::invalid_argument("нужен --secret ФАЙЛ для секретного ключа");
    const secret::PackageSignature::KeyPair keys = secret::PackageSignature::generate();
    secret::PackageSignature::writeSecretKeyFile(secretPath, keys.secretKey);
    // Only the public key is printed, for the workstations' settings; the secret one goes to the
    // named file and nowhere else.
    print(stdout, keys.publicKey);
    return 0;
}

int ExchangeCommand::signFile(QStringList args) {
    const QString secretPath = CommandArguments::takeOption(args, QStringLiteral("--secret"));
    // Once --secret is taken, the archive must be the only argument left: "patch.zip --secret key"
    // leaves one, a second archive is refused.
    if (secretPath.isEmpty() || args.size() != 1)
        throw std::invalid_argument("нужны ФАЙЛ и --secret ФАЙЛ_КЛЮЧА");
    print(stdout, secret::PackageSignature::signFile(args.first(), secretPath));
    return 0;
}

int ExchangeCommand::setExchangePassword(QStringList args) {
    // The settings file need not exist yet, so the password can be set before the workstation has
    // been configured.
    WorkstationSettingsFile file = settingsFile(args, false);
    // Checked before the prompt, so a mistyped command is refused without asking for a password.
    noMoreArguments(args);
    const QString password = readSecretLine(QStringLiteral("Пароль обмена: "));
    if (password.isEmpty())
        throw std::invalid_argument("пароль обмена не может быть пустым");
    changeMailSettings(
        file, [&](exchange::MailSettings& settings) { settings.exchangePassword = password; });
    print(stderr, QStringLiteral("Пароль обмена записан в %1").arg(file.path()));
    return 0;
}

int ExchangeCommand::setAdminKey(QStringList args) {
    WorkstationSettingsFile file = settingsFile(args, false);
    if (args.size() != 1)
        throw std::invalid_argument("нужен ровно один открытый ключ администратора");
    // Spaces or a line break picked up when the key was pasted are dropped before the check.
    const QString key = args.first().trimmed();
    // The key is tested before the settings are touched, so a wrong string leaves the stored key
    // as it was.
    if (!secret::PackageSignature::isPublicKey(key))
        throw std::invalid_argument(
            "это не открытый ключ: ожидается строка, которую печатает torvek keys generate");
    changeMailSettings(file,
                       [&](exchange::MailSettings& settings) { settings.adminPublicKey = key; });
    print(stderr, QStringLiteral("Ключ администратора записан в %1").arg(file.path()));
    return 0;
}

} // namespace torvek::app
