#pragma once

#include "DocumentMenu.h"

#include "reports/engine/Row.h"

namespace torvek::exchange {
struct StatementPageKind;
}

namespace torvek::app {

// The "&Экспорт" items: the receipt and the issue statement of the warehouse
// selected in the warehouse pane as HTML pages. The page goes to the file
// chosen in the save dialog (in the session's temporary folder at first),
// with ".html" added to the name; cancelling the dialog ends the command, a
// failure after it ends in "Ошибка экспорта".
class ExportMenu {
public:
    using ShowModal = DocumentMenu::ShowModal;

    static void wire(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                     const ShowModal& showModal);

    static void ExportVedPrihodClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                     const ShowModal& showModal);
    static void ExportVedRashodClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                     const ShowModal& showModal);
    // Ask for the file and write the page from the statement's lines.
    static void Export_VedPrih(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                               const ShowModal& showModal, const reports::RowList& rows);
    static void Export_VedRash(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                               const ShowModal& showModal, const reports::RowList& rows);

private:
    static void exportPage(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                           const ShowModal& showModal, const exchange::StatementPageKind& kind,
                           const reports::RowList& rows);
};

} // namespace torvek::app
