/*
 * Builds one half of a wide cross-tab statement. The builder made by form() runs rows() to prepare
 * and read the data, then passes it to layout(), which adds the title, page headings, grouped body
 * and two closing tables. Both halves read the same rows; the part number decides which HEAD
 * columns AmountColumns shows. Cells are given CellText functions that work on the record being
 * printed, after layout() has returned, so they must not refer to its locals. The row kind in
 * P_TYPE steers headers, footers and texts, and the groups rely on the sort order set in rows().
 */
#include "reports/documents/TrbJOrder10.h"

#include "reports/documents/ColumnSum.h"
#include "reports/documents/LandscapeForm.h"
#include "reports/documents/ProcedureRows.h"
#include "reports/documents/StatementTitle.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/conventions/ColumnGrid.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

namespace {

constexpr qreal textWidth = 67;
constexpr qreal amountWidth = 15;
constexpr qreal valueSize = 6.5;

// The default covers kind 4, the closing balance, but also any unexpected value, including the 0
// that toInt() gives for a null or non-numeric P_TYPE.
QString kindName(int kind) {
    switch (kind) {
    case 1:
        return QStringLiteral("Остаток на начало");
    case 2:
        return QStringLiteral("Приход");
    case 3:
        return QStringLiteral("Расход");
    default:
        return QStringLiteral("Остаток на конец");
    }
}

int kindOf(const RenderContext& context) {
    return context.value(QStringLiteral("P_TYPE")).toInt();
}

// Used as the visibility condition of bands, so that balance rows get neither a correspondent
// account header nor subtotals.
bool isMovement(const RenderContext& context) {
    const int kind = kindOf(context);
    return kind == 2 || kind == 3;
}

// The part's 14 amount columns right of the text column: each under its
// heading from the database; a column without a heading prints nothing.
class AmountColumns {
public:
    // Part 1 starts at HEAD0 and ends at HEAD13; part 2 starts at HEAD14 and ends at HEAD27.
    // Headings are trimmed here because used() takes a blank one to mean that the column is not in
    // use.
    AmountColumns(int part, const Row& headings)
        : first_((part - 1) * TrbJOrder10::columnsPerPart) {
        // The parentheses matter: braces would make a list of the two numbers instead of 14 equal
        // widths. With the text column in front the grid is 67 + 14 * 15 = 277 wide.
        QList<qreal> widths(TrbJOrder10::columnsPerPart, amountWidth);
        widths.prepend(textWidth);
        grid_ = ColumnGrid(widths);
        for (int column = 0; column < TrbJOrder10::columnsPerPart; ++column)
            headings_ << headings.value(head(column)).toString().trimmed();
    }

    const ColumnGrid& grid() const { return grid_; }
    qreal lineHeight() const { return TextMetrics::cellHeight(1, PrintStyle::family(), valueSize); }
    // The same name finds the caption in the headings row and the amount in the data rows, so both
    // must number their columns alike. Column 2 of part 2 is HEAD16.
    QString head(int column) const { return QStringLiteral("HEAD%1").arg(first_ + column); }
    bool used(int column) const { return !headings_.at(column).isEmpty(); }

    // The framed headings in small print; returns their bottom.
    qreal addHeadings(Band& band, qreal top) const {
        // Room for four lines of small print, since the headings wrap within a width of 15.
        const qreal height =
            TextMetrics::cellHeight(4, PrintStyle::family(), PrintStyle::smallSize);
        // Grid column 0 is the text column, hence the + 1. Unlike addLine(), this also frames the
        // columns without a heading, which keeps the head row unbroken.
        for (int column = 0; column < TrbJOrder10::columnsPerPart; ++column)
            band.add(grid_.cell(column + 1, top, height), headings_.at(column))
                .font(PrintStyle::family(), PrintStyle::smallSize)
                .align(Qt::AlignCenter)
                .frame()
                .wrap()
                .stretch();
        return top + height;
    }

    // The text at the left and the columns' amounts, bold or not.
    void addLine(Band& band, CellText text, bool bold,
                 const std::function<CellText(int column)>& amount) const {
        band.add(grid_.cell(0, 0, lineHeight()), std::move(text))
            .font(PrintStyle::family(), valueSize)
            .bold(bold)
            .wrap();
        for (int column = 0; column < TrbJOrder10::columnsPerPart; ++column) {
            if (!used(column))
                continue;
            // amount is called here, while the layout is being built, and only the CellText it
            // returns goes into the cell. That is why callers may capture columns by reference in
            // it.
            band.add(grid_.cell(column + 1, 0, lineHeight()), amount(column))
                .font(PrintStyle::family(), valueSize)
                .bold(bold)
                .align(Qt::AlignRight | Qt::AlignTop);
        }
        // Sets the band to one line of value print, the same height its cells were given.
        band.setHeight(lineHeight());
    }

