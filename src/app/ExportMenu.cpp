/*
 * Puts the two HTML statement exports behind their menu items. A click first reads the statement's
 * lines for the current warehouse, and only when that succeeds is the user asked for a file, so a
 * database error comes up before the save dialog. Both statements then meet in exportPage, which
 * takes the header from the session and the current records and writes the page.
 */
#include "ExportMenu.h"

#include "HtmlStatementHeader.h"
#include "StatementMenu.h"
#include "TfmMain.h"

#include "data/Messages.h"
#include "data/Session.h"
#include "data/TdmMain.h"
#include "exchange/html/StatementPage.h"
#include "reports/documents/LineStatement.h"
#include "reports/documents/TrbVedPrih.h"
#include "reports/documents/TrbVedRash.h"
#include "widgets/BusyCursor.h"
#include "widgets/DefaultErrorBox.h"

#include <QFileDialog>

namespace torvek::app {

namespace {

// The statement's lines as the holder's dataset reads them for the
// warehouse pane's warehouse; a database error in the default box.
void exportStatement(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                     const ExportMenu::ShowModal& showModal,
                     const reports::LineStatement::Kind& kind,
                     void (*write)(TfmMain&, data::TdmMain&, data::Messages&,
                                   const ExportMenu::ShowModal&, const reports::RowList&)) {
    // Declared outside the lambda so that the rows outlast the guarded read and can be handed to
    // the page writer.
    reports::RowList rows;
    const reports::DocumentInputs inputs = StatementMenu::warehouseInputs(dm);
    if (widgets::DefaultErrorBox::run(
            [&] { rows = reports::LineStatement::rows(dm.Trans, kind, inputs); }))
        write(main, dm, messages, showModal, rows);
}

// An empty dataset has no current record to read, so its header value becomes an empty string.
QString currentText(dataset::Dataset& dataset, const char* field) {
    return dataset.isEmpty() ? QString()
                             : dataset.fieldByName(QString::fromLatin1(field)).asString();
}

} // namespace

void ExportMenu::wire(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                      const ShowModal& showModal) {
    // The caption is completed to the path form used by the table in MainMenu.cpp, for example
    // "&Экспорт/Ведомость прихода -> html". The spelling, accelerators included, has to agree with
    // that table, because menu look-ups compare the captions exactly.
    const auto opens = [&](const char* caption, DocumentMenu::Click click) {
        DocumentMenu::wireItem(main, dm, messages, showModal,
                               QStringLiteral("&Экспорт/") + QString::fromUtf8(caption), click);
    };
    opens("Ведомость прихода -> html", &ExportMenu::ExportVedPrihodClick);
    opens("Ведомость расхода -> html", &ExportMenu::ExportVedRashodClick);
}

// The kind that reads the rows and the function that writes them are chosen as a pair here. Both
// must belong to the same statement, or receipt lines would go out under the page kind for issues.
void ExportMenu::ExportVedPrihodClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                      const ShowModal& showModal) {
    exportStatement(main, dm, messages, showModal, reports::TrbVedPrih::kind(),
                    &ExportMenu::Export_VedPrih);
}

void ExportMenu::ExportVedRashodClick(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                      const ShowModal& showModal) {
    exportStatement(main, dm, messages, showModal, reports::TrbVedRash::kind(),
                    &ExportMenu::Export_VedRash);
}

// Has the signature of the write pointer in exportStatement, which calls it with rows already
// read; only the page kind is added here.
void ExportMenu::Export_VedPrih(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                const ShowModal& showModal, const reports::RowList& rows) {
    exportPage(main, dm, messages, showModal, exchange::StatementPageKind::receipts(), rows);
}

void ExportMenu::Export_VedRash(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                                const ShowModal& showModal, const reports::RowList& rows) {
    exportPage(main, dm, messages, showModal, exchange::StatementPageKind::issues(), rows);
}

void ExportMenu::exportPage(TfmMain& main, data::TdmMain& dm, data::Messages& messages,
                            const ShowModal& showModal, const exchange::StatementPageKind& kind,
                            const reports::RowList& rows) {
    const data::Session& session = data::Session::current();
    // Read once before the dialog opens, so the proposed file name and the page header carry the
    // same warehouse code.
    const QString warehouse = currentText(dm.quKart_Post, "SKLAD");
    QFileDialog dialog(&main);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    // Makes Qt show its own dialog widget instead of the platform's, so the object passed to
    // showModal is the window the user sees.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(session.tmpPath);
    dialog.selectFile(kind.proposedFileName + warehouse);
    // The result is examined on the next line, so showModal has to return only after the dialog is
    // closed.
    showModal(dialog);
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;

    // The flag lives outside the block so that the busy cursor object is gone before the error box
    // is shown.
    bool written = false;
    {
        widgets::BusyCursor busy;
        const exchange::StatementPageHeader header = HtmlStatementHeader::of(
            session.periodStart, session.userPosition, session.userName, warehouse,
            currentText(dm.quKart_Post, "NAIM"), currentText(dm.quServ_Info, "STR_PODR_NAIM_ORG"),
            currentText(dm.quKart_Part, "NAIM_PART"));
        written =
            HtmlStatementHeader::writeFile(dialog.selectedFiles().first() + QStringLiteral(".html"),
                                           exchange::StatementPage::write(kind, header, rows));
    }
    if (!written)
        messages.error(QStringLiteral("Ошибка экспорта"));
}

} // namespace torvek::app
