/*
 * Builds a warehouse's statement for one month; a Kind supplies the procedure, the group columns
 * and the wording that tell one statement from another. build() runs the queries, and layout()
 * then works on their results alone, without the transaction. The report holds a table of lines
 * grouped by counterparty, with subtotals, a grand total and a signature, followed by a table of
 * sums per balance account. Both tables come from the same procedure with the same parameters, so
 * they cover the same selection.
 */
#include "reports/documents/LineStatement.h"

#include "reports/documents/ColumnSum.h"
#include "reports/documents/DocumentPaper.h"
#include "reports/documents/LandscapeForm.h"
#include "reports/documents/ProcedureRows.h"
#include "reports/documents/SignatureBlock.h"
#include "reports/documents/StatementTitle.h"
#include "reports/documents/TableCaptions.h"
#include "reports/documents/TableLine.h"
#include "reports/engine/conventions/OrganisationLine.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

namespace {

constexpr qreal valueSize = 7;
// Both queries return their amount under this name; the one for accounts gives it to its sum.
const QString amount = QStringLiteral("P_SUMMA");

// The order matches the cells that addLines fills by index, 0 to 8, so a column added or moved
// here has to change there too. The amount stays last, where addTotalLine puts the sum. The widths
// add up to 190.
TableCaptions lineCaptions() {
    return TableCaptions({{QStringLiteral("Код бал.\nсчета"), 14},
                          {QStringLiteral("№ корр.\nсчета"), 14},
                          {QStringLiteral("№ докум."), 18},
                          {QStringLiteral("Код\nматериала"), 18},
                          {QStringLiteral("Наименование"), 56},
                          {QStringLiteral("Един.\nизмер."), 12},
                          {QStringLiteral("Цена,\nруб. коп."), 18},
                          {QStringLiteral("Кол-во"), 18},
                          {QStringLiteral("Сумма,\nруб. коп."), 22}});
}

// A bold text across the first columns and a bold amount in the last one.
void addTotalLine(Band& band, const ColumnGrid& grid, CellText label, CellText sum) {
    TableLine line(band, grid, 0, valueSize);
    // Of nine columns the label spans 0 to 7 and the sum takes 8; of two, the label takes 0 and
    // the sum 1. The grid needs at least two columns.
    const int last = grid.count() - 1;
    band.add(grid.span(0, last - 1, 0, line.height()), std::move(label))
        .font(PrintStyle::family(), valueSize)
        .bold()
        .wrap();
    line.add(last, std::move(sum), Qt::AlignRight).bold().frame();
}

void addLines(Report& report, const LineStatement::Kind& kind, const RowList& rows,
              const DocumentInputs& inputs) {
    const TableCaptions captions = lineCaptions();
    const ColumnGrid& grid = captions.grid();
    ReportSection& table = report.addSection(rows);
    captions.addTableHead(table, 0);

    // Lines are grouped by the code but headed by the name, so two counterparties that share a
    // name are not merged.
    Group& counterparty = table.addGroup(kind.groupCode);
    // The closures below copy kind and name, because they run at rendering, when this function has
    // long returned.
    const QString name = kind.groupName;
    Band& header = counterparty.header();
    header
        .add(grid.span(0, grid.count() - 1, 0, TableLine(header, grid, 0, valueSize).height()),
             [kind, name](const RenderContext& context) {
                 return kind.groupHeader + u' ' + context.value(name).toString();
             })
        .font(PrintStyle::family(), valueSize)
        .bold()
        .wrap();
    addTotalLine(
        counterparty.footer(), grid,
        [kind, name](const RenderContext& context) {
            return kind.groupFooter + u' ' + context.value(name).toString();
        },
        ColumnSum::group(amount, QStringLiteral("0.00")));

    TableLine line(table.addDetail(), grid, 0, valueSize);
    // The balance account is the first four characters of the material code: "10010025" gives
    // "1001". A shorter code is shown whole.
    line.add(0, [](const RenderContext& context) {
        return context.value(QStringLiteral("P_KOD_MAT")).toString().left(4);
    });
    line.add(1, text::field(QStringLiteral("P_COR_CH")));
    line.add(2, text::trimmed(QStringLiteral("P_NUM_DOK")));
    line.add(3, text::trimmed(QStringLiteral("P_KOD_MAT")));
    line.add(4, text::trimmed(QStringLiteral("P_NAIM_MAT")), Qt::AlignLeft).wrap();
    line.add(5, text::trimmed(QStringLiteral("P_NAIM_EDM")));
    line.add(6, text::number(QStringLiteral("P_CENA"), QStringLiteral("0.00")), Qt::AlignRight);
    line.add(7, text::number(QStringLiteral("P_KOL_VO"), QStringLiteral("0.000")), Qt::AlignRight);
    line.add(8, text::number(amount, QStringLiteral("0.00")), Qt::AlignRight);

    // The grand total is added before the signature, which follows as a further summary of the
    // same section.
    addTotalLine(table.addSummary(), grid, text::fixed(QStringLiteral("Итого по всем")),
                 ColumnSum::running(amount, QStringLiteral("0.00")));
    SignatureBlock::addSummary(table, {{QString(), inputs.userPosition, inputs.userName}});
}

void addAccounts(Report& report, const LineStatement::Kind& kind, const RowList& accounts) {
    const TableCaptions captions(
        {{QStringLiteral("Бал. счет"), 24}, {QStringLiteral("Сумма"), 30}});
    const ColumnGrid& grid = captions.grid();
    ReportSection& table = report.addSection(accounts);
    Band& header = table.addHeader();
    // The heading takes the height of one table line and a gap of 1; the captions start right
    // below it in the same band.
    const qreal headingHeight = TableLine(header, grid, 0, valueSize).height() + 1;
    header.add(QRectF(0, 0, grid.totalWidth(), headingHeight), kind.accountsHeading)
        .font(PrintStyle::family(), valueSize)
        .bold();
    captions.addTo(header, headingHeight, valueSize);

    TableLine line(table.addDetail(), grid, 0, valueSize);
    line.add(0, text::trimmed(QStringLiteral("P_BLS")));
    // Account sums use the mask of the kind, while the total under them is fixed at two decimals.
    line.add(1, text::number(amount, kind.accountMask), Qt::AlignRight);
    addTotalLine(table.addSummary(), grid, text::fixed(QStringLiteral("Всего:")),
                 ColumnSum::running(amount, QStringLiteral("0.00")));
}

} // namespace

