/*
 * Ties statement forms to their menu items and opens a preview for each click. wire() registers
 * the handlers; a handler gathers the document's inputs and passes them with its form to
 * DocumentMenu::preview(). The inputs start from the session's values, and the warehouse
 * statements add the current row of the warehouse list. They are gathered anew at every click, so
 * a preview follows the selection of that moment.
 */
#include "StatementMenu.h"

#include "TfmMain.h"

#include "catalogues/TfmSelGroup.h"
#include "data/TdmMain.h"
#include "reports/documents/TrbJOrder10.h"
#include "reports/documents/TrbMovementsGSM.h"
#include "reports/documents/TrbMovementsGSM_No_Sum.h"
#include "reports/documents/TrbObVed.h"
#include "reports/documents/TrbOstatGroup.h"
#include "reports/documents/TrbVedPrih.h"
#include "reports/documents/TrbVedRash.h"

#include <QDialog>

namespace torvek::app {

void StatementMenu::wire(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                         const ShowModal& showModal) {
    // Captures by reference, which is fine only because the lambda is used within wire() and not
    // stored.
    const auto opens = [&](const QString& caption, DocumentMenu::Click click) {
        DocumentMenu::wireItem(main, dm, messages, showModal, QStringLiteral("&Формы/") + caption,
                               click);
    };
    // The caption is taken from the form itself, so the menu path and the document share one text.
    // If a form's caption changes, the menu's item must change with it.
    opens(reports::TrbVedPrih::form().caption, &StatementMenu::PrihVedClick);
    opens(reports::TrbVedRash::form().caption, &StatementMenu::RashVedClick);
    opens(reports::TrbObVed::form().caption, &StatementMenu::ObVedClick);
    opens(reports::TrbOstatGroup::form().caption, &StatementMenu::OstatGroupClick);
    opens(reports::TrbJOrder10::form(1).caption, &StatementMenu::JO10P1Click);
    opens(reports::TrbJOrder10::form(2).caption, &StatementMenu::JO10P2Click);
    opens(reports::TrbMovementsGSM::form().caption, &StatementMenu::N10Click);
    opens(reports::TrbMovementsGSM_No_Sum::form().caption, &StatementMenu::N11Click);
}

reports::DocumentInputs StatementMenu::warehouseInputs(data::TdmMain& dm) {
    reports::DocumentInputs inputs = DocumentMenu::sessionInputs();
    // With no warehouse row there is no field value to read, so the warehouse stays as
    // sessionInputs() left it. Trimming drops blanks around the code: "12  " becomes "12".
    if (!dm.quKart_Post.isEmpty())
        inputs.warehouse = dm.quKart_Post.fieldByName(u"SKLAD").asString().trimmed();
    return inputs;
}

void StatementMenu::PrihVedClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                 const ShowModal& showModal) {
    DocumentMenu::preview(main, dm, messages, showModal, reports::TrbVedPrih::form(),
                          warehouseInputs(dm));
}

void StatementMenu::RashVedClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                 const ShowModal& showModal) {
    DocumentMenu::preview(main, dm, messages, showModal, reports::TrbVedRash::form(),
                          warehouseInputs(dm));
}

void StatementMenu::ObVedClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                               const ShowModal& showModal) {
    DocumentMenu::preview(main, dm, messages, showModal, reports::TrbObVed::form(),
                          warehouseInputs(dm), true);
}

// Asks for a material group before previewing. The dialog works on the shared data module, so the
// choice is read afterwards from the current row of quKart_Group, not from the dialog itself.
void StatementMenu::OstatGroupClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                    const ShowModal& showModal) {
    catalogues::TfmSelGroup groups(dm, &main);
    showModal(groups);
    // The outcome is read from the dialog because showModal is supplied by the caller and its
    // return value is not used here. Cancelling, or accepting with an empty group list, ends
    // without a preview.
    if (groups.result() != QDialog::Accepted || dm.quKart_Group.isEmpty())
        return;
    reports::DocumentInputs inputs = warehouseInputs(dm);
    inputs.materialGroup = dm.quKart_Group.fieldByName(u"NRG").asString().trimmed();
    DocumentMenu::preview(main, dm, messages, showModal, reports::TrbOstatGroup::form(), inputs);
}

// Uses the plain session inputs, so the row selected in the warehouse list is not passed on. The
// number given to form() picks the part and must agree with the caption wired to this handler in
// wire(): 1 here, 2 in JO10P2Click.
void StatementMenu::JO10P1Click(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                const ShowModal& showModal) {
    DocumentMenu::preview(main, dm, messages, showModal, reports::TrbJOrder10::form(1),
                          DocumentMenu::sessionInputs(), true);
}

void StatementMenu::JO10P2Click(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                const ShowModal& showModal) {
    DocumentMenu::preview(main, dm, messages, showModal, reports::TrbJOrder10::form(2),
                          DocumentMenu::sessionInputs(), true);
}

// Like the journal-order handlers, this one and N11Click leave out the selected warehouse; the two
// differ only in the form they preview.
void StatementMenu::N10Click(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                             const ShowModal& showModal) {
    DocumentMenu::preview(main, dm, messages, showModal, reports::TrbMovementsGSM::form(),
                          DocumentMenu::sessionInputs(), true);
}

void StatementMenu::N11Click(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                             const ShowModal& showModal) {
    DocumentMenu::preview(main, dm, messages, showModal, reports::TrbMovementsGSM_No_Sum::form(),
                          DocumentMenu::sessionInputs(), true);
}

} // namespace torvek::app
