// A workstation that closes one reporting period through the period-close
// operation of a data module, answering Yes, for the test that kills it
// half-way. Usage:
//   period_close_worker DATABASE USER PASSWORD PERIOD_START
// It prints "closing" before the close and "closed" or "error TEXT" after.
#include "support/ScriptedMessages.h"

#include "data/Session.h"
#include "data/TdmMain.h"
#include "data/period/PeriodOperations.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <exception>

using namespace torvek;

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: period_close_worker DATABASE USER PASSWORD PERIOD_START\n");
        return 2;
    }
    data::Session& session = data::Session::current();
    session.periodStart = QDate::fromString(args[4], Qt::ISODate);
    session.oneAllSklad = QStringLiteral("0");
    session.resetSwitches();

    test::ScriptedMessages messages;
    messages.answer({true});
    data::TdmMain dm(messages);
    try {
        dm.Connect({args[1], args[2], args[3], QString()});
        data::PeriodOperations operations(dm);
        say(QStringLiteral("closing"));
        operations.EndMonthClick();
    } catch (const std::exception& error) {
        say(QStringLiteral("error ") + QString::fromUtf8(error.what()));
        return 1;
    }
    say(QStringLiteral("closed"));
    return 0;
}
