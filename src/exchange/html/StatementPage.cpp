/*
 * Writes a statement from top to bottom into one byte array. StatementPage::write gives the kind
 * and the header to a PageWriter, which appends the page opening and table headings, then the
 * grouped rows with their subtotals, then the signature and closing tags. Row texts are escaped
 * before they join the markup, and each finished line is encoded as it is appended. Sums are added
 * as integers and become decimals again only for display.
 */
#include "StatementPage.h"

#include "exchange/html/HtmlText.h"
#include "exchange/html/PageNumber.h"

#include <cmath>

namespace torvek::exchange {

namespace {

// Sums as fixed point in ten-thousandths.
using Sum = qint64;

// Integers add up without binary drift: 10.5 becomes 105000. An infinite or NaN amount counts as
// 0. Amounts and their totals have to stay below about 9.2e14 to fit 64 bits.
Sum toSum(double amount) {
    return std::isfinite(amount) ? Sum(std::llround(amount * 10000)) : 0;
}

// Output is appended in call order, so head(), lines() and foot() have to run once each and in
// that order: head() opens the table that lines() fills and foot() closes.
class PageWriter {
public:
    PageWriter(const StatementPageKind& kind, const StatementPageHeader& header)
        : kind_(kind), header_(header) {}

    void head();
    void lines(const QList<QVariantMap>& rows);
    void foot();
    QByteArray bytes() const { return bytes_; }

private:
    // Encodes but does not escape, because the text already holds markup; a plain value has to be
    // escaped before it is passed in.
    void line(const QString& text) { bytes_ += HtmlText::encode(text) + "\r\n"; }
    QString amount(double value) const {
        return PageNumber::fixed(value, 15, 2, header_.decimalPoint);
    }
    // Undoes the scaling of toSum(): 105000 is shown as 10.50, with the header's separator.
    QString sumText(Sum sum) const { return amount(double(sum) / 10000); }
    // A column missing from the row yields an invalid QVariant and therefore an empty cell.
    QString text(const QVariantMap& row, const char* column) const {
        return HtmlText::escape(row.value(QString::fromLatin1(column)).toString().trimmed());
    }
    void subtotal(const QString& group, Sum sum);
    void detail(const QVariantMap& row);
    // Starts with a space so that it can directly follow the warehouse name in the title and the
    // heading.
    QString period() const {
        return QStringLiteral(" (") + HtmlText::escape(header_.warehouseCode) +
               QStringLiteral(") за ") + header_.monthName + u' ' + QString::number(header_.year) +
               QStringLiteral(" г.");
    }

