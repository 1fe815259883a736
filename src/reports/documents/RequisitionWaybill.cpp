/*
 * Reads the lines of one document through a stored procedure and lays them out as a landscape
 * form: title bands, a captioned table with a detail line per row, a total when figures are
 * printed, and the signatures. The lines are read first, and the layout is passed on as a callback
 * together with the refusal text. The header takes its values from the first row, so the layout
 * needs at least one. Captions, detail cells and total share one column grid, which ties the
 * column numbers used for cells to the order of the captions.
 */
#include "reports/documents/RequisitionWaybill.h"

#include "reports/documents/FormHeading.h"
#include "reports/documents/LandscapeForm.h"
#include "reports/documents/ProcedureRows.h"
#include "reports/documents/RowText.h"
#include "reports/documents/SignatureBlock.h"
#include "reports/documents/TableCaptions.h"
#include "reports/documents/TableLine.h"
#include "reports/documents/TitleLines.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/conventions/NumberFormat.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

namespace {

// Shared by the header values, the detail cells and the total, whose band height is also computed
// from it.
constexpr qreal valueSize = 7;
constexpr qreal lineTextSize = 9;

using Figures = RequisitionWaybill::Figures;

// The analytical code: the balance account the material code starts with.
QString analyticalCode(const QVariant& materialCode) {
    // Trimming comes first so that leading blanks do not use up the four characters: "  10011234"
    // gives "1001". A code shorter than four characters comes back whole.
    return text::display(materialCode).trimmed().left(4);
}

// Draws the captions and, directly under them, one line of values. The values are matched to the
// captions by position alone, so a column added to one list needs an entry in the other.
void addHeaderTable(Band& title, qreal top, const Row& first) {
    const QString sender = QStringLiteral("Отправитель");
    const QString recipient = QStringLiteral("Получатель");
    const QString account = QStringLiteral("Корреспондирующий счет");
    const QString unit = QStringLiteral("Структурное \nподразделение");
    const QString activity = QStringLiteral("Вид\nдеятельности");
    // The widths add up to 277 mm, the same as in the table of lines, so both tables end at the
    // same right edge. Sender and recipient each head a unit and an activity column; these must
    // stay next to each other, as only consecutive columns share a heading cell.
    const TableCaptions captions(
        {{QStringLiteral("Дата \nсоставления"), 22},
         {QStringLiteral("Код\nВида\nоперации"), 16},
         {unit, 65, sender},
         {activity, 18, sender},
         {unit, 65, recipient},
         {activity, 18, recipient},
         {QStringLiteral("Счет,\nсубсчет"), 18, account},
         {QStringLiteral("Код аналити-\nческого учета"), 22, account},
         {QStringLiteral("Учетная единица\nвыпуска продукции\n(работ, услуг)"), 33}});
    const qreal bottom = captions.addTo(title, top, PrintStyle::smallSize);
    // Nine values for nine columns: six read from the row, then an empty account, the analytical
    // code cut from the material code, and an empty unit of output.
    const QStringList values =
        RowText::of(first, {QStringLiteral("P_DATE_DOK"), QStringLiteral("P_OPER"),
                            QStringLiteral("P_DESCRIPTION_OTPR"), QStringLiteral("P_VID_D_OTPR"),
                            QStringLiteral("P_NAIM_POLUCH"), QStringLiteral("P_VID_D_POLUCH")}) +
        QStringList{QString(), analyticalCode(first.value(QStringLiteral("P_KOD_MAT"))), QString()};
    TableLine(title, captions.grid(), bottom, valueSize).addTexts(values);
}

// Each part in a band of its own: the header row's cells reach down to
// their band's bottom.
void addTitle(Report& report, const Row& first, const DocumentInputs& inputs,
              const OrganisationDetails& organisation) {
    const qreal width = report.contentWidth();
    // The band's height is known only once the heading has been drawn, so it is set from the
    // returned bottom plus 2 mm of space before the header table.
    Band& heading = report.addTitle();
    heading.setHeight(
        FormHeading{QStringLiteral("Требование-накладная № ") + inputs.documentNumber.trimmed(),
                    QString(), QStringLiteral("М-11"), QStringLiteral("0315006"),
                    organisation.unitName}
            .addTo(heading, width) +
        2);
    addHeaderTable(report.addTitle(), 0, first);

    Band& lines = report.addTitle();
    // Each label is printed whether or not its value is empty. The supplementary information
    // follows the recipient's name on the same line, after a space.
    const QStringList texts{
        QStringLiteral("Через кого: ") + RowText::of(first, QStringLiteral("P_NAIM_OTPR")),
        QStringLiteral("Затребовал: ") + RowText::of(first, QStringLiteral("P_NAIM_POLUCH")) +
            QLatin1Char(' ') + inputs.supplementaryInfo,
        QStringLiteral("Разрешил: ") + organisation.boss.trimmed()};
    // The texts start 2 mm below the band's top, and 3 mm are left under them before the table.
    lines.setHeight(TitleLines::addTo(lines, 2, width, texts, lineTextSize) + 3);
}

// The order here fixes the column numbers 0 to 10 that the detail line and the total use. Columns
// 0 to 7 form four pairs under shared headings; columns 8 to 10 have none, so their captions take
// the full height.
TableCaptions tableCaptions() {
    const QString account = QStringLiteral("Корреспондирующий счет");
    const QString values = QStringLiteral("Материальные ценности");
    const QString unit = QStringLiteral("Единица измерения");
    const QString quantity = QStringLiteral("Кол-во");
    return TableCaptions(
        {{QStringLiteral("Счет\nсубсчет"), 18, account},
         {QStringLiteral("Код аналити-\nческого учета"), 20, account},
         {QStringLiteral("наименование"), 80, values},
         {QStringLiteral("номенклату-\nрный номер"), 22, values},
         {QStringLiteral("Код"), 12, unit},
         {QStringLiteral("наимено-\nвание"), 16, unit},
         {QStringLiteral("затребо-\nвано"), 20, quantity},
         {QStringLiteral("отпу-\nщено"), 20, quantity},
         {QStringLiteral("Цена\nруб. коп."), 20},
         {QStringLiteral("Сумма\nбез учета\nНДС,\nруб. коп."), 24},
         {QStringLiteral("Порядковый\nномер записи\nпо складской\nкартотеке"), 25}});
}

// The number is not a column of the row: it is the running count taken when the cell is rendered.
// At a count of 3 the blank form shows "3", while the printed one formats it with two decimals.
CellText lineNumber(Figures figures) {
    return [figures](const RenderContext& context) {
        const int number = context.runningTotals().count();
        return figures == Figures::Printed ? NumberFormat::format(number, QStringLiteral("0.00"))
                                           : QString::number(number);
    };
}

// Adds a cell for every column in both variants, so the blank form keeps the same grid and differs
// only in the texts.
void addDetail(ReportSection& section, const ColumnGrid& grid, Figures figures) {
    TableLine line(section.addDetail(), grid, 0, valueSize);
    const auto centre = Qt::AlignHCenter;
    const auto right = Qt::AlignRight;
    const bool printed = figures == Figures::Printed;
    // For the blank form this yields an empty text instead of the column's value, which leaves the
    // issued quantity, the price and the amount open.
    auto figure = [printed](const QString& column, const QString& mask) {
        return printed ? text::number(column, mask) : text::fixed(QString());
    };
    line.add(0, text::fixed(QString()), centre);
    line.add(
        1,
        [](const RenderContext& context) {
            return analyticalCode(context.value(QStringLiteral("P_KOD_MAT")));
        },
        centre);
    // The material name is the one cell allowed to wrap, as it can be longer than its 80 mm
    // column.
    line.add(2, text::field(QStringLiteral("P_NAIM_MAT")), Qt::AlignLeft).wrap();
    line.add(3, lineNumber(figures), centre);
    line.add(4, text::field(QStringLiteral("P_KOD_EDM")), centre);
    line.add(5, text::trimmed(QStringLiteral("P_NAIM_EDM")), centre);
    // The requested quantity appears in both variants: with three decimals when figures are
    // printed, otherwise as the row holds it.
    line.add(6,
             printed ? text::number(QStringLiteral("P_KOL_VO_FIKTIV"), QStringLiteral("0.000"))
                     : text::field(QStringLiteral("P_KOL_VO_FIKTIV")),
             right);
    line.add(7, figure(QStringLiteral("P_KOL_VO"), QStringLiteral("0.000")), right);
    line.add(8, figure(QStringLiteral("P_CENA"), QStringLiteral("0.00")), right);
    line.add(9, figure(QStringLiteral("P_SUMMA"), QStringLiteral("0.00")), right);
    line.add(10, text::field(QStringLiteral("P_KOD_MAT")), centre);
}

// The label spans columns 0 to 8 and is aligned right, so it ends beside the sum in column 9.
// These numbers depend on the amount staying the tenth column of the captions.
void addTotal(ReportSection& section, const ColumnGrid& grid) {
    Band& total = section.addSummary();
    const qreal height = TextMetrics::cellHeight(1, PrintStyle::family(), valueSize);
    total.add(grid.span(0, 8, 0, height), QStringLiteral("Итого"))
        .font(PrintStyle::family(), valueSize)
        .bold()
        .align(Qt::AlignRight | Qt::AlignVCenter);
    // The sum is asked for when the cell is rendered, not while the layout is built, because the
    // running totals exist only in the render context.
    total
        .add(grid.cell(9, 0, height),
             [](const RenderContext& context) {
                 return NumberFormat::format(context.runningTotals().sum(QStringLiteral("P_SUMMA")),
                                             QStringLiteral("0.00"));
             })
        .font(PrintStyle::family(), valueSize)
        .bold()
        .align(Qt::AlignRight | Qt::AlignVCenter)
        .frame();
}

// The issuer's line carries the user's position and name; the recipient's has both empty. It must
// be called after the total is added, so that the signatures come below it.
void addSignatures(ReportSection& section, const DocumentInputs& inputs) {
    Band& signatures = section.addSummary();
    const qreal bottom =
        SignatureBlock::addTo(signatures, 4,
                              {{QStringLiteral("Отпустил"), inputs.userPosition, inputs.userName},
                               {QStringLiteral("Получил"), QString(), QString()}});
    signatures.setHeight(bottom + 1);
}

} // namespace

