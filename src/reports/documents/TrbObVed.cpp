/*
 * Combines three query results into one turnover report: a detailed table followed by two short
 * account lists. rows() runs the queries with the same values, build adds the organisation and the
 * names for the title, and layout appends the sections in printing order. The turnover rows mix
 * two kinds, told apart by P_TYPE: a material's own row and the document lines beneath it. That
 * mix decides which detail band prints a row, which partner name it shows and why some totals are
 * halved, so the query's sort and P_TYPE values must stay in step with the layout.
 */
#include "reports/documents/TrbObVed.h"

#include "reports/documents/ColumnSum.h"
#include "reports/documents/LandscapeForm.h"
#include "reports/documents/ProcedureRows.h"
#include "reports/documents/SignatureBlock.h"
#include "reports/documents/StatementTitle.h"
#include "reports/documents/TableCaptions.h"
#include "reports/documents/TableLine.h"
#include "reports/engine/conventions/NumberFormat.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

namespace {

constexpr qreal valueSize = 7;
constexpr int amountColumns = 4; // opening, receipts, issues, closing

// Five descriptive columns are followed by four pairs of quantity and amount. The widths are 117 +
// 4 * (18 + 22) = 277, which leaves 20 of the 297 mm of a landscape A4 sheet.
TableCaptions turnoverCaptions() {
    const QString quantity = QStringLiteral("количе-\nство");
    const QString amount = QStringLiteral("сумма,\nруб. коп.");
    const QString opening = QStringLiteral("Остаток на \nначало месяца");
    const QString receipts = QStringLiteral("Приход");
    const QString issues = QStringLiteral("Расход");
    const QString closing = QStringLiteral("Остаток на \nконец месяца");
    return TableCaptions({{QStringLiteral("Код\nбал.\nсчета"), 12},
                          {QStringLiteral("Номер\nдоку-\nмента"), 16},
                          {QStringLiteral("Наименование\nотправителя/\nполучателя"), 57},
                          {QStringLiteral("Корр.\nсчет/\nсубсчет"), 14},
                          {QStringLiteral("Цена,\nруб. коп."), 18},
                          {quantity, 18, opening},
                          {amount, 22, opening},
                          {quantity, 18, receipts},
                          {amount, 22, receipts},
                          {quantity, 18, issues},
                          {amount, 22, issues},
                          {quantity, 18, closing},
                          {amount, 22, closing}});
}

// The figures every row prints, from the price column on.
void addFigures(TableLine& line) {
    // Both lists run in the order opening, receipts, issues, closing, and must hold amountColumns
    // entries, since the loop indexes them without a check.
    const QStringList quantities{QStringLiteral("P_KOL_VO"), QStringLiteral("P_PRIH_KOL_VO"),
                                 QStringLiteral("P_RASH_KOL_VO"), QStringLiteral("P_END_KOL_VO")};
    const QStringList amounts{QStringLiteral("P_SUMMA"), QStringLiteral("P_PRIH_SUMMA"),
                              QStringLiteral("P_RASH_SUMMA"), QStringLiteral("P_END_SUMMA")};
    line.add(4, text::number(QStringLiteral("P_CENA"), QStringLiteral("0.00")), Qt::AlignRight);
    // Pairs start at column 5: figure 0 fills columns 5 and 6, figure 3 fills 11 and 12.
    for (int figure = 0; figure < amountColumns; ++figure) {
        line.add(5 + 2 * figure, text::number(quantities[figure], QStringLiteral("0.000")),
                 Qt::AlignRight);
        line.add(6 + 2 * figure, text::number(amounts[figure], QStringLiteral("0.00")),
                 Qt::AlignRight);
    }
}

// Type 1 marks a material's row; other values, including a null that converts to 0, count as
// document lines.
bool isMaterial(const RenderContext& context) {
    return context.value(QStringLiteral("P_TYPE")).toInt() == 1;
}

// Opening, receipts, issues and closing amounts of a run of rows. Every
// receipt and issue is there twice, on its line and on its material's row,
// so their sums are halved.
void addTurnoverTotals(Band& band, const ColumnGrid& grid, CellText label, bool group) {
    TableLine line(band, grid, 0, valueSize);
    // The label is added to the band itself, not to the line, because it covers columns 0 to 4 as
    // one cell.
    band.add(grid.span(0, 4, 0, line.height()), std::move(label))
        .font(PrintStyle::family(), valueSize)
        .bold()
        .wrap();
    const QStringList columns{QStringLiteral("P_SUMMA"), QStringLiteral("P_PRIH_SUMMA"),
                              QStringLiteral("P_RASH_SUMMA"), QStringLiteral("P_END_SUMMA")};
    for (int figure = 0; figure < amountColumns; ++figure) {
        const QString column = columns[figure];
        // Figures 1 and 2 are receipts and issues. One receipt of 500 is summed from its line and
        // from its material's row as 1000, and half of that, 500, is printed. Opening and closing
        // amounts are printed as summed.
        const bool twice = figure == 1 || figure == 2;
        // The lambda runs at rendering, after this function has returned, so it holds the column
        // name and both flags by value.
        line.add(
                6 + 2 * figure,
                [column, twice, group](const RenderContext& context) {
                    // Group totals cover the rows of the current balance account, running totals
                    // those of the section so far, which in the summary band means the whole
                    // table.
                    const Totals& totals = group ? context.groupTotals() : context.runningTotals();
                    const double sum = totals.sum(column);
                    return NumberFormat::fixed(twice ? sum / 2 : sum, 2);
                },
                Qt::AlignRight)
            .bold();
    }
}

void addTurnover(Report& report, const RowList& rows) {
    const TableCaptions captions = turnoverCaptions();
    const ColumnGrid& grid = captions.grid();
    ReportSection& table = report.addSection(rows);
    captions.addTo(table.columnHeader(), 0, PrintStyle::smallSize);

    // Grouping on P_BLS depends on the query sorting by it first; scattered rows of an account
    // would open its group more than once.
    Group& account = table.addGroup(QStringLiteral("P_BLS"));
    Band& header = account.header();
    // The heading spans the full table width. The temporary TableLine just supplies the height of
    // a normal line.
    header
        .add(grid.span(0, grid.count() - 1, 0, TableLine(header, grid, 0, valueSize).height()),
             [](const RenderContext& context) {
                 return QStringLiteral("Балансовый счет :") +
                        context.value(QStringLiteral("P_BLS")).toString();
             })
        .font(PrintStyle::family(), valueSize)
        .bold();
    addTurnoverTotals(
        account.footer(), grid,
        [](const RenderContext& context) {
            return QStringLiteral("Итого по балансовому счету ") +
                   context.value(QStringLiteral("P_BLS")).toString();
        },
        true);

    // Two detail bands are bound to the same rows under opposite conditions, so a row prints in
    // exactly one of them.
    Band& material = table.addDetail();
    material.setVisibleWhen(isMaterial);
    TableLine materialLine(material, grid, 0, valueSize);
    // The material's name takes the place of the three columns that a document line uses for
    // account, number and partner. Column 3 then holds the unit here but the correspondent account
    // on a document line.
    material
        .add(grid.span(0, 2, 0, materialLine.height()), text::trimmed(QStringLiteral("P_NAIM_MAT")))
        .font(PrintStyle::family(), valueSize)
        .bold()
        .frame()
        .wrap()
        .stretch();
    materialLine.add(3, text::trimmed(QStringLiteral("P_NAIM_EDM")));
    addFigures(materialLine);

    Band& document = table.addDetail();
    document.setVisibleWhen([](const RenderContext& context) { return !isMaterial(context); });
    TableLine documentLine(document, grid, 0, valueSize);
    documentLine.add(0, text::trimmed(QStringLiteral("P_BLS")));
    documentLine.add(1, text::trimmed(QStringLiteral("P_NUM_DOK")));
    documentLine
        .add(
            2,
            [](const RenderContext& context) {
                // Type 2 is a receipt and names the supplier; the other document lines name the
                // recipient. The choice is made per row at rendering.
                const bool receipt = context.value(QStringLiteral("P_TYPE")).toInt() == 2;
                return context
                    .value(receipt ? QStringLiteral("P_NAIM_POST")
                                   : QStringLiteral("P_NAIM_POLUCH"))
                    .toString()
                    .trimmed();
            },
            Qt::AlignLeft)
        .wrap();
    documentLine.add(3, text::field(QStringLiteral("P_COR_CH")));
    addFigures(documentLine);

    addTurnoverTotals(table.addSummary(), grid, text::fixed(QStringLiteral("Итого по всем")),
                      false);
}

// "Приход" or "Расход": the amounts per balance and correspondent account.
ReportSection& addAccounts(Report& report, const RowList& rows, const QString& heading) {
    // Builds one such list and returns its section, so that the caller can append further bands to
    // it, as layout does with the signature.
    const TableCaptions captions(
        {{QStringLiteral("Корр. счет"), 24}, {QStringLiteral("Сумма"), 30}});
    const ColumnGrid& grid = captions.grid();
    ReportSection& table = report.addSection(rows);
    Band& header = table.addHeader();
    // The line height is measured once and used three times: for the heading, for the start of the
    // captions below it and for the account line. The captions begin at height + 2 because the
    // heading itself starts at 2.
    const qreal height = TableLine(header, grid, 0, valueSize).height();
    header.add(QRectF(0, 2, grid.totalWidth(), height), heading)
        .font(PrintStyle::family(), valueSize)
        .bold();
    captions.addTo(header, height + 2, valueSize);

    Group& account = table.addGroup(QStringLiteral("P_BLS"));
    account.setKeepTogether();
    account.header()
        .add(QRectF(0, 0, grid.totalWidth(), height),
             [](const RenderContext& context) {
                 return QStringLiteral("Балансовый счет:") +
                        context.value(QStringLiteral("P_BLS")).toString();
             })
        .font(PrintStyle::family(), valueSize);

    TableLine line(table.addDetail(), grid, 0, valueSize);
    line.add(0, text::field(QStringLiteral("P_COR_CH")));
    line.add(1, text::number(QStringLiteral("P_SUMMA"), QStringLiteral("#.00")), Qt::AlignRight);

    Band& total = table.addSummary();
    TableLine totalLine(total, grid, 0, valueSize);
    totalLine.add(0, text::fixed(QStringLiteral("Всего:")), Qt::AlignLeft).bold();
    // This sum is not halved, unlike those of the turnover table: here a row is one account's
    // amount and has no second row repeating it.
    totalLine
        .add(1, ColumnSum::running(QStringLiteral("P_SUMMA"), QStringLiteral("#.00")),
             Qt::AlignRight)
        .bold();
    return table;
}

} // namespace

