/*
 * Writes the receipt or issue statement of one warehouse as an HTML page from the command line.
 * The arguments are taken out of one list step by step, and anything left over is refused before
 * the database is opened. The lines, the warehouse and part names and the organisation are then
 * read in a single read-only transaction, which is committed before the page is built and its file
 * written.
 */
#include "ExportCommand.h"

#include "CommandArguments.h"
#include "CommandSession.h"
#include "HtmlStatementHeader.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Transaction.h"
#include "reports/documents/LineStatement.h"
#include "reports/documents/OrganisationDetails.h"
#include "reports/documents/StatementSubject.h"
#include "reports/documents/TrbVedPrih.h"
#include "reports/documents/TrbVedRash.h"

#include <QFileInfo>

#include <cstdio>

namespace torvek::app {

namespace {

// Keeps the kind that selects the rows together with the page kind that lays them out, so that one
// name picks both. The statement is held by reference, so the kind must outlive the Page.
struct Page {
    const reports::LineStatement::Kind& statement;
    exchange::StatementPageKind page;
};

Page pageOf(const QString& name) {
    if (name == QStringLiteral("ved-prih"))
        return {reports::TrbVedPrih::kind(), exchange::StatementPageKind::receipts()};
    if (name == QStringLiteral("ved-rash"))
        return {reports::TrbVedRash::kind(), exchange::StatementPageKind::issues()};
    // No return follows, so refuse must not come back. A missing statement name arrives here as an
    // empty string and is refused like an unknown one.
    CommandArguments::refuse(QStringLiteral("нужно ved-prih или ved-rash"));
}

} // namespace

void ExportCommand::printHelp() {
    std::printf("  torvek export ved-prih|ved-rash --warehouse КОД [--period ММ.ГГГГ] [--part N]\n"
                "      --html ФАЙЛ\n"
                "      ведомость прихода или расхода склада за период страницей HTML;\n"
                "      подписант: --user-name ФИО, --user-position ДОЛЖНОСТЬ.\n");
    CommandSession::printConnectionHelp();
}

int ExportCommand::run(const QStringList& given) {
    QStringList args = given;
    const Page page = pageOf(args.isEmpty() ? QString() : args.takeFirst());
    const QString html = CommandArguments::takeOption(args, QStringLiteral("--html"));
    if (html.isEmpty())
        CommandArguments::refuse(QStringLiteral("нужен --html ФАЙЛ"));
    CommandSession session = CommandSession::take(args);
    session.takeOptions(args, {reports::DocumentOption::warehouse(QString())});
    if (session.inputs.warehouse.isEmpty())
        CommandArguments::refuse(QStringLiteral("нужен --warehouse КОД"));
    // The steps above have removed what they know, so a misspelt option stops the command here
    // instead of being ignored.
    if (!args.isEmpty())
        CommandArguments::refuse(QStringLiteral("непонятные аргументы: ") + args.join(u' '));
    session.complete();
    const reports::DocumentInputs& inputs = session.inputs;

    CommandArguments::prepareEmbeddedLocks();
    fb::Attachment attachment = fb::Attachment::attach(session.connection);
    fb::Transaction transaction(attachment, {.lockTimeoutSeconds = 10, .readOnly = true});
    const reports::RowList rows = reports::LineStatement::rows(transaction, page.statement, inputs);
    const reports::StatementSubject subject = reports::StatementSubject::read(transaction, inputs);
    const reports::OrganisationDetails organisation =
        reports::OrganisationDetails::read(transaction);
    transaction.commit();

    const exchange::StatementPageHeader header = HtmlStatementHeader::of(
        inputs.periodStart, inputs.userPosition, inputs.userName, inputs.warehouse,
        subject.warehouseName, organisation.unitName, subject.partName);
    if (!HtmlStatementHeader::writeFile(html,
                                        exchange::StatementPage::write(page.page, header, rows))) {
        std::fprintf(stderr, "torvek: Ошибка экспорта: %s\n", qPrintable(html));
        return 1;
    }
    // The path may have been given relative to the working folder; the absolute form shows where
    // the page really went.
    std::printf("Страница записана: %s (строк: %lld)\n",
                qPrintable(QFileInfo(html).absoluteFilePath()), qlonglong(rows.size()));
    return 0;
}

} // namespace torvek::app
