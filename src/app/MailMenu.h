#pragma once

#include <functional>

class QDialog;

namespace torvek::data {
class Messages;
class TdmMain;
} // namespace torvek::data

namespace torvek::exchange {
class MailStation;
}

namespace torvek::tools {
class Tfmmail;
}

namespace torvek::app {

class TfmMain;

// The mail dialog's place in the main window: the item "Электронная почта"
// opens it modally, and its "&Передать" and "П&ринять" run the daily report
// and the receive; after a successful start-up connection the same dialog,
// never shown, runs the automatic send and receive.
class MailMenu {
public:
    using ShowModal = std::function<void(QDialog&)>;

    static void wire(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                     const ShowModal& showModal);

    // The start-up mail steps; raises the flag when a verified update arrived.
    static void automaticMail(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                              bool& updateArrived);

private:
    // Runs one exchange operation on the dialog's settings, with its status
    // line, buttons and a wait window, and gives the settings back to it.
    static void runOn(tools::Tfmmail& dialog, data::TdmMain& dm, data::Messages& messages,
                      const std::function<void(exchange::MailStation&)>& operation);
};

} // namespace torvek::app