    CellText value(int column, const QString& mask) const {
        return text::number(head(column), mask);
    }
    // For group footers; the summary of a section without groups uses runningSum() instead.
    CellText groupSum(int column) const {
        return ColumnSum::group(head(column), QStringLiteral("0.00"));
    }
    CellText runningSum(int column) const {
        return ColumnSum::running(head(column), QStringLiteral("0.00"));
    }

private:
    int first_;
    ColumnGrid grid_{{}};
    QStringList headings_;
};

// The cell spans the whole grid, so a long account caption may run over the amount columns, which
// are empty in a header.
void addHeaderText(Band& band, CellText text, const AmountColumns& columns) {
    band.add(columns.grid().span(0, columns.grid().count() - 1, 0, columns.lineHeight()),
             std::move(text))
        .font(PrintStyle::family(), valueSize)
        .bold();
}

// Both strings are captured by value because the returned function runs at printing time, when the
// caller's arguments are gone.
CellText fixedWith(const QString& start, const QString& column) {
    return [start, column](const RenderContext& context) {
        return start + context.value(column).toString().trimmed();
    };
}

// The kind's header ("Приход"), and for receipts and issues its footer.
void addKindGroup(ReportSection& section, const AmountColumns& columns, const QString& total) {
    Group& kind = section.addGroup(QStringLiteral("P_TYPE"));
    addHeaderText(
        kind.header(), [](const RenderContext& context) { return kindName(kindOf(context)); },
        columns);
    Band& footer = kind.footer();
    // Opening and closing balances need no total, so the footer text below has only kinds 2 and 3
    // to tell apart.
    footer.setVisibleWhen(isMovement);
    // An empty total selects the text by kind; a given one, such as "Всего" for the movements
    // table, is printed for receipts and issues alike.
    columns.addLine(footer,
                    total.isEmpty() ? CellText([](const RenderContext& context) {
                        return kindOf(context) == 2 ? QStringLiteral("Итого по приходу")
                                                    : QStringLiteral("Итого по расходу");
                    })
                                    : text::fixed(total),
                    true, [&columns](int column) { return columns.groupSum(column); });
}

void addBody(Report& report, int part, const RowList& rows, const AmountColumns& columns) {
    ReportSection& body = report.addSection(rows);
    // Groups are added from the outermost inwards: BLS, P_TYPE, COR_CH. This is the order the body
    // query sorts by; changing one without the other would split groups and their sums.
    Group& account = body.addGroup(QStringLiteral("BLS"));
    addHeaderText(account.header(),
                  fixedWith(QStringLiteral("Балансовый счет :"), QStringLiteral("BLS")), columns);
    addKindGroup(body, columns, QString());

    Group& correspondent = body.addGroup(QStringLiteral("COR_CH"));
    // Header and footer share the condition, so a balance row prints neither an account caption
    // nor a subtotal.
    correspondent.header().setVisibleWhen(isMovement);
    addHeaderText(correspondent.header(),
                  fixedWith(QStringLiteral("Корреспондирующий  счет :"), QStringLiteral("COR_CH")),
                  columns);
    correspondent.footer().setVisibleWhen(isMovement);
    columns.addLine(
        correspondent.footer(),
        fixedWith(QStringLiteral("Итого по корреспондирующему счету :"), QStringLiteral("COR_CH")),
        true, [&columns](int column) { return columns.groupSum(column); });

    columns.addLine(
        body.addDetail(),
        [](const RenderContext& context) {
            const int kind = kindOf(context);
            // A balance row leaves the text blank, as the kind's header above it already says what
            // its amounts are.
            if (kind != 2 && kind != 3)
                return QString();
            return (kind == 2 ? QStringLiteral("Поставщик : ") : QStringLiteral("Получатель : ")) +
                   context.value(QStringLiteral("NAIM_POST")).toString().trimmed() +
                   QStringLiteral(" (") +
                   context.value(QStringLiteral("KOD_POST")).toString().trimmed() + u')';
        },
        false,
        [&columns, part](int column) {
            // The fifth column of the first part's lines keeps four decimals.
            return columns.value(column, part == 1 && column == 4 ? QStringLiteral("0.0000")
                                                                  : QStringLiteral("0.00"));
        });
}

// A section headed by its caption and the column headings.
ReportSection& addTable(Report& report, const RowList& rows, const QString& caption,
                        const AmountColumns& columns) {
    ReportSection& section = report.addSection(rows);
    Band& header = section.addHeader();
    const qreal height = columns.lineHeight();
    header.add(QRectF(0, 3, columns.grid().totalWidth(), height), caption)
        .font(PrintStyle::family(), 8)
        .bold();
    // The caption occupies 3 to height + 3, so the headings start one unit below it.
    columns.addHeadings(header, height + 4);
    return section;
}

} // namespace

// The part is captured by value, since the builder runs long after this call. It asks for no
// options of its own.
DocumentForm TrbJOrder10::form(int part) {
    return {QStringLiteral("jo10-%1").arg(part),
            QStringLiteral("Журнал-ордер № 10, часть %1").arg(part),
            {},
            [part](fb::Transaction& transaction, const DocumentInputs& inputs) {
                // Done as a statement of its own so that the preparation has finished before the
                // other reads and the layout begin.
                const Rows prepared = rows(transaction, inputs);
                return BuiltDocument{layout(part, prepared, inputs,
                                            OrganisationDetails::read(transaction),
                                            StatementSubject::read(transaction, inputs)),
                                     QString()};
            }};
}

