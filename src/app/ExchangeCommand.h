#pragma once

#include <QStringList>

namespace torvek::app {

// The mail exchange without a desktop, on the workstation's settings file:
// the daily report and the receive, the administrator's signing keys, and
// the two exchange settings that the mail dialog has no field for.
//
//   exchange send|receive [--ini FILE]
//   keys generate --secret FILE
//   keys sign FILE --secret KEYFILE
//   settings set-exchange-password [--ini FILE]   (the value from stdin)
//   settings set-admin-key KEY [--ini FILE]
//
// Boxes are printed to stderr and every question takes its safe answer, No.
class ExchangeCommand {
public:
    // Whether the arguments name one of these subcommands.
    static bool handles(const QStringList& args);
    // The process exit code: 0 when nothing went wrong, 1 after an error.
    static int run(int argc, char** argv, const QStringList& args);
    static void printHelp();

private:
    static int exchange(const QString& action, QStringList args);
    static int generateKeys(QStringList args);
    static int signFile(QStringList args);
    static int setExchangePassword(QStringList args);
    static int setAdminKey(QStringList args);
};

} // namespace torvek::app
