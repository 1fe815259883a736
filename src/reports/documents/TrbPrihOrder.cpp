/*
 * Builds the landscape М-4 receipt order from the rows of one stored-procedure call. The form
 * description carries build as its entry point; build reads the rows and hands layout to
 * BuiltDocument::ofLines as a callback beside the refusal text. Layout stacks a heading band and a
 * header table filled from the first row, then a section with a detail line per row and the
 * signatures. Captions come first in each table, because the column grid they define also places
 * the values.
 */
#include "reports/documents/TrbPrihOrder.h"

#include "reports/documents/FormHeading.h"
#include "reports/documents/LandscapeForm.h"
#include "reports/documents/ProcedureRows.h"
#include "reports/documents/RowText.h"
#include "reports/documents/SignatureBlock.h"
#include "reports/documents/TableCaptions.h"
#include "reports/documents/TableLine.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

namespace {

// Point size for the values of both tables. A cell that shrinks its text stops at
// CellStyle::legibleMinimum, 6, so there is one point to give before a long value wraps.
constexpr qreal valueSize = 7;

// The captions report their bottom edge, and the value line starts there, so taller captions push
// the values down.
void addHeaderTable(Band& title, qreal top, const Row& first) {
    const QString supplier = QStringLiteral("Поставщик");
    const QString account = QStringLiteral("Корреспондирующий счет");
    const QString document = QStringLiteral("№ документа");
    const TableCaptions captions({{QStringLiteral("Дата \nсоставления"), 22},
                                  {QStringLiteral("Код\nВида\nоперации"), 16},
                                  {QStringLiteral("Наименование"), 70, supplier},
                                  {QStringLiteral("Код"), 16, supplier},
                                  {QStringLiteral("Страховая\nкомпания"), 50},
                                  {QStringLiteral("Счет\nсубсчет"), 16, account},
                                  {QStringLiteral("Код аналити-\nческого учета"), 18, account},
                                  {QStringLiteral("сопроводительного"), 28, document},
                                  {QStringLiteral("платежного"), 28, document}});
    const qreal bottom = captions.addTo(title, top, PrintStyle::smallSize);
    // Matched to the captions by position, nine names for nine captions; a column added or moved
    // above has to be added or moved here too.
    const QStringList columns{QStringLiteral("P_DATE_DOK"),    QStringLiteral("P_OPER"),
                              QStringLiteral("P_NAIM_POST"),   QStringLiteral("P_POST"),
                              QStringLiteral("P_STR_COMP"),    QStringLiteral("P_COR_CH"),
                              QStringLiteral("P_KOD_A_UCHET"), QStringLiteral("P_NUM_SOPR_DOK"),
                              QStringLiteral("P_NUM_PLAT_DOK")};
    TableLine(title, captions.grid(), bottom, valueSize).addTexts(RowText::of(first, columns));
}

// The widths add up to 277, landscape A4's 297 mm less 10 mm on either side, so widening one
// column means narrowing another.
TableCaptions tableCaptions() {
    const QString values = QStringLiteral("Материальные ценности");
    const QString unit = QStringLiteral("Единица измерения");
    const QString quantity = QStringLiteral("Кол-во");
    return TableCaptions(
        {{QStringLiteral("наименование,\nсорт, размер,\nмарка"), 70, values},
         {QStringLiteral("номенклату-\nрный номер"), 20, values},
         {QStringLiteral("Код"), 12, unit},
         {QStringLiteral("наимено-\nвание"), 16, unit},
         {QStringLiteral("надлежит\nотпус-\nтить"), 18, quantity},
         {QStringLiteral("отпу-\nщено"), 18, quantity},
         {QStringLiteral("Цена\nруб. коп."), 20},
         {QStringLiteral("Сумма\nбез учета\nНДС,\nруб. коп."), 22},
         {QStringLiteral("Сумма\nНДС,\nруб. коп."), 18},
         {QStringLiteral("Всего\nс учетом\nНДС,\nруб. коп."), 22},
         {QStringLiteral("Номер\nПаспорта"), 20},
         {QStringLiteral("Порядковый\nномер записи\nпо складской\nкартотеке"), 21}});
}

// Each index is a column of tableCaptions, counted from 0; nothing ties the two together but their
// order.
void addDetail(ReportSection& section, const ColumnGrid& grid) {
    TableLine line(section.addDetail(), grid, 0, valueSize);
    const auto right = Qt::AlignRight;
    // One cell holds four values on separate lines; an empty value leaves a blank line, so the
    // mark stays fourth unless an earlier line wraps. With wrapping, one long name does not shrink
    // the whole cell.
    line.add(0,
             text::lines({QStringLiteral("P_NAIM_MAT"), QStringLiteral("P_TSORT"),
                          QStringLiteral("P_TSIZE"), QStringLiteral("P_MARKA")}),
             Qt::AlignLeft)
        .fontSize(PrintStyle::smallSize)
        .wrap();
    line.add(1, text::field(QStringLiteral("P_NIMENKL_NUM")));
    line.add(2, text::field(QStringLiteral("P_KOD_EDM")));
    line.add(3, text::trimmed(QStringLiteral("P_NAIM_EDM")));
    // A null quantity prints as nothing, not as 0.000.
    line.add(4, text::number(QStringLiteral("P_KOL_VO_FIKTIV"), QStringLiteral("0.000")), right);
    line.add(5, text::number(QStringLiteral("P_KOL_VO"), QStringLiteral("0.000")), right);
    line.add(6, text::number(QStringLiteral("P_CENA"), QStringLiteral("0.000")), right);
    line.add(7, text::number(QStringLiteral("P_SUMMA"), QStringLiteral("0.00")), right);
    line.add(8, text::fixed(QString()), right);
    line.add(9, text::number(QStringLiteral("P_SUMMA"), QStringLiteral("0.00")), right);
    line.add(10, text::field(QStringLiteral("P_NUM_PASSPORT")));
    // No row value feeds this column; the empty text still gives the line a cell here.
    line.add(11, text::fixed(QString()));
}

void addSignatures(ReportSection& section, const DocumentInputs& inputs) {
    Band& signatures = section.addSummary();
    const qreal bottom =
        SignatureBlock::addTo(signatures, 5,
                              {{QStringLiteral("Принял"), inputs.userPosition, inputs.userName},
                               {QStringLiteral("Сдал"), QString(), QString()}});
    signatures.setHeight(bottom + 1);
}

} // namespace

