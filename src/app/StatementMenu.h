#pragma once

#include "DocumentMenu.h"

namespace torvek::app {

// The "&Формы" items that print the period statements of the warehouse
// selected in the warehouse pane (receipts, issues, turnover, the balances
// of a material group chosen first), the journal-order No. 10 of the part
// and the fuel and lubricants statements of the period's year. The longer
// preparations show the hourglass until the preview opens.
class StatementMenu {
public:
    using ShowModal = DocumentMenu::ShowModal;

    static void wire(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                     const ShowModal& showModal);

    static void PrihVedClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                             const ShowModal& showModal);
    static void RashVedClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                             const ShowModal& showModal);
    static void ObVedClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                           const ShowModal& showModal);
    static void OstatGroupClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                const ShowModal& showModal);
    static void JO10P1Click(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                            const ShowModal& showModal);
    static void JO10P2Click(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                            const ShowModal& showModal);
    static void N10Click(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                         const ShowModal& showModal);
    static void N11Click(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                         const ShowModal& showModal);

    // The session's inputs with the warehouse of the warehouse pane.
    static reports::DocumentInputs warehouseInputs(data::TdmMain& dm);
};

} // namespace torvek::app