    // References, not copies: the kind and the header have to outlive the writer.
    const StatementPageKind& kind_;
    const StatementPageHeader& header_;
    QByteArray bytes_;
};

void PageWriter::head() {
    const QString heading =
        QStringLiteral("<tr><td><p align=\"center\"><font size=\"3\" color=\"#008080\"><strong>");
    const QString left = QStringLiteral("<tr><td><p align=\"left\"><font size=\"3\" "
                                        "color=\"#008080\">");
    line(QStringLiteral("<html>"));
    line(QStringLiteral("<head>"));
    line(kind_.titleStart + HtmlText::escape(header_.warehouseName.trimmed()) + period() +
         QStringLiteral("</title>"));
    // The charset named here has to agree with the codec in HtmlText::encode, or browsers would
    // show the Cyrillic text wrongly.
    line(QStringLiteral(
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"));
    line(QStringLiteral("</head>"));
    line(QStringLiteral("<body BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" "
                        "ALINK=\"#FF0000\" VLINK=\"#008080\">"));
    line(QStringLiteral("<font face=\"Tahoma\" size=\"2\">"));
    line(QStringLiteral(
        "<table border=\"0\" cellspacing=\"1\" width=\"710\" style=\"font-size: 10pt\">"));
    line(heading + kind_.firstHeading + QStringLiteral("</strong></font></td>"));
    line(heading + kind_.secondHeadingStart + HtmlText::escape(header_.warehouseName) + period() +
         QStringLiteral("</strong></font></td>"));
    line(left + QStringLiteral("Организация:") + HtmlText::escape(header_.organisation.trimmed()) +
         QStringLiteral("<br> "));
    line(left + QStringLiteral("Часть:") + HtmlText::escape(header_.part.trimmed()) +
         QStringLiteral("<br> "));
    line(QStringLiteral("</tr><tr><td>&nbsp;</td></tr></table>"));
    // The stray quote after cols=9 and the unclosed price and quantity
    // headings are what browsers have always been given; kept as they are.
    line(QStringLiteral("<table width=\"710\" cols=9\" border=\"0\" cellspacing=\"1\" "
                        "style=\"font-size: 10pt\">"));
    line(QStringLiteral("<tr bgcolor=\"#C0C0C0\" >"));
    // Nine headings, in the order in which detail() writes its cells. The literals hold Cyrillic,
    // hence fromUtf8 and not fromLatin1.
    for (const char* column :
         {"<th width=\"65\">Код бал. счета</th>", "<th width=\"65\">№ корр. счета</th>",
          "<th width=\"55\">№ докум.</th>", "<th width=\"80\">Код материала</th>",
          "<th width=\"160\">Наименование</th>", "<th width=\"50\">Един. измер.</th>",
          "<th width=\"80\">Цена, руб. коп.", "<th width=\"75\">Кол-во",
          "<th width=\"80\">Сумма, руб. коп.</th></tr>"})
        line(QString::fromUtf8(column));
}

// The label spans eight columns and leaves the ninth, the amount column, for the sum. The label is
// inserted as it is, so the caller escapes any name in it.
void PageWriter::subtotal(const QString& group, Sum sum) {
    line(QStringLiteral("<tr bgcolor=\"#FFFF80\"><TD WIDTH=\"100%\" VALIGN=\"MIDDLE\" "
                        "COLSPAN=8><P><strong>") +
         group + QStringLiteral("</strong></td><td align=\"right\"><strong>") + sumText(sum) +
         QStringLiteral("</strong></td></tr>"));
}

// Price and quantity show three decimals, the amount two. The quantity is also held to 10
// significant digits: 12345678.127 is written 12345678.130.
void PageWriter::detail(const QVariantMap& row) {
    // The balance account in the first column is the first four characters of the material code,
    // so 1001234 gives 1001.
    const QString code = row.value(QStringLiteral("P_KOD_MAT")).toString();
    line(QStringLiteral("<tr bgcolor=\"#FFFF80\" align=\"right\"><td align=\"left\">") +
         HtmlText::escape(code.left(4)) + QStringLiteral("</td><td>") + text(row, "P_COR_CH") +
         QStringLiteral("</td><td>") + text(row, "P_NUM_DOK") + QStringLiteral("</td><td>") +
         text(row, "P_KOD_MAT") + QStringLiteral("</td><td align=\"left\">") +
         text(row, "P_NAIM_MAT") + QStringLiteral("</td><td align=\"center\">") +
         text(row, "P_NAIM_EDM") + QStringLiteral("</td><td>") +
         PageNumber::fixed(row.value(QStringLiteral("P_CENA")).toDouble(), 15, 3,
                           header_.decimalPoint) +
         QStringLiteral("</td><td>") +
         PageNumber::fixed(row.value(QStringLiteral("P_KOL_VO")).toDouble(), 10, 3,
                           header_.decimalPoint) +
         QStringLiteral("</td><td>") + amount(row.value(QStringLiteral("P_SUMMA")).toDouble()) +
         QStringLiteral("</td></tr>"));
}

// Groups by comparing a row's name with the one before it, so the rows have to arrive sorted for a
// name to get a single group. Rows A 10, A 5, B 7 give the subtotals 15.00 and 7.00 and the total
// 22.00.
void PageWriter::lines(const QList<QVariantMap>& rows) {
    QString current;
    Sum group = 0;
    Sum total = 0;
    for (const QVariantMap& row : rows) {
        const QString name = row.value(kind_.groupColumn).toString();
        // The names are compared untrimmed although the heading shows them trimmed, so a name with
        // a trailing space differs from the same name without it.
        if (current.isEmpty() || current != name) {
            if (!current.isEmpty()) {
                // The subtotal has to be written before current and group are replaced, since it
                // shows the group just ended.
                subtotal(kind_.subtotalLabel + HtmlText::escape(current), group);
                total += group;
                group = 0;
            }
            line(QStringLiteral("<tr bgcolor=\"#FFFF80\"><TD WIDTH=\"100%\" VALIGN=\"MIDDLE\" "
                                "COLSPAN=9><P><strong>") +
                 kind_.groupHeading + HtmlText::escape(name.trimmed()) +
                 QStringLiteral("</strong></td></tr>"));
            current = name;
        }
        detail(row);
        group += toSum(row.value(QStringLiteral("P_SUMMA")).toDouble());
    }
    // The last group has no following row to close it, so it is closed here. With no rows at all
    // the page still gets a nameless subtotal and a grand total, both zero.
    subtotal(kind_.subtotalLabel + HtmlText::escape(current), group);
    total += group;
    // The total adds unrounded subtotals, so it can differ from the sum of those shown: two groups
    // of 0.004 each show 0.00, while the total shows 0.01.
    subtotal(QStringLiteral("Итого по всем: "), total);
}

// Ends the table, font, body and html elements opened by head(), with the signatory's position and
// name between them.
void PageWriter::foot() {
    line(QStringLiteral("</table>"));
    line(QStringLiteral("<p>подписал:  <strong>") +
         HtmlText::escape(header_.userPosition.trimmed()) + u' ' +
         HtmlText::escape(header_.userName.trimmed()) + QStringLiteral("</strong></p>"));
    line(QStringLiteral("</font></body></html>"));
}

} // namespace

QByteArray StatementPage::write(const StatementPageKind& kind, const StatementPageHeader& header,
                                const QList<QVariantMap>& rows) {
    // The writer refers to this call's own arguments and does not outlast it, so no copies are
    // needed.
    PageWriter writer(kind, header);
    writer.head();
    writer.lines(rows);
    writer.foot();
    return writer.bytes();
}

} // namespace torvek::exchange
