/*
 * Builds a sample waybill for the report engine: made-up rows and the full layout that prints
 * them. Each row value is computed from the zero-based line number, so the data is the same on
 * each run and a test can work out what to expect. build() adds title, page bands, captions,
 * supplier group, detail and summaries to the report, then hands over the rows. The layout reads
 * row values by field name, so a name changed in rows() must change in the bands too. Most totals
 * are callbacks that take their figures from the RenderContext when the text is needed.
 */
#include "SampleWaybill.h"

#include "reports/engine/conventions/CodesBox.h"
#include "reports/engine/conventions/ColumnGrid.h"
#include "reports/engine/conventions/FormStamp.h"
#include "reports/engine/conventions/MonthNames.h"
#include "reports/engine/conventions/NumberFormat.h"
#include "reports/engine/conventions/OrganisationLine.h"
#include "reports/engine/conventions/PageNumber.h"
#include "reports/engine/conventions/RublesKopecks.h"
#include "reports/engine/conventions/SignatureLine.h"
#include "reports/words/dcWords.h"

using namespace torvek::reports;

namespace sample {

bool hasLongName(int line) {
    return line % 6 == 1;
}

QString longName(int line) {
    return QStringLiteral("Кабель силовой медный бронированный с изоляцией из сшитого "
                          "полиэтилена для прокладки в земле, в воде и на открытом воздухе, "
                          "не распространяющий горение, партия %1")
        .arg(line + 1, 2, 10, QLatin1Char('0'));
}

QString materialCode(int line) {
    return QStringLiteral("1001%1").arg(line + 1, 4, 10, QLatin1Char('0'));
}

QString supplierName(int group) {
    static const QStringList names{QStringLiteral("ООО «Уралметснаб»"),
                                   QStringLiteral("АО «Северная сталь»"),
                                   QStringLiteral("ИП Кузнецов П. С.")};
    // The group must be 0, 1 or 2, which is what supplierOf() yields for a valid line.
    return names.at(group);
}

int supplierOf(int line) {
    // Integer division cuts the lines into three consecutive blocks; with 9 lines, 0 to 2 give 0,
    // 3 to 5 give 1 and 6 to 8 give 2. Rows of one supplier are therefore neighbours, as grouping
    // on P_POST needs without a sort.
    return line * 3 / lineCount;
}

qint64 amountKopecks(int line) {
    if (line < lineCount - 1)
        return 1000 + 37 * line;
    // The last line takes whatever is left, so that the amounts add up to totalKopecks exactly.
    // The recursion goes one level deep, because the loop stops short of the last line.
    qint64 rest = totalKopecks;
    for (int other = 0; other < lineCount - 1; ++other)
        rest -= amountKopecks(other);
    return rest;
}

double quantity(int line) {
    // Runs from 0.5 to 3.5 and starts again every seven lines. It must not become zero, since
    // rows() divides by it to get the price.
    return (line % 7 + 1) * 0.5;
}

RowList rows() {
    RowList rows;
    for (int line = 0; line < lineCount; ++line) {
        const bool longOne = hasLongName(line);
        rows << Row{{QStringLiteral("P_POST"), QStringLiteral("00010%1").arg(supplierOf(line))},
                    {QStringLiteral("P_NAIM_POST"), supplierName(supplierOf(line))},
                    {QStringLiteral("P_KOD_MAT"), materialCode(line)},
                    {QStringLiteral("P_NAIM_MAT"),
                     longOne ? longName(line) : QStringLiteral("Болт М12х40 оцинкованный  ")},
                    {QStringLiteral("P_TSORT"), longOne ? QString() : QStringLiteral("сорт 1")},
                    {QStringLiteral("P_TSIZE"), longOne ? QString() : QStringLiteral("12х40")},
                    {QStringLiteral("P_MARKA"), longOne ? QString() : QStringLiteral("Ст3")},
                    {QStringLiteral("P_NAIM_EDM"), QStringLiteral("шт")},
                    {QStringLiteral("P_KOL_VO"), quantity(line)},
                    {QStringLiteral("P_CENA"), double(amountKopecks(line)) / 100 / quantity(line)},
                    {QStringLiteral("P_SUMMA"), double(amountKopecks(line)) / 100}};
    }
    return rows;
}

namespace {

const QString family = QStringLiteral("Liberation Sans");

// Narrowed to fit a portrait page.
ColumnGrid tableColumns(qreal contentWidth) {
    QList<qreal> widths{10, 22, 70, 16, 24, 26, 28, 40};
    // The widths add up to 236. The total is taken before the loop changes them, so one factor
    // applies to all columns: a content width of 177 gives 0.75, and the column of 70 becomes
    // 52.5. A wider page leaves them as they are.
    const qreal total = ColumnGrid(widths).totalWidth();
    if (total > contentWidth) {
        for (qreal& width : widths)
            width *= contentWidth / total;
    }
    return ColumnGrid(widths);
}

void addTitle(Report& report) {
    Band& title = report.addTitle();
    // Both heading lines keep 60 free on the left and on the right, which centres them on the
    // content width.
    const qreal width = report.contentWidth();
    title.add(QRectF(60, 0, width - 120, 6), QStringLiteral("Накладная № 12"))
        .bold()
        .fontSize(12)
        .align(Qt::AlignCenter);
    title.add(QRectF(60, 6, width - 120, 5), QStringLiteral("на отпуск материалов на сторону"))
        .bold()
        .fontSize(10)
        .align(Qt::AlignCenter);
    // The stamp's bottom edge decides where the codes box starts, 1 below it, so the two must be
    // added in this order.
    const qreal stampBottom = FormStamp::interBranch(QStringLiteral("М-15")).addTo(title, width, 0);
    const qreal codesBottom =
        CodesBox{QStringLiteral("0315007")}.addTo(title, width, stampBottom + 1);
    title
        .add(QRectF(0, 13, 180, 5),
             OrganisationLine::text(QStringLiteral("  ООО «Северный склад» ")))
        .fontSize(9);
    title.add(QRectF(0, 18, 180, 5),
              QStringLiteral("за %1 2024 г.; остатки на 1 %2 2024 г.")
                  .arg(MonthNames::nominativeLowerCase(1), MonthNames::genitive(1)));
    // Known only when the last line has been laid out.
    title.add(QRectF(0, 23, 180, 5), [](const RenderContext& context) {
        const Totals& all = context.finalTotals(0);
        return QStringLiteral("Всего наименований: %1 на сумму %2")
            .arg(all.count())
            .arg(NumberFormat::format(all.sum(QStringLiteral("P_SUMMA")), QStringLiteral("0.00")));
    });
    // The last text line ends at 23 + 5 = 28. The band takes the lower of that and the codes box,
    // plus 2 of space, so it is at least 30 high.
    title.setHeight(std::max<qreal>(codesBottom, 28) + 2);
}

void addPageBands(Report& report) {
    report.pageHeader()
        .add(QRectF(0, 0, 200, 5),
             QStringLiteral("Склад: Центральный склад (000003); часть: основная"))
        .fontSize(7);
    Band& footer = report.pageFooter();
    footer.setHeight(7);
    // Uses the page's own totals, so the figures differ from page to page, unlike the final totals
    // in the title.
    footer.add(QRectF(0, 1, 150, 5), [](const RenderContext& context) {
        const Totals& page = context.pageTotals(0);
        return QStringLiteral("Строк на странице: %1, на сумму %2")
            .arg(page.count())
            .arg(NumberFormat::fixed(page.sum(QStringLiteral("P_SUMMA")), 2));
    });
    PageNumber::addTo(footer, report.contentWidth(), 1);
}

void addCaptions(ReportSection& section, const ColumnGrid& grid) {
    const QStringList captions{
        QStringLiteral("№\nп/п"),
        QStringLiteral("Код\nматериала"),
        QStringLiteral("Материальные ценности:\nнаименование, сорт,\nразмер, марка"),
        QStringLiteral("Единица\nизме-\nрения"),
        QStringLiteral("Коли-\nчество"),
        QStringLiteral("Цена,\nруб. коп."),
        QStringLiteral("Сумма,\nруб. коп."),
        QStringLiteral("Приме-\nчание")};
    Band& header = section.addHeader();
    // There must be a caption for each grid column, in the order of the widths in tableColumns();
    // at() doesn't allow an index past the list.
    for (int column = 0; column < grid.count(); ++column) {
        header.add(grid.cell(column, 0, 10), captions.at(column))
            .fontSize(7)
            .padding(0.3)
            .align(Qt::AlignCenter)
            .frame()
            .stretch();
    }
}

void addDetail(ReportSection& section, const ColumnGrid& grid) {
    Band& line = section.addDetail();
    // Gives the cells of a line their common height, top alignment and frame. It returns the cell
    // so that a caller can add to it, as the material column does with wrap().
    auto cell = [&](int column, CellText text, Qt::Alignment alignment = Qt::AlignLeft) -> Cell& {
        return line.add(grid.cell(column, 0, 5), std::move(text))
            .align(alignment | Qt::AlignTop)
            .frame()
            .stretch();
    };
    // The line number is taken from the running count, as the rows carry no number of their own.
    cell(
        0,
        [](const RenderContext& context) {
            return QString::number(context.runningTotals().count());
        },
        Qt::AlignRight);
    cell(1, text::field(QStringLiteral("P_KOD_MAT")), Qt::AlignHCenter);
    // Four fields share this cell. It is the one that must wrap, because longName() is far wider
    // than the column.
    cell(2, text::lines({QStringLiteral("P_NAIM_MAT"), QStringLiteral("P_TSORT"),
                         QStringLiteral("P_TSIZE"), QStringLiteral("P_MARKA")}))
        .wrap();
    cell(3, text::trimmed(QStringLiteral("P_NAIM_EDM")), Qt::AlignHCenter);
    cell(4, text::number(QStringLiteral("P_KOL_VO"), QStringLiteral("0.000")), Qt::AlignRight);
    cell(5, text::number(QStringLiteral("P_CENA"), QStringLiteral("0.00")), Qt::AlignRight);
    cell(6, text::number(QStringLiteral("P_SUMMA"), QStringLiteral("0.00")), Qt::AlignRight);
    // No row field feeds the last column; the cell is there to carry the frame.
    cell(7, text::fixed(QString()));
}

void addSupplierGroup(ReportSection& section, const ColumnGrid& grid) {
    Group& supplier = section.addGroup(QStringLiteral("P_POST"));
    // The header spans the whole table, from column 0 to the last one.
    supplier.header()
        .add(grid.span(0, grid.count() - 1, 0, 6),
             [](const RenderContext& context) {
                 return QStringLiteral("Поставщик: ") +
                        context.value(QStringLiteral("P_NAIM_POST")).toString();
             })
        .bold()
        .align(Qt::AlignLeft | Qt::AlignVCenter);
    Band& footer = supplier.footer();
    // The label covers columns 0 to 3, leaving 4 and 6 for the sums of quantity and amount. Column
    // 5 holds prices, which have no meaningful sum, so it gets no cell.
    footer
        .add(grid.span(0, 3, 0, 5),
             [](const RenderContext& context) {
                 return QStringLiteral("Итого по поставщику: %1 (строк: %2)")
                     .arg(context.value(QStringLiteral("P_NAIM_POST")).toString())
                     .arg(context.groupTotals().count());
             })
        .bold()
        .align(Qt::AlignRight | Qt::AlignVCenter);
    footer
        .add(grid.cell(4, 0, 5),
             [](const RenderContext& context) {
                 return NumberFormat::format(context.groupTotals().sum(QStringLiteral("P_KOL_VO")),
                                             QStringLiteral("0.000"));
             })
        .bold()
        .align(Qt::AlignRight | Qt::AlignVCenter)
        .frame();
    footer
        .add(grid.cell(6, 0, 5),
             [](const RenderContext& context) {
                 return NumberFormat::format(context.groupTotals().sum(QStringLiteral("P_SUMMA")),
                                             QStringLiteral("0.00"));
             })
        .bold()
        .align(Qt::AlignRight | Qt::AlignVCenter)
        .frame();
}

// A caption, then a blank carrying a value over its line.
qreal addBlank(Band& band, qreal x, qreal top, qreal width, CellText value) {
    band.add(QRectF(x, top, width, 5), std::move(value))
        .align(Qt::AlignHCenter | Qt::AlignBottom)
        .frame(Frame::Bottom);
    // The right edge is returned so that the next piece on the line can start there.
    return x + width;
}

qreal addWords(Band& band, qreal x, qreal top, const QString& words) {
    // The width is estimated from the number of characters, not measured: "на сумму" has 8, so 8 *
    // 1.7 + 2 = 15.6. A larger font would need a larger factor.
    const qreal width = words.size() * 1.7 + 2;
    band.add(QRectF(x, top, width, 5), words).align(Qt::AlignLeft | Qt::AlignBottom);
    return x + width;
}

void addSummary(ReportSection& section, const QString& userPosition, const QString& userName) {
    Band& totals = section.addSummary();
    // x travels along the line: the caption ends at 25.8, the blank at 105.8, and the closing word
    // starts 1 further on.
    qreal x = addWords(totals, 0, 2, QStringLiteral("Всего отпущено"));
    x = addBlank(totals, x, 2, 80, [](const RenderContext& context) {
        return QString::number(context.runningTotals().count());
    });
    addWords(totals, x + 1, 2, QStringLiteral("наименований"));

    // Rubles and kopecks are split from the same sum, so the two blanks agree. The cells capture
    // this lambda by copy and don't depend on the local variable.
    auto total = [](const RenderContext& context) {
        return RublesKopecks::split(context.runningTotals().sum(QStringLiteral("P_SUMMA")));
    };
    x = addWords(totals, 0, 8, QStringLiteral("на сумму"));
    x = addBlank(totals, x, 8, 60,
                 [total](const RenderContext& context) { return total(context).rubles; });
    x = addWords(totals, x + 1, 8, QStringLiteral("руб."));
    x = addBlank(totals, x, 8, 30,
                 [total](const RenderContext& context) { return total(context).kopecks; });
    addWords(totals, x + 1, 8, QStringLiteral("коп."));
    totals.add(QRectF(0, 14, 250, 5), [](const RenderContext& context) {
        torvek::reports::words::TRurWord amount;
        // Takes the same sum as the blanks above, so words and figures describe one amount.
        amount.setValue(context.runningTotals().sum(QStringLiteral("P_SUMMA")));
        return QStringLiteral("Сумма прописью: ") + amount.Text();
    });

    Band& signatures = section.addSummary();
    qreal y = 3;
    // What addTo returns is added to y as a height, with 2 of space after it. In addTitle() the
    // stamp's result serves as a bottom edge instead.
    y += SignatureLine{QStringLiteral("Отпуск разрешил"), QStringLiteral("начальник управления"),
                       QStringLiteral("Иванов И. И.")}
             .addTo(signatures, 0, y) +
         2;
    SignatureLine chief{QStringLiteral("Главный бухгалтер"), QString(),
                        QStringLiteral("Петрова А. А.")};
    // This signature has no position to print, so its blank is switched off; that has to happen
    // before addTo.
    chief.positionBlank = false;
    y += chief.addTo(signatures, 0, y) + 2;
    SignatureLine{QStringLiteral("Отпустил"), userPosition, userName}.addTo(signatures, 0, y);
}

} // namespace

void build(Report& report, const RowList& rows) {
    report.setDocumentName(QStringLiteral("Накладная № 12"));
    addTitle(report);
    addPageBands(report);
    // One grid serves captions, number row, group and detail, which keeps their columns in line.
    // The content width is read now and in addTitle(), so whatever changes it must be done before
    // build().
    const ColumnGrid grid = tableColumns(report.contentWidth());
    ReportSection& lines = report.addSection();
    addCaptions(lines, grid);
    // The number row goes into the column header after the captions.
    grid.addNumberRow(lines.columnHeader(), 0);
    addSupplierGroup(lines, grid);
    addDetail(lines, grid);
    addSummary(lines, QStringLiteral(" кладовщик "), QStringLiteral(" Сидоров В. В. "));
    // Rows may come after the layout, as from a dataset opened later.
    lines.setRows(rows);
}

} // namespace sample