DocumentForm TrbObVed::form() {
    return {QStringLiteral("ob-ved"),
            QStringLiteral("Оборотная ведомость"),
            {DocumentOption::warehouse(QStringLiteral("код склада"))},
            &TrbObVed::build};
}

TrbObVed::Rows TrbObVed::rows(fb::Transaction& transaction, const DocumentInputs& inputs) {
    // One list serves all three calls, so the procedures must take their parameters in this same
    // order.
    const QVariantList values{inputs.periodStart, inputs.periodEnd(), inputs.warehouse,
                              inputs.partCode};
    // The sort puts P_BLS first for the account groups. Within a material P_TYPE comes next, so
    // its own row of type 1 precedes its receipts of type 2, and documents of one type follow by
    // number.
    return {ProcedureRows::select(transaction,
                                  QStringLiteral("SELECT * FROM GET_OB_VED_OSTAT(?, ?, ?, ?) "
                                                 "ORDER BY P_BLS, P_KOD_MAT, P_TYPE, P_NUM_DOK"),
                                  values),
            ProcedureRows::read(transaction, QStringLiteral("GET_OB_VED_SUM_PR"), values),
            ProcedureRows::read(transaction, QStringLiteral("GET_OB_VED_SUM_RAS"), values)};
}

BuiltDocument TrbObVed::build(fb::Transaction& transaction, const DocumentInputs& inputs) {
    // There is no refusal for an empty result here: layout takes no first row, so it can build the
    // report from empty lists too.
    return {layout(rows(transaction, inputs), inputs, OrganisationDetails::read(transaction),
                   StatementSubject::read(transaction, inputs)),
            QString()};
}