QList<DocumentOption> RequisitionWaybill::options() {
    return {DocumentOption::warehouse(QStringLiteral("код склада-отправителя")),
            DocumentOption::documentNumber(), DocumentOption::documentDate(),
            DocumentOption::supplementaryInfo()};
}

// The inputs are bound by position, so their order must stay that of the procedure's parameters.
RowList RequisitionWaybill::rows(fb::Transaction& transaction, const DocumentInputs& inputs) {
    return ProcedureRows::read(transaction, QStringLiteral("GET_TREB_NAKLADN"),
                               {inputs.periodStart, inputs.periodEnd(), inputs.documentNumber,
                                inputs.documentDate, inputs.partCode, inputs.warehouse});
}

BuiltDocument RequisitionWaybill::build(fb::Transaction& transaction, const DocumentInputs& inputs,
                                        Figures figures) {
    const RowList lines = rows(transaction, inputs);
    // The organisation record is read inside the callback, so that query runs only if the layout
    // is called for. The callback captures by reference and is therefore valid only during this
    // call.
    return BuiltDocument::ofLines(lines, refusal(), [&] {
        return layout(lines, inputs, OrganisationDetails::read(transaction), figures);
    });
}

std::unique_ptr<Report> RequisitionWaybill::layout(const RowList& rows,
                                                   const DocumentInputs& inputs,
                                                   const OrganisationDetails& organisation,
                                                   Figures figures) {
    auto report = LandscapeForm::create(QStringLiteral("Требование-накладная № ") +
                                        inputs.documentNumber.trimmed());
    // The header values come from this row alone; those columns in later rows are not looked at.
    // On an empty list there is no first row to take.
    addTitle(*report, rows.first(), inputs, organisation);
    LandscapeForm::numberPages(*report);

    // Kept in a local because grid() returns a reference into it, which the calls below use.
    const TableCaptions captions = tableCaptions();
    ReportSection& table = report->addSection(rows);
    captions.addTableHead(table, 0);
    addDetail(table, captions.grid(), figures);
    // The blank form gets no total band, as its amounts are left empty.
    if (figures == Figures::Printed)
        addTotal(table, captions.grid());
    addSignatures(table, inputs);
    return report;
}

} // namespace torvek::reports
