#pragma once

#include <QString>

#include <functional>

class QDialog;

namespace torvek::data {
class Messages;
class TdmMain;
} // namespace torvek::data

namespace torvek::reports {
struct DocumentForm;
struct DocumentInputs;
} // namespace torvek::reports

namespace torvek::app {

class TfmMain;

// The "&Формы" items that print one document of the main window's current
// records: the waybill and the requisition-waybills from the current issue
// (after the supplementary-information dialog), the receipt order from the
// current receipt, and the material card of the focused pane's current
// material and warehouse (after the range of days). The document opens in
// the maximised preview; a document without lines ends in its refusal, a
// database error in the default error box.
class DocumentMenu {
public:
    using ShowModal = std::function<void(QDialog&)>;
    using Click = void (*)(TfmMain&, data::TdmMain&, data::Messages&, const ShowModal&);

    static void wire(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                     const ShowModal& showModal);

    static void RasNakladnClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                const ShowModal& showModal);
    static void PrihOrderClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                               const ShowModal& showModal);
    static void TrebNakladnClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                 const ShowModal& showModal);
    static void TrebNakladnNoKolClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                      const ShowModal& showModal);
    static void KartUchMatClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                const ShowModal& showModal);

    // Makes the menu item of this caption path ("&Формы/Приходный ордер")
    // run the command.
    static void wireItem(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                         const ShowModal& showModal, const QString& path, Click click);
    // The session's period, part and signatory.
    static reports::DocumentInputs sessionInputs();
    // Builds the document and shows it in the maximised preview; a refusal in
    // its error box, a database error in the default one. A long preparation
    // shows the hourglass until then.
    static void preview(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                        const ShowModal& showModal, const reports::DocumentForm& form,
                        const reports::DocumentInputs& inputs, bool hourglass = false);

private:
    // A document of the current issue, after the supplementary information.
    static void printIssue(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                           const ShowModal& showModal, const reports::DocumentForm& form);
};

} // namespace torvek::app
