/*
 * Fills the waybill from the rows of one procedure call, where the same rows serve two purposes.
 * The first row supplies the sender, recipient and operation data of the title, while the whole
 * list feeds the table and its totals. build reads the rows and passes layout on as a callable,
 * because layout needs at least one row. layout then adds the title bands, the page numbers and
 * the table section in turn. Title texts are taken from the row while the report is being built,
 * whereas table cells and totals get their values at rendering.
 */
#include "reports/documents/TrbNakladn.h"

#include "reports/documents/BlankLine.h"
#include "reports/documents/FormHeading.h"
#include "reports/documents/LandscapeForm.h"
#include "reports/documents/ProcedureRows.h"
#include "reports/documents/RowText.h"
#include "reports/documents/SignatureBlock.h"
#include "reports/documents/TableCaptions.h"
#include "reports/documents/TableLine.h"
#include "reports/documents/TitleLines.h"
#include "reports/engine/conventions/PrintStyle.h"
#include "reports/engine/conventions/RublesKopecks.h"

namespace torvek::reports {

namespace {

constexpr qreal valueSize = 7;

// Draws the captions from top downwards and puts a single line of values right below them. The
// title has no row of its own to bind to, so the values are passed as ready texts from the first
// row.
void addHeaderTable(Band& title, qreal top, const Row& first) {
    const QString sender = QStringLiteral("Отправитель");
    const QString recipient = QStringLiteral("Получатель");
    const QString responsible = QStringLiteral("Ответственный за поставку");
    const QString unit = QStringLiteral("Структурное \nподразделение");
    const QString activity = QStringLiteral("Вид\nдеятельности");
    // Neighbouring columns with the same third text belong under one caption, so sender, recipient
    // and responsible unit cover two columns apiece.
    const TableCaptions captions({{QStringLiteral("Дата \nсоставления"), 22},
                                  {QStringLiteral("Код\nВида\nоперации"), 16},
                                  {unit, 52, sender},
                                  {activity, 18, sender},
                                  {unit, 52, recipient},
                                  {activity, 18, recipient},
                                  {unit, 52, responsible},
                                  {activity, 18, responsible}});
    const qreal bottom = captions.addTo(title, top, PrintStyle::smallSize);
    // The fields are matched to the captions by position alone: eight names for eight columns, in
    // the same order. A column added or moved above needs the same change here.
    const QStringList columns{QStringLiteral("P_DATE_DOK"),    QStringLiteral("P_OPER"),
                              QStringLiteral("P_NAIM_OTPR"),   QStringLiteral("P_VID_D_OTPR"),
                              QStringLiteral("P_NAIM_POLUCH"), QStringLiteral("P_VID_D_POLUCH"),
                              QStringLiteral("P_NAIM_OTVET"),  QStringLiteral("P_VID_D_OTVET")};
    TableLine(title, captions.grid(), bottom, valueSize).addTexts(RowText::of(first, columns));
}

// The heading, the header table and the addressee lines, each a band of its
// own so that the header table's frames keep the height of its own line.
void addTitle(Report& report, const Row& first, const DocumentInputs& inputs,
              const OrganisationDetails& organisation) {
    const qreal width = report.contentWidth();
    Band& heading = report.addTitle();
    // addTo returns where the heading ends, which becomes the band's height with 2 added as
    // spacing before the header table.
    heading.setHeight(FormHeading{QStringLiteral("Накладная № ") + inputs.documentNumber.trimmed(),
                                  QStringLiteral("на отпуск материалов на сторону"),
                                  QStringLiteral("М-15"), QStringLiteral("0315007"),
                                  organisation.unitName}
                          .addTo(heading, width) +
                      2);
    addHeaderTable(report.addTitle(), 0, first);

    Band& addressee = report.addTitle();
    // The first line carries just its label. The recipient's name and the supplementary
    // information are joined with one space, which remains at the end when the information is
    // empty.
    const QStringList lines{
        QStringLiteral("Основание:"),
        QStringLiteral("Кому: ") + RowText::of(first, QStringLiteral("P_NAIM_POLUCH")) +
            QLatin1Char(' ') + inputs.supplementaryInfo,
        QStringLiteral("Через кого: ") + RowText::of(first, QStringLiteral("P_NAIM_OTPR"))};
    addressee.setHeight(TitleLines::addTo(addressee, 2, width, lines, 9) + 2);
}

// The widths of the fifteen columns add up to 277, which leaves 20 of the 297 mm of a landscape A4
// sheet. Widening one column therefore has to be paid for by another. The indexes in addDetail
// follow this order.
TableCaptions tableCaptions() {
    const QString account = QStringLiteral("Корреспондирующий счет");
    const QString values = QStringLiteral("Материальные ценности");
    const QString unit = QStringLiteral("Единица измерения");
    const QString quantity = QStringLiteral("Кол-во");
    const QString number = QStringLiteral("Номер");
    return TableCaptions({{QStringLiteral("Счет\nсубсчет"), 14, account},
                          {QStringLiteral("Код аналити-\nческого учета"), 16, account},
                          {QStringLiteral("наименование,\nсорт, размер,\nмарка"), 52, values},
                          {QStringLiteral("номенклату-\nрный номер"), 18, values},
                          {QStringLiteral("Код"), 10, unit},
                          {QStringLiteral("наимено-\nвание"), 14, unit},
                          {QStringLiteral("надлежит\nотпус-\nтить"), 16, quantity},
                          {QStringLiteral("отпу-\nщено"), 16, quantity},
                          {QStringLiteral("Цена\nруб. коп."), 18},
                          {QStringLiteral("Сумма\nбез учета\nНДС,\nруб. коп."), 20},
                          {QStringLiteral("Сумма\nНДС,\nруб. коп."), 16},
                          {QStringLiteral("Всего\nс учетом\nНДС,\nруб. коп."), 20},
                          {QStringLiteral("Инвентарный"), 18, number},
                          {QStringLiteral("Паспорта"), 16, number},
                          {QStringLiteral("Пор.\n№ записи\nпо склад.\nкартотеке"), 13}});
}

void addDetail(ReportSection& section, const ColumnGrid& grid) {
    TableLine line(section.addDetail(), grid, 0, valueSize);
    const auto centre = Qt::AlignHCenter;
    const auto right = Qt::AlignRight;
    line.add(0, text::field(QStringLiteral("P_COR_CH")), centre);
    line.add(1, text::field(QStringLiteral("P_KOD_A_UCHET")), centre);
    // Name, sort, size and mark share one cell as separate lines. The smaller font and the
    // wrapping help to fit them into a column 52 wide.
    line.add(2,
             text::lines({QStringLiteral("P_NAIM_MAT"), QStringLiteral("P_TSORT"),
                          QStringLiteral("P_TSIZE"), QStringLiteral("P_MARKA")}),
             Qt::AlignLeft)
        .fontSize(PrintStyle::smallSize)
        .wrap();
    line.add(3, text::field(QStringLiteral("P_NIMENKL_NUM")), centre);
    line.add(4, text::field(QStringLiteral("P_KOD_EDM")), centre);
    line.add(5, text::trimmed(QStringLiteral("P_NAIM_EDM")), centre);
    // Columns 6 and 7 stand under one quantity caption but read different fields: the quantity due
    // for issue first, then the quantity issued. Both print three decimals, money columns two.
    line.add(6, text::number(QStringLiteral("P_KOL_VO_FIKTIV"), QStringLiteral("0.000")), right);
    line.add(7, text::number(QStringLiteral("P_KOL_VO"), QStringLiteral("0.000")), right);
    line.add(8, text::number(QStringLiteral("P_CENA"), QStringLiteral("0.00")), right);
    line.add(9, text::number(QStringLiteral("P_SUMMA"), QStringLiteral("0.00")), right);
    line.add(10, text::fixed(QString()), right);
    line.add(11, text::number(QStringLiteral("P_SUMMA"), QStringLiteral("0.00")), right);
    line.add(12, text::field(QStringLiteral("P_KOD_MAT")), centre);
    line.add(13, text::field(QStringLiteral("P_NUM_PASSPORT")), centre);
    line.add(14, text::fixed(QString()), centre);
}

void addSummary(ReportSection& section, const OrganisationDetails& organisation) {
    Band& totals = section.addSummary();
    const qreal size = 9;
    // The sum is known only at rendering, so this is a function of the context and not a value.
    // The cells below capture it by copy, because they run after addSummary has returned and its
    // locals are gone.
    auto amount = [](const RenderContext& context) {
        return RublesKopecks::split(context.runningTotals().sum(QStringLiteral("P_SUMMA")));
    };
    // y moves down the band: a line starts at y, and its bottom plus a gap becomes the start of
    // the next one. A line inserted here must pass y on in the same way.
    qreal y = 3;
    y = BlankLine(totals, 0, y, size)
            .words(QStringLiteral("Всего отпущено"))
            .blank(90,
                   [](const RenderContext& context) {
                       // This counts table rows, so a material that occurs on two lines of the
                       // document counts twice.
                       return QString::number(context.runningTotals().count());
                   })
            .words(QStringLiteral("наименований"))
            .bottom() +
        1;
    // The running sum of P_SUMMA is split over two blanks: a sum of 1234.50 puts 1234 before
    // "руб." and 50 before "коп.".
    y = BlankLine(totals, 0, y, size)
            .words(QStringLiteral("на сумму"))
            .blank(60, [amount](const RenderContext& context) { return amount(context).rubles; })
            .words(QStringLiteral("руб."))
            .blank(30, [amount](const RenderContext& context) { return amount(context).kopecks; })
            .words(QStringLiteral("коп."))
            .bottom() +
        1;
    // These blanks get no value function and stay empty on paper, to be filled in by hand.
    y = BlankLine(totals, 0, y, size)
            .words(QStringLiteral("в том числе сумма НДС"))
            .blank(40)
            .words(QStringLiteral("руб."))
            .blank(30)
            .words(QStringLiteral("коп."))
            .bottom() +
        4;
    // The chief accountant's line is made apart from the list below because positionBlank has to
    // be switched off on it after it is initialised.
    SignatureLine chief{QStringLiteral("Главный бухгалтер"), QString(),
                        organisation.chiefAccountant};
    chief.positionBlank = false;
    y = SignatureBlock::addTo(totals, y,
                              {{QStringLiteral("Отпуск разрешил"),
                                QStringLiteral("начальник управления"), organisation.boss},
                               chief});
    // The height is set last, once the signatures have returned the final y.
    totals.setHeight(y + 1);
}

} // namespace

DocumentForm TrbNakladn::form() {
    return {QStringLiteral("m15"),
            QStringLiteral("Накладная на отпуск материалов на сторону"),
            {DocumentOption::warehouse(QStringLiteral("код склада-отправителя")),
             DocumentOption::documentNumber(), DocumentOption::documentDate(),
             DocumentOption::supplementaryInfo()},
            &TrbNakladn::build};
}

// The values are matched to the procedure's parameters by position, so their order matters. The
// period end is computed by the inputs, not stored beside the start.
RowList TrbNakladn::rows(fb::Transaction& transaction, const DocumentInputs& inputs) {
    return ProcedureRows::read(transaction, QStringLiteral("GET_RASH_NAKLADN"),
                               {inputs.periodStart, inputs.periodEnd(), inputs.documentNumber,
                                inputs.documentDate, inputs.partCode, inputs.warehouse});
}

BuiltDocument TrbNakladn::build(fb::Transaction& transaction, const DocumentInputs& inputs) {
    const RowList lines = rows(transaction, inputs);
    // The lambda delays the layout and the reading of the organisation details until ofLines calls
    // it. Its reference captures hold because lines, inputs and transaction outlive this call.
    return BuiltDocument::ofLines(lines, refusal(), [&] {
        return layout(lines, inputs, OrganisationDetails::read(transaction));
    });
}

std::unique_ptr<Report> TrbNakladn::layout(const RowList& rows, const DocumentInputs& inputs,
                                           const OrganisationDetails& organisation) {
    auto report =
        LandscapeForm::create(QStringLiteral("Накладная № ") + inputs.documentNumber.trimmed());
    // first() requires a non-empty list. The title takes its data from this row alone, which
    // relies on the lines all belonging to one document.
    addTitle(*report, rows.first(), inputs, organisation);
    LandscapeForm::numberPages(*report);

    const TableCaptions captions = tableCaptions();
    ReportSection& table = report->addSection(rows);
    captions.addTableHead(table, 0);
    addDetail(table, captions.grid());
    addSummary(table, organisation);
    return report;
}

} // namespace torvek::reports