// The closure holds kind by reference and runs only when the document is built, so the Kind has to
// outlive the form. A temporary passed here would be gone by then.
DocumentForm LineStatement::form(const Kind& kind) {
    return {kind.name,
            kind.caption,
            {DocumentOption::warehouse(QStringLiteral("код склада"))},
            [&kind](fb::Transaction& transaction, const DocumentInputs& inputs) {
                return build(transaction, kind, inputs);
            }};
}

// The values are bound by position: first day, last day, warehouse, part. accounts() passes the
// same four in the same order, and the two have to be changed together.
RowList LineStatement::rows(fb::Transaction& transaction, const Kind& kind,
                            const DocumentInputs& inputs) {
    return ProcedureRows::read(
        transaction, kind.procedure,
        {inputs.periodStart, inputs.periodEnd(), inputs.warehouse, inputs.partCode});
}

RowList LineStatement::accounts(fb::Transaction& transaction, const Kind& kind,
                                const DocumentInputs& inputs) {
    // A procedure name cannot be a bound parameter, so it is put into the SQL text and has to be a
    // fixed name from the Kind. The values themselves are bound.
    return ProcedureRows::select(
        transaction,
        QStringLiteral("SELECT SUM(P_SUMMA) AS P_SUMMA, P_BLS FROM %1(?, ?, ?, ?) "
                       "GROUP BY P_BLS ORDER BY P_BLS")
            .arg(kind.procedure),
        {inputs.periodStart, inputs.periodEnd(), inputs.warehouse, inputs.partCode});
}

BuiltDocument LineStatement::build(fb::Transaction& transaction, const Kind& kind,
                                   const DocumentInputs& inputs) {
    // The refusal stays empty whatever the queries return, so a month without lines still gives a
    // document. The four reads are arguments of one call and run in no fixed order, so none of
    // them may depend on another.
    return {layout(kind, rows(transaction, kind, inputs), accounts(transaction, kind, inputs),
                   inputs, OrganisationDetails::read(transaction),
                   StatementSubject::read(transaction, inputs)),
            QString()};
}

std::unique_ptr<Report> LineStatement::layout(const Kind& kind, const RowList& rows,
                                              const RowList& accounts, const DocumentInputs& inputs,
                                              const OrganisationDetails& organisation,
                                              const StatementSubject& subject) {
    auto report = DocumentPaper::create(kind.title, QPageSize::A4, QPageLayout::Portrait);
    Band& title = report->addTitle();
    // Nothing is put between warehouseWord and the name, so the word has to bring its own trailing
    // space. The name is trimmed to stand right before the code in brackets, as in "Name
    // (000001)". The band's height is what the title took plus 2.
    title.setHeight(
        StatementTitle{{kind.title, kind.warehouseWord + subject.warehouseName.trimmed() +
                                        QStringLiteral(" (") + inputs.warehouse +
                                        QStringLiteral(") за ") +
                                        StatementTitle::monthOfYear(inputs.periodStart)},
                       {OrganisationLine::text(organisation.unitName)},
                       StatementTitle::part(subject.partName)}
            .addTo(title, report->contentWidth()) +
        2);
    LandscapeForm::numberPages(*report);
    // The order of these two calls sets the order of the sections: the lines with their signature,
    // then the accounts.
    addLines(*report, kind, rows, inputs);
    addAccounts(*report, kind, accounts);
    return report;
}

} // namespace torvek::reports