TrbJOrder10::Rows TrbJOrder10::rows(fb::Transaction& transaction, const DocumentInputs& inputs) {
    // partCode comes from the user's inputs and limits the data; it is unrelated to the part
    // number 1 or 2, which never reaches the queries.
    const QVariantList period{inputs.periodStart, inputs.periodEnd(), inputs.partCode};
    // These run for their effect in the database, and their results are dropped. They must come
    // before the selects below and share their transaction.
    for (const char* procedure : {"PREPARE_JO10", "PREPARE_JO10_3", "PREPARE_JO10_4"})
        ProcedureRows::read(transaction, QString::fromLatin1(procedure), period);
    // Takes no parameters and is called through a select, but again only for its effect; the rows
    // it returns are ignored.
    ProcedureRows::select(transaction, QStringLiteral("SELECT * FROM PREPARE_JO10_2"));
    // One query text serves twice: the body takes every kind except 0, the closing table only kind
    // 4. Closing balances therefore appear in both places. The ORDER BY must keep matching the
    // groups in addBody().
    const QString body = QStringLiteral("SELECT * FROM GET_JO10 WHERE %1 "
                                        "ORDER BY BLS, P_TYPE, COR_CH, KOD_POST");
    // The row of kind 0 carries the column headings. If there is none, value(0) gives an empty
    // row, every heading is blank and no amount column prints.
    return {ProcedureRows::select(transaction,
                                  QStringLiteral("SELECT * FROM TMP_JO10_2 WHERE P_TYPE = 0"))
                .value(0),
            ProcedureRows::select(transaction, body.arg(QStringLiteral("P_TYPE <> 0"))),
            ProcedureRows::select(transaction, body.arg(QStringLiteral("P_TYPE = 4"))),
            ProcedureRows::select(
                transaction, QStringLiteral("SELECT * FROM GET_JO_1090 ORDER BY P_TYPE, COR_CH"))};
}

std::unique_ptr<Report> TrbJOrder10::layout(int part, const Rows& rows,
                                            const DocumentInputs& inputs,
                                            const OrganisationDetails& organisation,
                                            const StatementSubject& subject) {
    auto report = LandscapeForm::create(QStringLiteral("Справка к журналу-ордеру № 10"));
    // Lives only until layout() returns; the report keeps cells made from it, not the object.
    const AmountColumns columns(part, rows.headings);
    Band& title = report->addTitle();
    const qreal bottom =
        StatementTitle{
            {QStringLiteral("СПРАВКА"),
             QStringLiteral("к журналу 10 по статье \"материалы\", часть %1 за ").arg(part) +
                 StatementTitle::monthOfYear(inputs.periodStart)},
            {QStringLiteral("Организация: ") + organisation.unitName},
            StatementTitle::part(subject.partName)}
            .addTo(title, report->contentWidth());
    title
        .add(QRectF(0, bottom + 2, textWidth, columns.lineHeight()),
             QStringLiteral("Получатели-поставщики"))
        .font(PrintStyle::family(), 8)
        .align(Qt::AlignLeft | Qt::AlignBottom);
    // The band ends right under the label just added: the bottom of the title text, a gap of 2 and
    // one line.
    title.setHeight(bottom + 2 + columns.lineHeight());
    // In the page header, so the headings come again on each page of the statement.
    columns.addHeadings(report->pageHeader(), 0);
    LandscapeForm::numberPages(*report);

    addBody(*report, part, rows.body, columns);

    ReportSection& closing = addTable(
        *report, rows.closing, QStringLiteral("Остатки на конец по балансовым счетам"), columns);
    columns.addLine(
        closing.addDetail(), fixedWith(QStringLiteral("Балансовый счет :"), QStringLiteral("BLS")),
        false, [&columns](int column) { return columns.value(column, QStringLiteral("0.00")); });
    // This section has no groups, so its totals come from running sums.
    columns.addLine(closing.addSummary(), text::fixed(QString()), true,
                    [&columns](int column) { return columns.runningSum(column); });

    ReportSection& movements =
        addTable(*report, rows.movements, QStringLiteral("Движения по счетам 1091-1096"), columns);
    // The groups are added as P_TYPE, then COR_CH, as the GET_JO_1090 query sorts them.
    addKindGroup(movements, columns, QStringLiteral("Всего"));
    Group& correspondent = movements.addGroup(QStringLiteral("COR_CH"));
    correspondent.header().setVisibleWhen(isMovement);
    addHeaderText(correspondent.header(),
                  fixedWith(QStringLiteral("Корреспондирующий счет :"), QStringLiteral("COR_CH")),
                  columns);
    // The text stays blank because the group headers above already name the kind and the account.
    columns.addLine(movements.addDetail(), text::fixed(QString()), false, [&columns](int column) {
        return columns.value(column, QStringLiteral("0.00"));
    });
    return report;
}

} // namespace torvek::reports
