// The receipt and issue statements as HTML pages, compared byte for byte
// with pages written out here line by line and converted to windows-1251 by
// iconv: the empty period, groups that come back, lines without a group,
// a short material code, sums kept to 1/10000 a line, the comma as decimal
// separator, and names with characters that mean something in HTML.
#include "exchange/html/StatementPage.h"

#include <QProcess>
#include <QtTest>

using namespace torvek::exchange;

namespace {

// Joins the lines with CRLF, adds one more after the last, and has iconv convert the result, so
// the expectation does not rest on the page's own conversion. Closing the write channel tells
// iconv that its input has ended; without it the program would go on waiting. The lines may hold
// only characters that windows-1251 has; others must be written as references, as issueLines does.
QByteArray windows1251(const QStringList& lines) {
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"),
                                          QStringLiteral("-t"), QStringLiteral("WINDOWS-1251")});
    iconv.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    iconv.closeWriteChannel();
    iconv.waitForFinished();
    return iconv.readAllStandardOutput();
}

// The spaces around the organisation and after the position matter: head() expects the
// organisation trimmed, and foot has a single space between position and name. Both repeat these
// values as fixed text, so a change here has to be made there too.
StatementPageHeader header() {
    StatementPageHeader page;
    page.warehouseCode = QStringLiteral("000001");
    page.warehouseName = QStringLiteral("Центральный склад");
    page.organisation = QStringLiteral(" Отдел снабжения ");
    page.part = QStringLiteral("Основная часть");
    page.monthName = QStringLiteral("март");
    page.year = 2024;
    page.userPosition = QStringLiteral("Кладовщик ");
    page.userName = QStringLiteral("Смирнова Т. П.");
    page.decimalPoint = QStringLiteral(",");
    return page;
}

