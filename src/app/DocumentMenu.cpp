/*
 * Prints documents for the main window's current records. Every click handler follows one path:
 * start from the session values, add what the current row or a dialog supplies, then hand the
 * inputs and a form to preview, which builds the report and shows it. The handlers share no state
 * of their own; they read the current session, the datasets in dm and the last focused grid at the
 * moment of the click.
 */
#include "DocumentMenu.h"

#include "MainMenu.h"
#include "TfmMain.h"

#include "TfmSelDatePeriod.h"
#include "data/Messages.h"
#include "data/Session.h"
#include "data/TdmMain.h"
#include "documents/print/TfmDopInfo.h"
#include "reports/documents/CardMaterialChoice.h"
#include "reports/documents/TrbKartUchMat.h"
#include "reports/documents/TrbNakladn.h"
#include "reports/documents/TrbPrihOrder.h"
#include "reports/documents/TrbTrebNakladn.h"
#include "reports/documents/TrbTrebNakladnNoKol.h"
#include "widgets/BusyCursor.h"
#include "widgets/DefaultErrorBox.h"
#include "widgets/preview/ReportPreview.h"

#include <QAction>

#include <exception>
#include <optional>

namespace torvek::app {

namespace {

// The document of the current row of an issue or receipt pane: its number,
// its date and the warehouse whose document it is.
void takeDocument(dataset::Dataset& pane, const QString& warehouseField,
                  reports::DocumentInputs& inputs) {
    // An empty pane leaves number, date and warehouse unset. The form is still built and decides
    // for itself whether to refuse.
    if (pane.isEmpty())
        return;
    inputs.documentNumber = pane.fieldByName(u"NUM_DOK").asString();
    inputs.documentDate = pane.fieldByName(u"DATE_DOK").asDateTime().date();
    // The field differs by document: an issue belongs to the sending warehouse (OTPR), a receipt
    // to the receiving one (POLUCH).
    inputs.warehouse = pane.fieldByName(warehouseField).asString();
}

// The document pane whose grid had the focus last.
reports::CardMaterialChoice::Pane focusedPane(const TfmMain& main) {
    using Pane = reports::CardMaterialChoice::Pane;
    // Grids are compared by address. No focused grid yet, or one that is not a document pane, ends
    // as Other.
    const widgets::DbGrid* grid = main.currentGrid();
    if (grid && grid == main.grid(MainPane::Rashod))
        return Pane::Rashod;
    if (grid && grid == main.grid(MainPane::Ostatky))
        return Pane::Ostatky;
    if (grid && grid == main.grid(MainPane::Prihod))
        return Pane::Prihod;
    return Pane::Other;
}

} // namespace

void DocumentMenu::wireItem(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                            const ShowModal& showModal, const QString& path, Click click) {
    QAction* action = main.menu().action(path);
    MainMenu::markAvailable(action);
    // main is the context object, so the connection ends with it. dm and messages are captured by
    // reference and must live as long; showModal is copied.
    QObject::connect(action, &QAction::triggered, &main, [&main, &dm, &messages, showModal, click] {
        click(main, dm, messages, showModal);
    });
}

void DocumentMenu::wire(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                        const ShowModal& showModal) {
    const auto opens = [&](const QString& caption, Click click) {
        // The caption comes from the form itself, so the menu text and the form's caption must
        // stay identical, or the item will not be found.
        wireItem(main, dm, messages, showModal, QStringLiteral("&Формы/") + caption, click);
    };
    opens(reports::TrbNakladn::form().caption, &DocumentMenu::RasNakladnClick);
    opens(reports::TrbPrihOrder::form().caption, &DocumentMenu::PrihOrderClick);
    opens(reports::TrbTrebNakladn::form().caption, &DocumentMenu::TrebNakladnClick);
    // "Требование-накладная без кол-ва" stays hidden, and a hidden item is
    // never enabled: TrebNakladnNoKolClick is run directly, or the form by
    // name from the command line.
    opens(reports::TrbKartUchMat::form().caption, &DocumentMenu::KartUchMatClick);
}

reports::DocumentInputs DocumentMenu::sessionInputs() {
    // Read anew for each document, so a period or part changed since the last print is picked up.
    const data::Session& session = data::Session::current();
    reports::DocumentInputs inputs;
    inputs.periodStart = session.periodStart;
    inputs.partCode = session.partCode;
    inputs.userName = session.userName;
    inputs.userPosition = session.userPosition;
    inputs.databaseUser = session.user;
    inputs.osUserName = session.osUserName;
    return inputs;
}

void DocumentMenu::RasNakladnClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                   const ShowModal& showModal) {
    printIssue(main, dm, messages, showModal, reports::TrbNakladn::form());
}

