/*
 * Connects the mail dialog with the exchange operations, both from the menu item and at start-up.
 * Each way creates its own dialog and goes through runOn, which equips a mail station with
 * callbacks into that dialog, runs one operation and gives the settings back. The data module and
 * the messages are captured by reference, so they must outlive the connections made here.
 */
#include "MailMenu.h"

#include "MainMenu.h"
#include "TfmMain.h"

#include "data/Session.h"
#include "exchange/receive/AutoReceiveMail.h"
#include "exchange/receive/StartupMail.h"
#include "exchange/send/AutoSendMail.h"
#include "exchange/send/MailStation.h"
#include "tools/Tfmmail.h"
#include "tools/WaitWindow.h"

#include <QAction>
#include <QApplication>

namespace torvek::app {

void MailMenu::runOn(tools::Tfmmail& dialog, data::TdmMain& dm, data::Messages& messages,
                     const std::function<void(exchange::MailStation&)>& operation) {
    exchange::MailSettings settings = dialog.settings();
    exchange::MailStation station(settings, dm, messages, data::Session::current().stationFolder);
    // The station holds plain pointers and callbacks to this window and to the dialog, so it must
    // not be used after this call.
    tools::WaitWindow wait;
    station.observer = &dialog.statusObserver();
    station.statusLine = [&dialog](const QString& text) { dialog.setStatusText(text); };
    station.wait = &wait;
    // Qt stacks override cursors, so each call with true needs one with false; an unmatched one
    // leaves the wait cursor on.
    station.busyCursor = [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    // Processing events keeps the windows painted during a long operation. It delivers clicks as
    // well, and the two callbacks below let the operation switch the buttons meanwhile.
    station.keepResponsive = [] { QCoreApplication::processEvents(); };
    station.sendEnabled = [&dialog](bool enabled) { dialog.setSendEnabled(enabled); };
    station.receiveEnabled = [&dialog](bool enabled) { dialog.setReceiveEnabled(enabled); };
    operation(station);
    // Reached only when the operation returns normally; an exception leaves the dialog with the
    // settings it had.
    dialog.setSettings(settings);
}

void MailMenu::wire(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                    const ShowModal& showModal) {
    QAction* action = main.menu().action(QStringLiteral("С&ервис/Электронная почта"));
    MainMenu::markAvailable(action);
    // showModal is copied into the handler because the parameter is only a reference and the click
    // comes long after wire has returned.
    QObject::connect(action, &QAction::triggered, &main, [&main, &dm, &messages, showModal] {
        // A fresh dialog for each click, living on the stack. The handlers below capture it by
        // reference, which holds because showModal keeps this scope alive until the dialog closes,
        // and their connections end with the dialog.
        tools::Tfmmail dialog(main.settings(), main.secretBox(), messages, &main);
        QObject::connect(&dialog, &tools::Tfmmail::sendRequested, &dialog, [&] {
            runOn(dialog, dm, messages, [](exchange::MailStation& station) {
                exchange::AutoSendMail(station).sendNow();
            });
        });
        QObject::connect(&dialog, &tools::Tfmmail::receiveRequested, &dialog, [&] {
            // An update that arrives here is installed at the next start-up.
            runOn(dialog, dm, messages,
                  [](exchange::MailStation& station) { exchange::AutoReceiveMail(station).run(); });
        });
        showModal(dialog);
    });
    main.setAutomaticMail([&main, &dm, &messages](bool& updateArrived) {
        automaticMail(main, dm, messages, updateArrived);
    });
}

void MailMenu::automaticMail(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                             bool& updateArrived) {
    tools::Tfmmail dialog(main.settings(), main.secretBox(), messages, &main);
    // The flag is captured by reference, so what the start-up run stores in it reaches the caller.
    runOn(dialog, dm, messages, [&updateArrived](exchange::MailStation& station) {
        exchange::StartupMail::run(station, updateArrived);
    });
}

} // namespace torvek::app