// The page from its first tag to the column headings. titleStart brings the opening title tag,
// first is the whole heading, and second begins the line below it; titleStart and second end in a
// space because the warehouse name follows directly. The pages are compared byte for byte, so
// tidying the case, spacing or tags of these strings makes the tests fail.
QStringList head(const QString& titleStart, const QString& first, const QString& second) {
    const QString centred =
        QStringLiteral("<tr><td><p align=\"center\"><font size=\"3\" color=\"#008080\"><strong>");
    const QString left =
        QStringLiteral("<tr><td><p align=\"left\"><font size=\"3\" color=\"#008080\">");
    return {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        titleStart + QStringLiteral("Центральный склад (000001) за март 2024 г.</title>"),
        QStringLiteral(
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"),
        QStringLiteral("</head>"),
        QStringLiteral("<body BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" "
                       "ALINK=\"#FF0000\" VLINK=\"#008080\">"),
        QStringLiteral("<font face=\"Tahoma\" size=\"2\">"),
        QStringLiteral(
            "<table border=\"0\" cellspacing=\"1\" width=\"710\" style=\"font-size: 10pt\">"),
        centred + first + QStringLiteral("</strong></font></td>"),
        centred + second +
            QStringLiteral("Центральный склад (000001) за март 2024 г.</strong></font></td>"),
        left + QStringLiteral("Организация:Отдел снабжения<br> "),
        left + QStringLiteral("Часть:Основная часть<br> "),
        QStringLiteral("</tr><tr><td>&nbsp;</td></tr></table>"),
        QStringLiteral("<table width=\"710\" cols=9\" border=\"0\" cellspacing=\"1\" "
                       "style=\"font-size: 10pt\">"),
        QStringLiteral("<tr bgcolor=\"#C0C0C0\" >"),
        QStringLiteral("<th width=\"65\">Код бал. счета</th>"),
        QStringLiteral("<th width=\"65\">№ корр. счета</th>"),
        QStringLiteral("<th width=\"55\">№ докум.</th>"),
        QStringLiteral("<th width=\"80\">Код материала</th>"),
        QStringLiteral("<th width=\"160\">Наименование</th>"),
        QStringLiteral("<th width=\"50\">Един. измер.</th>"),
        QStringLiteral("<th width=\"80\">Цена, руб. коп."),
        QStringLiteral("<th width=\"75\">Кол-во"),
        QStringLiteral("<th width=\"80\">Сумма, руб. коп.</th></tr>"),
    };
}

// A heading row, one cell across all nine columns. The text goes in unchanged, so the caller
// passes it escaped and trimmed as the page should show it.
QString group(const QString& text) {
    return QStringLiteral("<tr bgcolor=\"#FFFF80\"><TD WIDTH=\"100%\" VALIGN=\"MIDDLE\" "
                          "COLSPAN=9><P><strong>") +
           text + QStringLiteral("</strong></td></tr>");
}

// A subtotal or the grand total: the text spans eight columns and the amount takes the ninth,
// under the sums of the lines. The amount is finished text, with its separator and two decimals.
QString sum(const QString& text, const QString& amount) {
    return QStringLiteral("<tr bgcolor=\"#FFFF80\"><TD WIDTH=\"100%\" VALIGN=\"MIDDLE\" "
                          "COLSPAN=8><P><strong>") +
           text + QStringLiteral("</strong></td><td align=\"right\"><strong>") + amount +
           QStringLiteral("</strong></td></tr>");
}

// Takes exactly nine cells in the order of the headings in head(); a shorter list would be read
// past its end. The row is aligned right, and only the account, the name and the unit override
// that.
QString line(const QStringList& cells) {
    return QStringLiteral("<tr bgcolor=\"#FFFF80\" align=\"right\"><td align=\"left\">") +
           cells[0] + QStringLiteral("</td><td>") + cells[1] + QStringLiteral("</td><td>") +
           cells[2] + QStringLiteral("</td><td>") + cells[3] +
           QStringLiteral("</td><td align=\"left\">") + cells[4] +
           QStringLiteral("</td><td align=\"center\">") + cells[5] + QStringLiteral("</td><td>") +
           cells[6] + QStringLiteral("</td><td>") + cells[7] + QStringLiteral("</td><td>") +
           cells[8] + QStringLiteral("</td></tr>");
}

// issueLines replaces the signature by its place, second from the end, so a line added after it
// would shift that index.
const QStringList foot{
    QStringLiteral("</table>"),
    QStringLiteral("<p>подписал:  <strong>Кладовщик Смирнова Т. П.</strong></p>"),
    QStringLiteral("</font></body></html>")};

// One result row, keyed by column name as the page reads it. The grouping column differs between
// the kinds: P_NAIM_POST for receipts, P_NAIM_POL for issues. The name is a QVariant so that a
// null can be passed as well as an empty string. The material name carries quotes and a trailing
// space, which bolt() expects escaped and dropped.
QVariantMap row(const QString& groupColumn, const QVariant& name, const QString& code,
                const QString& document, double price, double quantity, double amount) {
    return {{groupColumn, name},
            {QStringLiteral("P_KOD_MAT"), code},
            {QStringLiteral("P_COR_CH"), 6001},
            {QStringLiteral("P_NUM_DOK"), document},
            {QStringLiteral("P_NAIM_MAT"), QStringLiteral("Болт М8 \"оцинк.\" ")},
            {QStringLiteral("P_NAIM_EDM"), QStringLiteral("ШТ")},
            {QStringLiteral("P_CENA"), price},
            {QStringLiteral("P_KOL_VO"), quantity},
            {QStringLiteral("P_SUMMA"), amount}};
}

// The cells expected for a line made by row(). The account is the first four characters of the
// material code: 10010001 gives 1001, while 12 stays 12, as left() returns a shorter string whole.
// Price, quantity and amount come as finished text, so the rounding is stated by the test and not
// computed a second time.
QStringList bolt(const QString& code, const QString& document, const QString& price,
                 const QString& quantity, const QString& amount) {
    return {code.left(4),
            QStringLiteral("6001"),
            document,
            code,
            QStringLiteral("Болт М8 &quot;оцинк.&quot;"),
            QStringLiteral("ШТ"),
            price,
            quantity,
            amount};
}

} // namespace