void DocumentMenu::TrebNakladnClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                    const ShowModal& showModal) {
    printIssue(main, dm, messages, showModal, reports::TrbTrebNakladn::form());
}

void DocumentMenu::TrebNakladnNoKolClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                         const ShowModal& showModal) {
    printIssue(main, dm, messages, showModal, reports::TrbTrebNakladnNoKol::form());
}

void DocumentMenu::printIssue(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                              const ShowModal& showModal, const reports::DocumentForm& form) {
    documents::TfmDopInfo dopInfo(main.settings(), &main);
    // The dialog's result is not looked at: the document is printed with whatever text the dialog
    // holds, however it was closed. To let the user cancel here, the result would have to pass
    // through showModal, which returns nothing.
    showModal(dopInfo);
    reports::DocumentInputs inputs = sessionInputs();
    // The row is read after the dialog has closed, so the document is the one that is current at
    // that moment.
    takeDocument(dm.quRashod, QStringLiteral("OTPR"), inputs);
    inputs.supplementaryInfo = dopInfo.text();
    preview(main, dm, messages, showModal, form, inputs);
}

void DocumentMenu::KartUchMatClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                   const ShowModal& showModal) {
    // The material is settled before the range dialog opens, and without one the dialog is not
    // shown. The focused pane decides where the choice looks.
    const auto choice = reports::CardMaterialChoice::choose(focusedPane(main), dm, messages);
    if (!choice)
        return;
    // The range is used however the dialog was closed.
    TfmSelDatePeriod range(main.settings(), &main);
    showModal(range);
    reports::DocumentInputs inputs = sessionInputs();
    inputs.material = choice->material;
    inputs.warehouse = choice->warehouse;
    inputs.dateFrom = range.fromDate();
    inputs.dateTo = range.toDate();
    preview(main, dm, messages, showModal, reports::TrbKartUchMat::form(), inputs);
}

void DocumentMenu::PrihOrderClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                  const ShowModal& showModal) {
    reports::DocumentInputs inputs = sessionInputs();
    takeDocument(dm.quPrihod, QStringLiteral("POLUCH"), inputs);
    preview(main, dm, messages, showModal, reports::TrbPrihOrder::form(), inputs);
}

void DocumentMenu::preview(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                           const ShowModal& showModal, const reports::DocumentForm& form,
                           const reports::DocumentInputs& inputs, bool hourglass) {
    reports::BuiltDocument document;
    // The exception is kept instead of being handled in the catch block, so that the inner scope
    // ends first and the hourglass is gone before an error box opens.
    std::exception_ptr failure;
    {
        // The cursor object exists only when asked for; its destructor at the closing brace covers
        // both success and failure.
        std::optional<widgets::BusyCursor> busy;
        if (hourglass)
            busy.emplace();
        try {
            document = form.build(dm.Trans, inputs);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Rethrowing inside the error box's runner lets a build failure be reported the same way as
    // other errors run through it. Without a failure the runner is not called at all.
    if (failure && !widgets::DefaultErrorBox::run([&] { std::rethrow_exception(failure); }))
        return;
    // No report and no exception means that the form declined; its refusal text is shown in place
    // of a preview.
    if (!document.report) {
        messages.error(document.refusal);
        return;
    }
    // The preview is given the report inside document, which is declared earlier and therefore
    // outlives the window.
    widgets::ReportPreview window(*document.report, &main);
    showModal(window);
}

} // namespace torvek::app