std::unique_ptr<Report> TrbObVed::layout(const Rows& rows, const DocumentInputs& inputs,
                                         const OrganisationDetails& organisation,
                                         const StatementSubject& subject) {
    auto report = LandscapeForm::create(QStringLiteral("Оборотная ведомость"));
    Band& title = report->addTitle();
    title.setHeight(StatementTitle{{QStringLiteral("ВЕДОМОСТЬ "),
                                    QStringLiteral("учета движения материальных ценностей за ") +
                                        StatementTitle::monthOfYear(inputs.periodStart)},
                                   {QStringLiteral("Организация: ") + organisation.unitName,
                                    QStringLiteral("Склад: ") + subject.warehouseName +
                                        QStringLiteral(" (") + inputs.warehouse + u')'},
                                   StatementTitle::part(subject.partName)}
                        .addTo(title, report->contentWidth()) +
                    2);
    LandscapeForm::numberPages(*report);
    addTurnover(*report, rows.turnover);
    addAccounts(*report, rows.receipts, QStringLiteral("Приход"));
    // addAccounts has already given this section its total, so the signature's summary is added
    // after it and closes the document.
    SignatureBlock::addSummary(addAccounts(*report, rows.issues, QStringLiteral("Расход")),
                               {{QString(), QStringLiteral("бухгалтер"), inputs.userName}});
    return report;
}

} // namespace torvek::reports
