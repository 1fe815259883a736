// One workstation issuing one unit of a material per round through the
// issues dataset of a data module, with its real rules and events, for the
// multi-user test. Usage:
//   issue_worker DATABASE USER PASSWORD WAREHOUSE RECIPIENT MATERIAL ROUNDS
// It prints "ready", waits for a line on its input, then one line per round,
// "MS posted IDNUM", "MS refused TEXT" or "MS error TEXT" (MS: the wall
// clock in milliseconds when the round ended), and "done".
#include "support/ScriptedMessages.h"

#include "data/EntryDialogs.h"
#include "data/Session.h"
#include "data/TdmMain.h"
#include "platform/fb/Error.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>
#include <iostream>
#include <string>

using namespace torvek;

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void round(const QString& outcome) {
    say(QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char(' ') + outcome);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 8) {
        std::fprintf(stderr, "usage: issue_worker DATABASE USER PASSWORD WAREHOUSE RECIPIENT "
                             "MATERIAL ROUNDS\n");
        return 2;
    }
    const QString warehouse = args[4];
    const QString recipient = args[5];
    const QString material = args[6];
    const int rounds = args[7].toInt();

    data::Session& session = data::Session::current();
    session.periodStart = QDate(2001, 3, 1);
    session.partCode = 0;
    session.oneAllSklad = QStringLiteral("0");
    session.resetSwitches();

    test::ScriptedMessages messages;
    data::TdmMain dm(messages);
    try {
        dm.Connect({args[1], args[2], args[3], QString()});
        dm.SelectBases(session.periodStart, session.periodEnd());
        if (!dm.quKart_Post.locate(QStringLiteral("SKLAD"), {warehouse})) {
            say(QStringLiteral("error no warehouse ") + warehouse);
            return 1;
        }
    } catch (const fb::Error& error) {
        say(QStringLiteral("error ") + error.message());
        return 1;
    }
    say(QStringLiteral("ready"));
    std::string go;
    std::getline(std::cin, go);

    dataset::Dataset& rashod = dm.quRashod;
    for (int number = 1; number <= rounds; ++number) {
        messages.clear();
        // Every question (the whole amount of the last unit) is answered Yes.
        messages.answer({true, true});
        const data::EntryDialogs::Registration dialog(
            dm.entryDialogs(), data::EntryDialogs::Kind::TfmCorrRashod, [] {});
        try {
            rashod.append();
            rashod.setValue(u"NUM_DOK", QStringLiteral("Р-%1").arg(number));
            rashod.setValue(u"DATE_DOK", QDate(2001, 3, 10));
            rashod.setValue(u"POLUCH", recipient);
            rashod.setValue(u"OTVET", warehouse);
            rashod.setValue(u"KOD_MAT", material);
            rashod.setValue(u"KOL_VO", 1);
            rashod.setValue(u"CENA", 15);
            rashod.setValue(u"COR_CH", 2001);
            if (rashod.post()) {
                round(QStringLiteral("posted %1").arg(rashod.value(u"IDNUM").toInt()));
                continue;
            }
            QString refusal;
            for (const auto& shown : messages.shown())
                if (shown.kind == data::Messages::Kind::Error)
                    refusal = shown.text;
            round(QStringLiteral("refused ") + refusal);
        } catch (const fb::Error& error) {
            round(QStringLiteral("error ") + error.message().simplified());
        }
        rashod.cancel();
    }
    say(QStringLiteral("done"));
    return 0;
}
