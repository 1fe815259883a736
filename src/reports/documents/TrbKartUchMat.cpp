/*
 * Builds the material card from one descriptive row and a list of movements. build() refuses an
 * empty material code, settles the range of days, runs both procedures with it and passes the
 * results to layout(). There the title is made of several bands, followed by the page footer and a
 * movement table with a closing date and signature. The helpers place cells from a given top and
 * mostly return the bottom they reached, from which the caller sets a band's height or the next
 * top. The print time is taken once, in PrintStamp::now(), and used in both the closing date and
 * the footer.
 */
#include "reports/documents/TrbKartUchMat.h"

#include "platform/os/ProgramTitle.h"
#include "reports/documents/CardMaterialChoice.h"
#include "reports/documents/FormHeading.h"
#include "reports/documents/LandscapeForm.h"
#include "reports/documents/ProcedureRows.h"
#include "reports/documents/RowText.h"
#include "reports/documents/TableCaptions.h"
#include "reports/documents/TableLine.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/conventions/MonthNames.h"
#include "reports/engine/conventions/NumberFormat.h"
#include "reports/engine/conventions/PageNumber.h"
#include "reports/engine/conventions/PrintStyle.h"
#include "reports/engine/conventions/SignatureLine.h"

#include <QGuiApplication>

namespace torvek::reports {

namespace {

constexpr qreal valueSize = 7;
constexpr qreal labelSize = 9;
constexpr qreal footerSize = 7;

QString numberText(const Row& row, const QString& column, const QString& mask) {
    const QVariant value = row.value(column);
    return value.isNull() ? QString() : NumberFormat::format(value.toDouble(), mask);
}

void addHeaderTable(Band& title, qreal top, const Row& material,
                    const OrganisationDetails& organisation) {
    const QString place = QStringLiteral("Место хранения");
    const QString unit = QStringLiteral("Единца\nизмерения");
    // Sixteen columns whose widths add up to 277, the same total as the other two tables of the
    // card. The texts in values follow this order one for one, so a column added, removed or moved
    // here needs the same change there.
    const TableCaptions captions({{QStringLiteral("Структурное\nподразделение"), 36},
                                  {QStringLiteral("Вид\nдея-\nтель-\nности"), 12},
                                  {QStringLiteral("Склад"), 28},
                                  {QStringLiteral("стеллаж"), 16, place},
                                  {QStringLiteral("ячейка"), 16, place},
                                  {QStringLiteral("Марка"), 18},
                                  {QStringLiteral("Сорт"), 16},
                                  {QStringLiteral("Профиль"), 16},
                                  {QStringLiteral("Размер"), 16},
                                  {QStringLiteral("Номенкла-\nтурный\nномер"), 16},
                                  {QStringLiteral("код"), 10, unit},
                                  {QStringLiteral("наиме-\nнование"), 14, unit},
                                  {QStringLiteral("Цена, \nруб. коп."), 16},
                                  {QStringLiteral("Норма\nзапаса"), 14},
                                  {QStringLiteral("Срок год-\nности"), 14},
                                  {QStringLiteral("Поставщик"), 19}});
    const qreal bottom = captions.addTo(title, top, PrintStyle::smallSize);
    // Two texts from the organisation, ten from the material row and four at the end make sixteen.
    // The last is an empty string that keeps the supplier column framed but blank.
    const QStringList values =
        QStringList{organisation.unitName.trimmed(), organisation.unitActivity.trimmed()} +
        RowText::of(material, {QStringLiteral("P_NAIM_SKLAD"), QStringLiteral("P_PLACE_STELL"),
                               QStringLiteral("P_PLACE_CELL"), QStringLiteral("P_MARKA"),
                               QStringLiteral("P_TSORT"), QStringLiteral("P_PROFIL"),
                               QStringLiteral("P_TSIZE"), QStringLiteral("P_NIMENKL_NUM"),
                               QStringLiteral("P_KOD_EDM"), QStringLiteral("P_NAIM_EDM")}) +
        QStringList{numberText(material, QStringLiteral("P_CENA"), QStringLiteral("0.00")),
                    RowText::of(material, QStringLiteral("P_NORMA_Z")),
                    RowText::of(material, QStringLiteral("P_SROK_GODN")), QString()};
    // The line starts at the bottom of the captions and uses their grid, so the values stand
    // exactly under their headings. The temporary is enough, as the cells belong to the band.
    TableLine(title, captions.grid(), bottom, valueSize).addTexts(values);
}

qreal addMaterialName(Band& title, qreal top, qreal width, const Row& material) {
    const qreal labelWidth = 42;
    const qreal lineHeight = TextMetrics::cellHeight(1, PrintStyle::family(), labelSize);
    title.add(QRectF(0, top, labelWidth, lineHeight), QStringLiteral("Наименование материала:"))
        .fontSize(labelSize)
        .align(Qt::AlignLeft | Qt::AlignTop);
    // The box is three lines high from the start, however short the name, while its label takes
    // only the first line.
    const qreal boxHeight = TextMetrics::cellHeight(3, PrintStyle::family(), labelSize);
    title
        .add(QRectF(labelWidth, top, width - labelWidth, boxHeight),
             RowText::of(material, QStringLiteral("P_NAIM_MAT")))
        .fontSize(labelSize)
        .padding(1)
        .frame()
        .wrap();
    // The box is taller than the label, so its bottom is the bottom of the whole block.
    return top + boxHeight;
}

// Left empty: the accountant writes precious contents in by hand.
qreal addPreciousMaterial(Band& title, qreal top) {
    const qreal captionWidth = 44;
    const QString unit = QStringLiteral("Единца\nизмерения");
    // The columns take 233, which with the caption's 44 at the left makes 277. A change to either
    // must keep that sum for the tables to stay equally wide.
    const TableCaptions captions({{QStringLiteral("Наименование"), 79},
                                  {QStringLiteral("Вид"), 30},
                                  {QStringLiteral("Номенклатурный\nномер"), 30},
                                  {QStringLiteral("код"), 14, unit},
                                  {QStringLiteral("наиме-\nнование"), 20, unit},
                                  {QStringLiteral("Количество,\nмасса"), 30},
                                  {QStringLiteral("Номер\nпаспорта"), 30}},
                                 captionWidth);
    const qreal bottom = captions.addTo(title, top, PrintStyle::smallSize);
    TableLine line(title, captions.grid(), bottom, valueSize);
    // Empty cells are added for the sake of their frames; without them the row for handwriting
    // would not be there.
    for (int column = 0; column < captions.grid().count(); ++column)
        line.add(column, text::fixed(QString()));
    const qreal end = bottom + line.height();
    // Added last because its height must cover both the headings and the empty row, and end is
    // known only now.
    title
        .add(QRectF(0, top, captionWidth, end - top),
             QStringLiteral("Драгоценный материал\n(металл, камень)"))
        .font(PrintStyle::family(), PrintStyle::smallSize)
        .align(Qt::AlignCenter)
        .frame();
    return end;
}

// Each table in a band of its own: the cells of a table line reach down to
// their band's bottom.
void addTitle(Report& report, const Row& material, const DocumentInputs& inputs,
              const OrganisationDetails& organisation) {
    const qreal width = report.contentWidth();
    Band& heading = report.addTitle();
    // addTo() gives the height the heading used; the extra 2 separates it from the table in the
    // next band.
    heading.setHeight(FormHeading{TrbKartUchMat::title(inputs.material),
                                  QStringLiteral("учета материалов"), QStringLiteral("М-17"),
                                  QStringLiteral("0315008"), organisation.unitName}
                          .addTo(heading, width) +
                      2);
    addHeaderTable(report.addTitle(), 0, material, organisation);
    Band& name = report.addTitle();
    // Starting at 3 leaves a gap under the table above, and the returned bottom already includes
    // it.
    name.setHeight(addMaterialName(name, 3, width, material));
    addPreciousMaterial(report.addTitle(), 3);
}

// Nine columns, together 277 wide. addMovement() addresses them by index 0 to 8, so their order
// here is binding.
TableCaptions movementCaptions() {
    return TableCaptions(
        {{QStringLiteral("Дата\nзаписи"), 22},
         {QStringLiteral("Номер\nдокумента"), 26},
         {QStringLiteral("по\nпорядку"), 16},
         {QStringLiteral("От кого получено или кому отпущено"), 70},
         {QStringLiteral("Учетная единица\nвыпуска продукции\n(работ, услуг)"), 35},
         {QStringLiteral("Приход"), 25},
         {QStringLiteral("Расход"), 25},
         {QStringLiteral("Остаток"), 25},
         {QStringLiteral("Подпись,\nдата"), 33}});
}

void addMovement(ReportSection& section, const ColumnGrid& grid) {
    // Describes one detail band that is printed for each movement; the field names are looked up
    // in the record at hand. The line itself is needed only while the cells are being added.
    TableLine line(section.addDetail(), grid, 0, valueSize);
    const auto centre = Qt::AlignHCenter;
    const auto right = Qt::AlignRight;
    line.add(0, text::field(QStringLiteral("P_DATE_DOK")), centre);
    line.add(1, text::field(QStringLiteral("P_NUM_DOK")), centre);
    // No field feeds the running number, nor the signature in column 8; their cells are there to
    // keep the grid closed.
    line.add(2, text::fixed(QString()), centre);
    // The only column that wraps. When a long name makes the row grow, the other cells stretch
    // with it.
    line.add(3, text::field(QStringLiteral("P_NAIM_POL_POST")), Qt::AlignLeft).wrap();
    line.add(4, text::trimmed(QStringLiteral("P_NAIM_EDM")), centre);
    line.add(5, text::number(QStringLiteral("P_KOL_VO_PRIH"), QStringLiteral("0.00")), right);
    line.add(6, text::number(QStringLiteral("P_KOL_VO_RASH"), QStringLiteral("0.00")), right);
    line.add(7, text::number(QStringLiteral("P_KOL_VO"), QStringLiteral("0.00")), right);
    line.add(8, text::fixed(QString()), centre);
}

void addSummary(ReportSection& section, const DocumentInputs& inputs,
                const TrbKartUchMat::PrintStamp& stamp) {
    Band& summary = section.addSummary();
    const qreal lineHeight = TextMetrics::cellHeight(1, PrintStyle::family(), labelSize);
    qreal y = 4;
    // The date of printing, not the end of the card's range.
    summary.add(QRectF(0, y, 120, lineHeight), TrbKartUchMat::dateInWords(stamp.printedAt.date()))
        .fontSize(labelSize);
    y += lineHeight + 3;
    SignatureLine filler{QStringLiteral("Карточку заполнил"), inputs.userPosition, inputs.userName};
    // The result is added to y, so it is the height of the signature line and not its bottom,
    // unlike what addMaterialName() returns.
    y += filler.addTo(summary, 0, y);
    summary.setHeight(y + 1);
}

void addPageFooter(Report& report, const TrbKartUchMat::PrintStamp& stamp) {
    Band& footer = report.pageFooter();
    const qreal height = TextMetrics::cellHeight(1, PrintStyle::family(), footerSize);
    // Without a version the name is dropped too, since a lone " V " would say nothing. The part
    // stays in the list as an empty text.
    const QString program = stamp.programVersion.isEmpty()
                                ? QString()
                                : stamp.programName + QStringLiteral(" V ") + stamp.programVersion;
    const QStringList parts{QStringLiteral("Пользователь: ") + stamp.databaseUser,
                            QStringLiteral("Компьютер: ") + stamp.osUserName,
                            QStringLiteral("Напечатано ") +
                                stamp.printedAt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                            program};
    const qreal partWidth = 55;
    // Four cells of 55 start at 0, 55, 110 and 165 and end at 220, so a fifth would end at 275.
    for (int part = 0; part < parts.size(); ++part) {
        footer.add(QRectF(part * partWidth, 1, partWidth, height), parts.at(part))
            .fontSize(footerSize)
            .align(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The page number is placed at the same top of 1 as the texts, and what its placing returns
    // becomes the height of the footer.
    footer.setHeight(PageNumber::addTo(footer, report.contentWidth(), 1));
}

} // namespace

// The only place that reads the clock and the application's data. layout() takes the stamp as an
// argument, so a fixed stamp gives a repeatable print.
TrbKartUchMat::PrintStamp TrbKartUchMat::PrintStamp::now(const DocumentInputs& inputs) {
    return {inputs.databaseUser, inputs.osUserName, QDateTime::currentDateTime(),
            os::ProgramTitle::text(), QGuiApplication::applicationVersion()};
}

// The user may leave the days open, as build() fills them in; a missing material is refused there.
DocumentForm TrbKartUchMat::form() {
    return {QStringLiteral("m17"),
            QStringLiteral("Карточка учета материалов"),
            {DocumentOption::material(), DocumentOption::warehouse(QStringLiteral("код склада")),
             DocumentOption::dateFrom(), DocumentOption::dateTo()},
            &TrbKartUchMat::build};
}

Row TrbKartUchMat::material(fb::Transaction& transaction, const DocumentInputs& inputs) {
    // The parameters go by position: from, to, material, warehouse. movements() passes the same
    // four, so both describe the same card.
    const RowList rows =
        ProcedureRows::read(transaction, QStringLiteral("GET_KARTUCHMAT_MAT"),
                            {inputs.dateFrom, inputs.dateTo, inputs.material, inputs.warehouse});
    // No row is not an error: the empty row leaves the material's cells blank and the card is
    // still laid out.
    return rows.isEmpty() ? Row() : rows.first();
}

RowList TrbKartUchMat::movements(fb::Transaction& transaction, const DocumentInputs& inputs) {
    return ProcedureRows::read(transaction, QStringLiteral("GET_KARTUCHMAT_DV"),
                               {inputs.dateFrom, inputs.dateTo, inputs.material, inputs.warehouse});
}

BuiltDocument TrbKartUchMat::build(fb::Transaction& transaction, const DocumentInputs& given) {
    // Checked before the database is asked anything. A code of spaces counts as empty, but an
    // accepted code is passed on untrimmed.
    if (given.material.trimmed().isEmpty())
        return BuiltDocument::refused(CardMaterialChoice::noMaterialRefusal());
    // From here on only the completed copy is used, so both procedures receive the same range.
    const DocumentInputs inputs = withRange(given);
    return {layout(material(transaction, inputs), movements(transaction, inputs), inputs,
                   OrganisationDetails::read(transaction), PrintStamp::now(inputs)),
            QString()};
}

// Each end is filled in separately. For a March period with only the end given as 10 March, the
// card runs from 1 to 10 March. The argument is a copy, so the caller's inputs stay as they were.
DocumentInputs TrbKartUchMat::withRange(DocumentInputs inputs) {
    if (!inputs.dateFrom.isValid())
        inputs.dateFrom = inputs.periodStart;
    if (!inputs.dateTo.isValid())
        inputs.dateTo = inputs.periodEnd();
    return inputs;
}

std::unique_ptr<Report> TrbKartUchMat::layout(const Row& material, const RowList& movements,
                                              const DocumentInputs& inputs,
                                              const OrganisationDetails& organisation,
                                              const PrintStamp& stamp) {
    // title() begins with a space that suits the printed heading but not the report's name, hence
    // the trimming.
    auto report = LandscapeForm::create(title(inputs.material).trimmed());
    addTitle(*report, material, inputs, organisation);
    addPageFooter(*report, stamp);

    // Kept in a variable because addMovement() works with a reference to its grid, and the head
    // and the rows must share the same columns.
    const TableCaptions captions = movementCaptions();
    ReportSection& table = report->addSection(movements);
    captions.addTableHead(table, 3);
    addMovement(table, captions.grid());
    addSummary(table, inputs, stamp);
    return report;
}

QString TrbKartUchMat::title(const QString& materialCode) {
    return QStringLiteral(" КАРТОЧКА № ") + materialCode;
}

// Expects a valid date: QDate gives 0 for the day and month of an invalid one.
QString TrbKartUchMat::dateInWords(const QDate& date) {
    return QLatin1Char('"') + QString::number(date.day()) + QStringLiteral("\" ") +
           MonthNames::genitive(date.month()) + QLatin1Char(' ') + QString::number(date.year()) +
           QStringLiteral(" года");
}

} // namespace torvek::reports