DocumentForm TrbPrihOrder::form() {
    return {QStringLiteral("m4"),
            QStringLiteral("Приходный ордер"),
            {DocumentOption::warehouse(QStringLiteral("код склада-получателя")),
             DocumentOption::documentNumber(), DocumentOption::documentDate()},
            &TrbPrihOrder::build};
}

// The procedure gets these values by position, so their order may not change here alone.
RowList TrbPrihOrder::rows(fb::Transaction& transaction, const DocumentInputs& inputs) {
    return ProcedureRows::read(transaction, QStringLiteral("GET_PRIH_ORDER"),
                               {inputs.periodStart, inputs.periodEnd(), inputs.documentNumber,
                                inputs.documentDate, inputs.warehouse, inputs.partCode});
}

// The callback holds lines, inputs and the transaction by reference, so it has to run before build
// returns. Organisation details are read inside it, which spares that read when the callback is
// not run.
BuiltDocument TrbPrihOrder::build(fb::Transaction& transaction, const DocumentInputs& inputs) {
    const RowList lines = rows(transaction, inputs);
    return BuiltDocument::ofLines(lines, refusal(), [&] {
        return layout(lines, inputs, OrganisationDetails::read(transaction));
    });
}

std::unique_ptr<Report> TrbPrihOrder::layout(const RowList& rows, const DocumentInputs& inputs,
                                             const OrganisationDetails& organisation) {
    const QString title = QStringLiteral("Приходный ордер № ") + inputs.documentNumber.trimmed();
    auto report = LandscapeForm::create(title);
    Band& heading = report->addTitle();
    // The cells are added while the height is being worked out; the extra 3 mm keeps the header
    // table off the heading.
    heading.setHeight(FormHeading{title, QString(), QStringLiteral("М-4"),
                                  QStringLiteral("0315003"), organisation.unitName}
                          .addTo(heading, report->contentWidth()) +
                      3);
    // A band of its own, so that its frames keep the height of its own line.
    Band& header = report->addTitle();
    // Taking the first row is what makes an empty row list unacceptable to layout.
    addHeaderTable(header, 0, rows.first());
    LandscapeForm::numberPages(*report);

    const TableCaptions captions = tableCaptions();
    ReportSection& table = report->addSection(rows);
    // Below the header table, apart from it.
    captions.addTableHead(table, 4);
    addDetail(table, captions.grid());
    addSignatures(table, inputs);
    return report;
}

} // namespace torvek::reports