// Each test passes a kind, a header and rows to StatementPage::write and compares the whole page
// with head(), the rows in between and foot, so a change to any shared piece shows up in several
// tests.
class TestStatementPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A period without lines: one subtotal of no name and zero, the total.
    void periodWithoutLines() {
        const QStringList expected =
            head(QStringLiteral("<title> Ведомость прихода материальных ценностей на склад "),
                 QStringLiteral("Ведомость прихода материальных ценностей"),
                 QStringLiteral("на склад ")) +
            QStringList{sum(QStringLiteral("Итого по поставщику: "), QStringLiteral("0,00")),
                        sum(QStringLiteral("Итого по всем: "), QStringLiteral("0,00"))} +
            foot;
        QCOMPARE(StatementPage::write(StatementPageKind::receipts(), header(), {}),
                 windows1251(expected));
    }

    // The page keeps the rows in the order given and opens a group whenever the supplier changes.
    // The first supplier comes back after the second and so gets two headings and two subtotals,
    // 1234587,50 and 6172839,06, not one merged group.
    void receiptLines() {
        const QString column = QStringLiteral("P_NAIM_POST");
        const QString alfa = QStringLiteral("ООО <Альфа> & сыновья");
        // Prices and quantities print with three decimals and amounts with two, so 0.00249 shows
        // as 0,002 and as 0,00. The quantity 12345678.1234 comes out as 12345678,120: its first
        // ten digits are kept and the last decimal is a zero. The document number with a trailing
        // space must print like the one without.
        const QList<QVariantMap> rows{
            row(column, alfa, QStringLiteral("10010001"), QStringLiteral("12"), 5, 4, 20),
            row(column, alfa, QStringLiteral("10010001"), QStringLiteral("12"), 1234567.5, 1,
                1234567.5),
            row(column, QStringLiteral("ООО Бета"), QStringLiteral("12"), QStringLiteral("13 "),
                0.00249, 1, 0.00249),
            row(column, QStringLiteral("ООО Бета"), QStringLiteral("12"), QStringLiteral("13"),
                0.00249, 1, 0.00249),
            row(column, alfa, QStringLiteral("10010002"), QStringLiteral("14"), 0.5, 12345678.1234,
                6172839.06),
            row(column, QVariant(), QStringLiteral("10010003"), QStringLiteral("15"), 2, 3, 6),
            row(column, QString(), QStringLiteral("10010003"), QStringLiteral("16"), 2, 0.5, 1),
            row(column, QStringLiteral("ООО Гамма"), QStringLiteral("10010004"),
                QStringLiteral("17"), 1, 2, 2),
        };
        const QString escaped = QStringLiteral("ООО &lt;Альфа&gt; &amp; сыновья");
        // Null and empty suppliers are treated alike: each such line repeats the bare heading and
        // gets no subtotal, and its amount runs on into the next named group, so the last subtotal
        // is 6 + 1 + 2 = 9,00. The total adds 1234587.50, 0.0050, 6172839.06 and 9.00 to
        // 7407435.565, printed as 7407435,57. Without the rounding of each line to 1/10000 the
        // second group would add 0.00498, and the total would end in ,56.
        const QStringList expected =
            head(QStringLiteral("<title> Ведомость прихода материальных ценностей на склад "),
                 QStringLiteral("Ведомость прихода материальных ценностей"),
                 QStringLiteral("на склад ")) +
            QStringList{
                group(QStringLiteral("Поставщик: ") + escaped),
                line(bolt(QStringLiteral("10010001"), QStringLiteral("12"), QStringLiteral("5,000"),
                          QStringLiteral("4,000"), QStringLiteral("20,00"))),
                line(bolt(QStringLiteral("10010001"), QStringLiteral("12"),
                          QStringLiteral("1234567,500"), QStringLiteral("1,000"),
                          QStringLiteral("1234567,50"))),
                sum(QStringLiteral("Итого по поставщику: ") + escaped,
                    QStringLiteral("1234587,50")),
                group(QStringLiteral("Поставщик: ООО Бета")),
                line(bolt(QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("0,002"),
                          QStringLiteral("1,000"), QStringLiteral("0,00"))),
                line(bolt(QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("0,002"),
                          QStringLiteral("1,000"), QStringLiteral("0,00"))),
                // 0.0025 twice: each line's amount is kept to 1/10000.
                sum(QStringLiteral("Итого по поставщику: ООО Бета"), QStringLiteral("0,01")),
                group(QStringLiteral("Поставщик: ") + escaped),
                line(bolt(QStringLiteral("10010002"), QStringLiteral("14"), QStringLiteral("0,500"),
                          QStringLiteral("12345678,120"), QStringLiteral("6172839,06"))),
                sum(QStringLiteral("Итого по поставщику: ") + escaped,
                    QStringLiteral("6172839,06")),
                group(QStringLiteral("Поставщик: ")),
                line(bolt(QStringLiteral("10010003"), QStringLiteral("15"), QStringLiteral("2,000"),
                          QStringLiteral("3,000"), QStringLiteral("6,00"))),
                group(QStringLiteral("Поставщик: ")),
                line(bolt(QStringLiteral("10010003"), QStringLiteral("16"), QStringLiteral("2,000"),
                          QStringLiteral("0,500"), QStringLiteral("1,00"))),
                group(QStringLiteral("Поставщик: ООО Гамма")),
                line(bolt(QStringLiteral("10010004"), QStringLiteral("17"), QStringLiteral("1,000"),
                          QStringLiteral("2,000"), QStringLiteral("2,00"))),
                sum(QStringLiteral("Итого по поставщику: ООО Гамма"), QStringLiteral("9,00")),
                sum(QStringLiteral("Итого по всем: "), QStringLiteral("7407435,57")),
            } +
            foot;
        QCOMPARE(StatementPage::write(StatementPageKind::receipts(), header(), rows),
                 windows1251(expected));
    }

    // The issue page: its own texts, grouped on the recipient; a name that
    // windows-1251 cannot carry keeps its character as a reference.
    void issueLines() {
        const QString column = QStringLiteral("P_NAIM_POL");
        // A copy of the shared header with two changes: the point as separator, which must reach
        // every price, quantity and amount, and a user name with a character outside windows-1251.
        StatementPageHeader page = header();
        page.decimalPoint = QStringLiteral(".");
        page.userName = QStringLiteral("Ж. Ы. Ⅻ");
        const QList<QVariantMap> rows{
            row(column, QStringLiteral(" Цех №1 "), QStringLiteral("10010001"),
                QStringLiteral("Т-1"), 5, 4, 20),
        };
        // Not const, because the signature line is replaced below. The recipient's name has spaces
        // on both sides: the group heading drops them, but the subtotal keeps them, hence the
        // double space after the colon there.
        QStringList expected =
            head(QStringLiteral("<title> Ведомость расхода материальных ценностей со склада "),
                 QStringLiteral("Ведомость расхода материальных ценностей"),
                 QStringLiteral("со склада ")) +
            QStringList{
                group(QStringLiteral("Получатель: Цех №1")),
                line(bolt(QStringLiteral("10010001"), QStringLiteral("Т-1"),
                          QStringLiteral("5.000"), QStringLiteral("4.000"),
                          QStringLiteral("20.00"))),
                sum(QStringLiteral("Итого по получателю:  Цех №1 "), QStringLiteral("20.00")),
                sum(QStringLiteral("Итого по всем: "), QStringLiteral("20.00"))} +
            foot;
        // The last entry closes the page, so the one before it is the signature. The Roman numeral
        // twelve is U+216B, which is 8555 in decimal; the reference is plain ASCII and passes
        // through iconv unchanged.
        expected[expected.size() - 2] =
            QStringLiteral("<p>подписал:  <strong>Кладовщик Ж. Ы. &#8555;</strong></p>");
        QCOMPARE(StatementPage::write(StatementPageKind::issues(), page, rows),
                 windows1251(expected));
    }
};

QTEST_GUILESS_MAIN(TestStatementPage)
#include "test_statement_page.moc"
