// The report engine read back from its PDFs by poppler: the sample document's
// bands, pages, groups, totals and conventions; page sizes; lines that move
// to the next page whole or continue across pages; keeping groups together;
// nested groups and bands chosen per row; painting a page for a preview and
// printing a range.
#include "PdfReader.h"
#include "SampleWaybill.h"

#include "reports/engine/Report.h"
#include "reports/engine/conventions/ColumnGrid.h"
#include "reports/engine/conventions/MonthNames.h"
#include "reports/engine/conventions/NumberFormat.h"
#include "reports/engine/conventions/RublesKopecks.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace torvek::reports;

namespace {

// PDF sizes and word boxes are in points, 72 to the inch, while the engine's geometry is in
// millimetres. 210 mm comes to 210 * 72 / 25.4 = 595.28 points.
constexpr qreal pointsPerMillimetre = 72 / 25.4;

// Takes plain text, not a pattern, so dots and brackets need no escaping here, unlike in
// hasLine().
int countOf(const QString& text, const QString& what) {
    return int(text.count(what));
}

// MultilineOption lets ^ and $ match at each line of the page, so a pattern can pin down a whole
// printed row. The pattern is used as it is: literal dots and brackets must come escaped. \s also
// matches a line break, so \s+ alone does not keep a match on one line.
bool hasLine(const QString& page, const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(page).hasMatch();
}

// The page (from 0) every word of the list is on, or -1 when they are not
// all on one page or one of them is missing.
int pageOfAll(const QList<PdfPageWords>& pages, const QStringList& words) {
    // The first page that has the whole list wins, and a repeat on a later page goes unnoticed.
    // Tests that need "exactly once" count the hits themselves.
    for (int page = 0; page < pages.size(); ++page) {
        if (std::all_of(words.begin(), words.end(),
                        [&](const QString& word) { return pages[page].contains(word); }))
            return page;
    }
    return -1;
}

// Gives -1 for a word that is on no page, so comparing the result with a page index also proves
// that the word was printed.
int pageOf(const QList<PdfPageWords>& pages, const QString& word) {
    return pageOfAll(pages, {word});
}

// Empty parts are dropped, since an empty string is no printed word and would spoil a search by
// words.
QStringList wordsOf(const QString& text) {
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A two-column table: a code and a text of as many lines as the row has.
ReportSection& addLinesTable(Report& report, const RowList& rows) {
    // The two widths add up to 100, the width of the page header cell below.
    const ColumnGrid grid({20, 80});
    report.pageHeader().add(QRectF(0, 0, 100, 5), QStringLiteral("Шапка страницы"));
    ReportSection& section = report.addSection(rows);
    // This row prints the column numbers 1 and 2. Tests find it by the lone word "2", so the codes
    // and texts of the rows must not contain that word by themselves.
    grid.addNumberRow(section.columnHeader(), 0);
    Band& line = section.addDetail();
    // The cell is 12 high for a one-line row. The row counts in the tests rest on this height: 21
    // such rows take 252 of the page, so changing it moves the page breaks they expect.
    line.add(grid.cell(0, 0, 12), text::field(QStringLiteral("CODE"))).frame().stretch();
    line.add(grid.cell(1, 0, 12), text::field(QStringLiteral("TEXT"))).frame().stretch();
    return section;
}

// Builds a row whose text has exactly the given number of lines, each a single word unique in the
// document. linesRow("TALL", 8) gives "TALL-строка-001" to "TALL-строка-008", so a test can ask on
// which page any one line landed.
Row linesRow(const QString& code, int lines) {
    QStringList text;
    for (int line = 1; line <= lines; ++line)
        text << QStringLiteral("%1-строка-%2").arg(code).arg(line, 3, 10, QLatin1Char('0'));
    // Explicit line breaks fix the number of lines, instead of leaving it to where the engine
    // would wrap.
    return {{QStringLiteral("CODE"), code}, {QStringLiteral("TEXT"), text.join(QLatin1Char('\n'))}};
}

} // namespace

// Builds reports, writes them to PDF files in a temporary folder and compares what poppler reads
// back with expected text, pages and positions. The sample document is built once in
// initTestCase(), and many tests share its path, page texts and word boxes, which they must leave
// unchanged. The other tests build a report of their own and write it under another name. Layout
// text serves for rows and wording, word boxes for order and distance. The folder and its files go
// when the test object is destroyed.
class TestReportEngine : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Read again by later tests, up to the page range test, so no other test may write to this
    // file.
    QString samplePath_;
    // One text per page, indexed from 0, with the line layout kept. hasLine() needs those lines.
    QStringList sampleText_;
    // The words of the same pages with their boxes, in points. Tops grow downwards, so a smaller
    // top is higher on the page.
    QList<PdfPageWords> sampleWords_;

    // The same name gives the same file, so the rows of a data-driven test overwrite one another.
    // The name "sample" is taken for the whole run.
    QString pdfPath(const QString& name) const { return folder_.filePath(name + ".pdf"); }

private Q_SLOTS:
    // Qt Test calls this before the other tests and runs none of them when it fails, so they may
    // rely on the shared sample members being filled.
    void initTestCase() {
        QVERIFY(folder_.isValid());
        Report report(PageSetup{QPageSize::A4, QPageLayout::Landscape});
        sample::build(report, sample::rows());
        samplePath_ = pdfPath(QStringLiteral("sample"));
        // The file has to be written before the reader calls below, which take their pages from
        // it.
        QVERIFY(report.writePdf(samplePath_));
        sampleText_ = PdfReader::layoutPages(samplePath_);
        sampleWords_ = PdfReader::words(samplePath_);
        // The engine's own page count must agree with the pages found in the PDF. Tests that use
        // pageCount() build on this.
        QCOMPARE(report.pageCount(), int(sampleText_.size()));
        // For a look at the pages by eye.
        const QString keep = qEnvironmentVariable("TORVEK_REPORT_SAMPLE_OUT");
        // QFile::copy() does not overwrite an existing file, so the one from an earlier run is
        // removed first. Without the variable nothing outlives the temporary folder.
        if (!keep.isEmpty()) {
            QFile::remove(keep);
            QFile::copy(samplePath_, keep);
        }
    }

    // The total stands on page 1 already, so the number of pages has to be known before the first
    // footer is printed.
    void sampleIsThreePagesCountedOnEach() {
        QCOMPARE(PdfReader::info(samplePath_).pages, 3);
        // The page count checked above ends the test early when it is wrong, which keeps these
        // indexes within the list.
        for (int page = 0; page < 3; ++page)
            QVERIFY2(sampleText_[page].contains(QStringLiteral("Страница %1 из 3").arg(page + 1)),
                     qPrintable(sampleText_[page]));
    }

    void titlePrintsOnceWithTheTotalsOfTheEnd() {
        // Joining the pages lets one count cover the whole document. The form feed keeps the end
        // of one page from running into the start of the next.
        const QString all = sampleText_.join(QLatin1Char('\f'));
        QCOMPARE(countOf(all, QStringLiteral("Накладная № 12")), 1);
        QVERIFY(sampleText_[0].contains(QStringLiteral("Накладная № 12")));
        // The title is printed before any line, yet carries the figures of the last one: 22 lines
        // and 123450 kopecks, that is 1234.50.
        QVERIFY(sampleText_[0].contains(QStringLiteral("Всего наименований: 22 на сумму 1234.50")));
        QVERIFY(sampleText_[0].contains(QStringLiteral("Организация: ООО «Северный склад»")));
        QCOMPARE(countOf(all, QStringLiteral("Типовая межотраслевая форма № М-15")), 1);
        QVERIFY(sampleText_[0].contains(
            QStringLiteral("Утверждена постановлением Госкомстата России")));
        QVERIFY(sampleText_[0].contains(QStringLiteral("от 30.10.97 № 71а")));
        // The anchors demand that this caption stands on a line of its own.
        QVERIFY(hasLine(sampleText_[0], QStringLiteral("^\\s+Коды\\s*$")));
        QVERIFY(hasLine(sampleText_[0], QStringLiteral("Форма по ОКУД\\s+0315007\\s*$")));
        // Nothing but blanks may follow the caption up to the end of its line: this code is left
        // empty in the sample, unlike the one above it.
        QVERIFY(hasLine(sampleText_[0], QStringLiteral("по ОКПО\\s*$")));
        // The column captions print once, before the first line.
        QCOMPARE(countOf(all, QStringLiteral("Материальные ценности:")), 1);
    }

    void pageHeaderAndColumnNumbersRepeatOnEveryPage() {
        for (const QString& page : sampleText_) {
            // Anchored at both ends, so a line of data that happens to hold these digits cannot
            // pass for the row of column numbers.
            QVERIFY2(
                hasLine(page, QStringLiteral("^\\s*1\\s+2\\s+3\\s+4\\s+5\\s+6\\s+7\\s+8\\s*$")),
                qPrintable(page));
            QCOMPARE(countOf(page, QStringLiteral("Склад: Центральный склад (000003)")), 1);
        }
        // Page 1: the title comes first, then the page header, the captions
        // and the numbers.
        const PdfPageWords& first = sampleWords_[0];
        // One word stands for each band: the title, the page header and the captions. first()
        // needs at least one hit, so these words must stay in the sample's texts.
        const qreal title = first.matching(QStringLiteral("Накладная")).first().box.top();
        const qreal header = first.matching(QStringLiteral("Центральный")).first().box.top();
        const qreal captions = first.matching(QStringLiteral("ценности:")).first().box.top();
        QVERIFY(title < header);
        QVERIFY(header < captions);
    }

    // Walks the lines in source order and remembers where the previous one was printed, so each
    // line is compared with its neighbour before it.
    void everyLinePrintsOnceInOrder() {
        int lastPage = 0;
        // Below any real top, so the first line passes the order check on page 0.
        qreal lastTop = -1;
        for (int line = 0; line < sample::lineCount; ++line) {
            QList<int> pages;
            for (int page = 0; page < sampleWords_.size(); ++page) {
                // Adds the page once for each hit, not once for each page. A code printed twice on
                // one page therefore also makes the list longer than 1.
                for (int hit = 0;
                     hit < sampleWords_[page].matching(sample::materialCode(line)).size(); ++hit)
                    pages << page;
            }
            QCOMPARE(pages.size(), 1);
            const qreal top =
                sampleWords_[pages[0]].matching(sample::materialCode(line)).first().box.top();
            // Tops can be compared only within one page, since they start again at the head of the
            // next. On a later page any top will do.
            QVERIFY(pages[0] > lastPage || (pages[0] == lastPage && top > lastTop));
            lastPage = pages[0];
            lastTop = top;
        }
    }

    void longNamesWrapToFourLinesOnOnePage() {
        int longLines = 0;
        for (int line = 0; line < sample::lineCount; ++line) {
            if (!sample::hasLongName(line))
                continue;
            ++longLines;
            // The code joins the words of the name, so finding them all on one page shows that the
            // row was not split from its code either.
            QStringList words = wordsOf(sample::longName(line));
            words << sample::materialCode(line);
            const int page = pageOfAll(sampleWords_, words);
            QVERIFY2(page >= 0, qPrintable(sample::materialCode(line)));
            // The name's words sit on four lines, the first beside the code.
            const qreal codeTop =
                sampleWords_[page].matching(sample::materialCode(line)).first().box.top();
            // A set of distances from the code's top, one entry for each text line. Rounding to
            // whole points joins words of one line whose tops differ by a fraction: 0.2 and -0.3
            // both become 0.
            QSet<int> lineTops;
            for (const QString& word : wordsOf(sample::longName(line))) {
                for (const PdfWord& found : sampleWords_[page].matching(word)) {
                    // The same word may occur elsewhere on the page, as in another long name. Only
                    // hits from 1 point above the code to 40 points below it, about 14 mm, are
                    // taken as this row's.
                    const qreal below = found.box.top() - codeTop;
                    if (below > -1 && below < 40)
                        lineTops << int(std::lround(below));
                }
            }
            QCOMPARE(lineTops.size(), 4);
            // Distance 0 is the line level with the code, so the name starts at the top of its
            // row.
            QVERIFY(lineTops.contains(0));
        }
        // Keeps the loop from passing without having checked anything. Counted from 0, the long
        // lines are 1, 7, 13 and 19 of the 22.
        QCOMPARE(longLines, 4);

        // Line 8 is a long one that did not fit under line 7, though most of
        // its text lines would have: it opens page 2 whole.
        const PdfPageWords& first = sampleWords_[0];
        // "Строк" is the first word of the page footer, so its top marks where the room for lines
        // ends.
        const qreal footerTop = first.matching(QStringLiteral("Строк")).first().box.top();
        qreal lowest = 0;
        for (const PdfWord& word : first.words) {
            // Finds the bottom of the lowest text above the footer. The 1 point of slack leaves
            // out the footer's own words, whose boxes reach below its top.
            if (word.box.bottom() < footerTop - 1)
                lowest = std::max(lowest, word.box.bottom());
        }
        // More than 40 points, about 14 mm, stayed empty at the foot of page 1. The row moved
        // although much of it had room there.
        QVERIFY(footerTop - lowest > 40);
        // Indexes start at 0, so 7 is the eighth line, and page 1 below is the second page.
        QVERIFY(sample::hasLongName(7));
        QCOMPARE(pageOf(sampleWords_, sample::materialCode(7)), 1);
        QCOMPARE(pageOf(sampleWords_, sample::materialCode(6)), 0);
    }

    void groupsPrintHeadersOnceAndFooterSums() {
        const QString all = sampleText_.join(QLatin1Char('\f'));
        // The search minds case and the colon, so the footers with "поставщику:" are not counted,
        // only the three headers.
        QCOMPARE(countOf(all, QStringLiteral("Поставщик:")), 3);
        for (int group = 0; group < 3; ++group) {
            int lines = 0;
            // The expected sum is kept in whole kopecks, so it gathers no binary rounding error.
            // It is split into rubles and kopecks only for printing.
            qint64 kopecks = 0;
            double quantity = 0;
            for (int line = 0; line < sample::lineCount; ++line) {
                if (sample::supplierOf(line) != group)
                    continue;
                ++lines;
                kopecks += sample::amountKopecks(line);
                quantity += sample::quantity(line);
            }
            // This is a pattern, so the brackets are escaped, and so is the supplier's name, which
            // may hold special characters. The kopecks are padded to two digits: 5 becomes "05".
            const QString footer =
                QStringLiteral("Итого по поставщику: %1 \\(строк: %2\\)\\s+%3\\s+%4\\.%5")
                    .arg(QRegularExpression::escape(sample::supplierName(group)))
                    .arg(lines)
                    .arg(QString::number(quantity, 'f', 3))
                    .arg(kopecks / 100)
                    .arg(kopecks % 100, 2, 10, QLatin1Char('0'));
            QVERIFY2(hasLine(all, footer), qPrintable(footer));
            // Position in the joined text shows the order across pages too, when a group starts on
            // one page and ends on another.
            QVERIFY(
                all.indexOf(QStringLiteral("Поставщик: ") + sample::supplierName(group)) <
                all.indexOf(QStringLiteral("Итого по поставщику: ") + sample::supplierName(group)));
        }
    }

    // Works out each page's figures afresh from the codes found on it, so a footer that carried
    // over the lines of earlier pages would fail.
    void pageFooterCountsThePageOwnLines() {
        int counted = 0;
        for (int page = 0; page < sampleWords_.size(); ++page) {
            int lines = 0;
            qint64 kopecks = 0;
            for (int line = 0; line < sample::lineCount; ++line) {
                if (sampleWords_[page].contains(sample::materialCode(line))) {
                    ++lines;
                    kopecks += sample::amountKopecks(line);
                }
            }
            // Added up over the pages and compared with the full count at the end, which would not
            // match if a code were missing or stood on two pages.
            counted += lines;
            const QString footer = QStringLiteral("Строк на странице: %1, на сумму %2.%3")
                                       .arg(lines)
                                       .arg(kopecks / 100)
                                       .arg(kopecks % 100, 2, 10, QLatin1Char('0'));
            QVERIFY2(sampleText_[page].contains(footer), qPrintable(footer));
        }
        QCOMPARE(counted, sample::lineCount);
    }

    void summaryCarriesTheCountAndTheRublesAndKopecks() {
        const QString& last = sampleText_.last();
        QVERIFY(hasLine(last, QStringLiteral("Всего отпущено\\s+22\\s+наименований")));
        // Rubles and kopecks stand in separate blanks with a gap between them, hence \s+ around
        // each number. 1234.50 gives 1234 and 50.
        QVERIFY(hasLine(last, QStringLiteral("на сумму\\s+1234\\s+руб\\.\\s+50\\s+коп\\.")));
        QVERIFY(last.contains(
            QStringLiteral("Сумма прописью: Одна тысяча двести тридцать четыре рубля 50 копеек.")));
    }

    void signatureLinesCarryTheSmallCaptions() {
        const QString& last = sampleText_.last();
        QVERIFY(hasLine(
            last, QStringLiteral("Отпуск разрешил\\s+начальник управления\\s+Иванов И\\. И\\.")));
        QVERIFY(hasLine(last, QStringLiteral("Главный бухгалтер\\s+Петрова А\\. А\\.")));
        QVERIFY(hasLine(last, QStringLiteral("Отпустил\\s+кладовщик\\s+Сидоров В\\. В\\.")));
        // Three signature lines carry the name caption, but only two have a position blank, so the
        // counts are 3 and 2.
        QCOMPARE(countOf(last, QStringLiteral("расшифровка подписи")), 3);
        QCOMPARE(countOf(last, QStringLiteral("должность")), 2);
        // Checks the order of the captions, which the plain counts above do not show.
        QCOMPARE(int(last.count(QRegularExpression(
                     QStringLiteral("должность\\s+подпись\\s+расшифровка подписи")))),
                 2);
        // The chief accountant's line has no position blank.
        QVERIFY(hasLine(last, QStringLiteral("^\\s+подпись\\s+расшифровка подписи\\s*$")));
    }

    void monthNames_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("nominative");
        QTest::addColumn<QString>("genitive");
        const QStringList nominative{"Январь",   "Февраль", "Март",   "Апрель",
                                     "Май",      "Июнь",    "Июль",   "Август",
                                     "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
        const QStringList genitive{"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                   "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
        for (int month = 1; month <= 12; ++month) {
            QTest::addRow("%d", month) << month << nominative[month - 1] << genitive[month - 1];
        }
        // 0 and 13 lie just outside the valid months and must give an empty name, not a
        // neighbouring month or a read past the list.
        QTest::newRow("0") << 0 << QString() << QString();
        QTest::newRow("13") << 13 << QString() << QString();
    }

    void monthNames() {
        QFETCH(int, month);
        QFETCH(QString, nominative);
        QFETCH(QString, genitive);
        QCOMPARE(MonthNames::nominative(month), nominative);
        // The lower-case form is derived from the expected nominative: "Май" must give "май". For
        // 0 and 13 it stays empty.
        QCOMPARE(MonthNames::nominativeLowerCase(month), nominative.toLower());
        QCOMPARE(MonthNames::genitive(month), genitive);
    }

    // One sentence needs both forms: the nominative for the period, "за январь", and the genitive
    // for the date, "на 1 января".
    void monthNamesPrintInTheTitle() {
        QVERIFY(sampleText_[0].contains(
            QStringLiteral("за январь 2024 г.; остатки на 1 января 2024 г.")));
    }

    void numberFormats_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quantity") << 12.5 << "0.000"
                                  << "12.500";
        QTest::newRow("amount") << 1234.5 << "0.00"
                                << "1234.50";
        // The whole part is printed without spaces or commas between the groups of digits.
        QTest::newRow("no thousands separator") << 1234567.891 << "0.00"
                                                << "1234567.89";
        // As a double, 2.675 is slightly less than the written number, so rounding the stored
        // value would give 2.67. The expected 2.68 follows the decimal digits as written.
        QTest::newRow("half a kopeck up") << 2.675 << "0.00"
                                          << "2.68";
        // The carry runs through all the nines and adds a digit to the whole part.
        QTest::newRow("carry into a new digit") << 999.995 << "0.00"
                                                << "1000.00";
        QTest::newRow("under a kopeck") << 0.004 << "0.00"
                                        << "0.00";
        // A negative value that rounds to zero loses its minus sign, so no "-0.00" is printed.
        QTest::newRow("negative rounding to zero") << -0.004 << "0.00"
                                                   << "0.00";
        // A half is rounded away from zero, so a negative amount has the same digits as the
        // positive one.
        QTest::newRow("negative") << -12.345 << "0.00"
                                  << "-12.35";
        // "#" before the point prints nothing for a zero whole part. The next case shows that
        // other whole parts are printed in full.
        QTest::newRow("hash before the point") << 0.5 << "#.00"
                                               << ".50";
        QTest::newRow("hash with a whole part") << 10.5 << "#.00"
                                                << "10.50";
        QTest::newRow("four decimals") << 1.23456 << "0.0000"
                                       << "1.2346";
        QTest::newRow("whole") << 12.5 << "0"
                               << "13";
        // "#" after the point prints a digit only when there is one, so 1.5 does not become 1.50.
        QTest::newRow("optional decimals") << 1.5 << "0.##"
                                           << "1.5";
        // A value that is not a number prints as zero in the mask's form, so no "nan" gets into a
        // document.
        QTest::newRow("not a number") << std::nan("") << "0.00"
                                      << "0.00";
    }

    void numberFormats() {
        QFETCH(double, value);
        QFETCH(QString, mask);
        QFETCH(QString, expected);
        // The expected strings are written with a point, while the formatter uses the system's
        // separator, so these cases need a locale whose separator is a point.
        QCOMPARE(NumberFormat::format(value, mask), expected);
    }

    void rublesAndKopecks_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("rubles");
        QTest::addColumn<QString>("kopecks");
        QTest::newRow("1234.5") << 1234.5 << "1234"
                                << "50";
        // Kopecks keep two digits and zero rubles still print as "0", so neither blank is left
        // empty.
        QTest::newRow("0.07") << 0.07 << "0"
                              << "07";
        QTest::newRow("whole rubles") << 15.0 << "15"
                                      << "00";
        // The total is rounded to kopecks before it is split: 9.999 becomes 10.00. Splitting first
        // would leave 9 rubles and 100 kopecks.
        QTest::newRow("rounded up to a ruble") << 9.999 << "10"
                                               << "00";
    }

    void rublesAndKopecks() {
        QFETCH(double, total);
        QFETCH(QString, rubles);
        QFETCH(QString, kopecks);
        const RublesKopecks split = RublesKopecks::split(total);
        QCOMPARE(split.rubles, rubles);
        QCOMPARE(split.kopecks, kopecks);

        // With a single row the document's total is that row's own amount, so setting P_SUMMA
        // feeds the tested value through the sum into the summary's blanks.
        RowList rows = sample::rows().mid(0, 1);
        rows[0][QStringLiteral("P_SUMMA")] = total;
        Report report(PageSetup{QPageSize::A4, QPageLayout::Landscape});
        sample::build(report, rows);
        const QString path = pdfPath(QStringLiteral("rubles"));
        QVERIFY(report.writePdf(path));
        const QStringList pages = PdfReader::layoutPages(path);
        QCOMPARE(pages.size(), 1);
        // arg() with two strings fills both places in one pass, and the digits go into the pattern
        // without need of escaping.
        QVERIFY2(hasLine(pages[0], QStringLiteral("на сумму\\s+%1\\s+руб\\.\\s+%2\\s+коп\\.")
                                       .arg(rubles, kopecks)),
                 qPrintable(pages[0]));
    }

    // Without rows there is still one full page: title, captions and summary print with zeros, but
    // no supplier group begins, so its header must be absent.
    void emptyDocumentPrintsTitleCaptionsAndZeroTotals() {
        Report report(PageSetup{QPageSize::A4, QPageLayout::Landscape});
        sample::build(report, {});
        const QString path = pdfPath(QStringLiteral("empty"));
        QVERIFY(report.writePdf(path));
        const QStringList pages = PdfReader::layoutPages(path);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains(QStringLiteral("Всего наименований: 0 на сумму 0.00")));
        QVERIFY(pages[0].contains(QStringLiteral("Материальные ценности:")));
        QVERIFY(hasLine(pages[0], QStringLiteral("Всего отпущено\\s+0\\s+наименований")));
        QVERIFY(hasLine(pages[0], QStringLiteral("на сумму\\s+0\\s+руб\\.\\s+00\\s+коп\\.")));
        QVERIFY(pages[0].contains(QStringLiteral("Страница 1 из 1")));
        QVERIFY(!pages[0].contains(QStringLiteral("Поставщик:")));
    }

    // Paper and orientation travel through the data table as int and are cast back to their enums
    // in the test. The expected size already has the orientation applied, so landscape swaps the
    // sides.
    void pageSizes_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSizeF>("millimetres");
        QTest::newRow("A4 portrait")
            << int(QPageSize::A4) << int(QPageLayout::Portrait) << QSizeF(210, 297);
        QTest::newRow("A4 landscape")
            << int(QPageSize::A4) << int(QPageLayout::Landscape) << QSizeF(297, 210);
        QTest::newRow("A3 portrait")
            << int(QPageSize::A3) << int(QPageLayout::Portrait) << QSizeF(297, 420);
        QTest::newRow("A3 landscape")
            << int(QPageSize::A3) << int(QPageLayout::Landscape) << QSizeF(420, 297);
    }

    void pageSizes() {
        QFETCH(int, paper);
        QFETCH(int, orientation);
        QFETCH(QSizeF, millimetres);
        const PageSetup setup{QPageSize::PageSizeId(paper), QPageLayout::Orientation(orientation)};
        Report report(setup);
        sample::build(report, sample::rows());
        // In millimetres the engine's size must be exact. The PDF's size below is allowed 1 point
        // of difference, since 210 mm is 595.28 points and a file may hold a rounded size.
        QCOMPARE(report.pageSetup().paperSize(), millimetres);
        const QString path = pdfPath(QStringLiteral("size"));
        QVERIFY(report.writePdf(path));
        const PdfInfo info = PdfReader::info(path);
        QCOMPARE(info.pages, report.pageCount());
        QVERIFY2(std::abs(info.pageSize.width() - millimetres.width() * pointsPerMillimetre) < 1,
                 qPrintable(QString::number(info.pageSize.width())));
        QVERIFY(std::abs(info.pageSize.height() - millimetres.height() * pointsPerMillimetre) < 1);
        // Every word lies inside the margins.
        const QList<PdfPageWords> pages = PdfReader::words(path);
        // The margins are 10 mm, or 28.35 points. One point less, 27.35, allows for rounding in
        // the word boxes.
        const qreal margin = 10 * pointsPerMillimetre - 1;
        for (const PdfPageWords& page : pages) {
            for (const PdfWord& word : page.words) {
                QVERIFY2(word.box.left() >= margin && word.box.top() >= margin &&
                             word.box.right() <= info.pageSize.width() - margin &&
                             word.box.bottom() <= info.pageSize.height() - margin,
                         qPrintable(word.text));
            }
        }
    }

    void lineThatDoesNotFitMovesToTheNextPageWhole() {
        RowList rows;
        // 21 rows of height 12 take 252, which fits on the first page but leaves too little room
        // for the eight-line row after them.
        for (int row = 1; row <= 21; ++row)
            rows << linesRow(QStringLiteral("S%1").arg(row, 2, 10, QLatin1Char('0')), 1);
        rows << linesRow(QStringLiteral("TALL"), 8) << linesRow(QStringLiteral("LAST"), 1);
        Report report;
        addLinesTable(report, rows);
        const QString path = pdfPath(QStringLiteral("moves"));
        QVERIFY(report.writePdf(path));
        const QList<PdfPageWords> pages = PdfReader::words(path);
        QCOMPARE(pages.size(), 2);
        for (int row = 1; row <= 21; ++row)
            QCOMPARE(pageOf(pages, QStringLiteral("S%1").arg(row, 2, 10, QLatin1Char('0'))), 0);
        // The code and all eight text lines go into one list, so the check fails if even one of
        // them stays behind on page 1.
        QStringList tall{QStringLiteral("TALL")};
        for (int line = 1; line <= 8; ++line)
            tall << QStringLiteral("TALL-строка-%1").arg(line, 3, 10, QLatin1Char('0'));
        QCOMPARE(pageOfAll(pages, tall), 1);
        // Page 2 opens with the page header and the column numbers.
        const qreal header = pages[1].matching(QStringLiteral("Шапка")).first().box.top();
        // The lone "2" belongs to the row of column numbers. The words of the rows, such as
        // "TALL-строка-002", do not match it.
        const qreal numbers = pages[1].matching(QStringLiteral("2")).first().box.top();
        const qreal line = pages[1].matching(QStringLiteral("TALL")).first().box.top();
        QVERIFY(header < numbers);
        QVERIFY(numbers < line);
        QCOMPARE(pageOf(pages, QStringLiteral("LAST")), 1);
    }

    // Both cases put the same rows on paper: either one section with two groups, or two sections,
    // the second with a header of its own.
    void headersGoAlongWithTheLineThatMoves_data() {
        QTest::addColumn<bool>("newSection");
        QTest::newRow("group header") << false;
        QTest::newRow("section header and column numbers") << true;
    }

    // A header that would fit at the foot of page 1 goes to page 2 with the
    // tall line after it, and the column numbers are not printed twice there.
    void headersGoAlongWithTheLineThatMoves() {
        QFETCH(bool, newSection);
        RowList first;
        for (int row = 1; row <= 20; ++row)
            first << linesRow(QStringLiteral("S%1").arg(row, 2, 10, QLatin1Char('0')), 1);
        const RowList tall{linesRow(QStringLiteral("TALL"), 8)};
        Report report;
        // The short lines make one group, the tall one another.
        auto addGroup = [](ReportSection& section) {
            // Groups by a value worked out from the row, not by a field: "S01" to "S20" all give
            // "S", while "TALL" gives itself and so starts a second group.
            auto key = [](const Row& row) {
                const QString code = row.value(QStringLiteral("CODE")).toString();
                return code.startsWith(QLatin1Char('S')) ? QStringLiteral("S") : code;
            };
            // The header's text is worked out when the report is laid out, after this lambda has
            // returned, so it holds its own copy of key.
            section.addGroup(key).header().add(
                QRectF(0, 0, 100, 6), [key](const RenderContext& context) {
                    return QStringLiteral("Группа-") + key(context.row());
                });
        };
        if (newSection) {
            addLinesTable(report, first);
            ReportSection& second = addLinesTable(report, tall);
            // A section header prints once for the section, above the column numbers. The order is
            // checked at the end of the test.
            second.addHeader().add(QRectF(0, 0, 100, 6), QStringLiteral("Раздел-второй"));
            addGroup(second);
        } else {
            addGroup(addLinesTable(report, first + tall));
        }
        const QString path = pdfPath(QStringLiteral("headers"));
        QVERIFY(report.writePdf(path));
        const QList<PdfPageWords> pages = PdfReader::words(path);
        QCOMPARE(pages.size(), 2);
        // The last short row is still on page 1, so the break falls right before the headers of
        // the tall row and not earlier.
        QCOMPARE(pageOf(pages, QStringLiteral("S20")), 0);
        QCOMPARE(pageOf(pages, QStringLiteral("Группа-TALL")), 1);
        QCOMPARE(pageOf(pages, QStringLiteral("TALL-строка-001")), 1);
        // One row of column numbers on each page, above the moved header.
        for (const PdfPageWords& page : pages)
            QCOMPARE(page.matching(QStringLiteral("2")).size(), 1);
        // Together with the check for the second section, this gives the order on page 2: section
        // header, column numbers, group header, then the tall line.
        const qreal numbers = pages[1].matching(QStringLiteral("2")).first().box.top();
        const qreal group = pages[1].matching(QStringLiteral("Группа-TALL")).first().box.top();
        QVERIFY(numbers < group);
        if (newSection) {
            QCOMPARE(pageOf(pages, QStringLiteral("Раздел-второй")), 1);
            QVERIFY(pages[1].matching(QStringLiteral("Раздел-второй")).first().box.top() < numbers);
        }
    }

    void lineTallerThanAPageContinuesOnTheNext() {
        Report report;
        // No page can hold 150 lines, so moving the row whole would not help. It has to be split
        // between its text lines.
        addLinesTable(report, {linesRow(QStringLiteral("LONG"), 150)});
        const QString path = pdfPath(QStringLiteral("continues"));
        QVERIFY(report.writePdf(path));
        const QList<PdfPageWords> pages = PdfReader::words(path);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(report.pageCount(), 2);
        int lastPage = 0;
        qreal lastTop = -1;
        for (int line = 1; line <= 150; ++line) {
            const QString word =
                QStringLiteral("LONG-строка-%1").arg(line, 3, 10, QLatin1Char('0'));
            const int page = pageOf(pages, word);
            QVERIFY2(page >= 0, qPrintable(word));
            QCOMPARE(pages[page].matching(word).size(), 1);
            // 1 - page is the other of exactly two pages, which the count above ensures. A text
            // line must not be repeated there at the split.
            QCOMPARE(pageOfAll({pages[1 - page]}, {word}), -1);
            const qreal top = pages[page].matching(word).first().box.top();
            // On the second page the tops start again from the head, so a line there counts as
            // later whatever its top is.
            QVERIFY(page > lastPage || top > lastTop);
            lastPage = page;
            lastTop = top;
        }
        // The page header is printed on the continuation page too, though no new row starts there.
        QVERIFY(pages[1].contains(QStringLiteral("Шапка")));
    }

    void groupKeptTogetherStartsOnTheNextPage_data() {
        QTest::addColumn<bool>("keepTogether");
        QTest::addColumn<int>("headerPage");
        // Group B has the rows R20 to R24. Kept together it begins on the second page, index 1;
        // left free, its header and R20 still go at the foot of the first.
        QTest::newRow("kept together") << true << 1;
        QTest::newRow("free") << false << 0;
    }

    void groupKeptTogetherStartsOnTheNextPage() {
        QFETCH(bool, keepTogether);
        QFETCH(int, headerPage);
        RowList rows;
        for (int row = 1; row <= 24; ++row) {
            Row line = linesRow(QStringLiteral("R%1").arg(row, 2, 10, QLatin1Char('0')), 1);
            // 19 rows go to A and 5 to B. The 24 rows of height 12 need 288 in all, so B cannot
            // end on the first page of a 297 mm sheet, with its margins and headers.
            line[QStringLiteral("GROUP")] = row <= 19 ? QStringLiteral("A") : QStringLiteral("B");
            rows << line;
        }
        Report report;
        Group& group = addLinesTable(report, rows).addGroup(QStringLiteral("GROUP"));
        group.setKeepTogether(keepTogether);
        group.header().add(QRectF(0, 0, 100, 6), [](const RenderContext& context) {
            return QStringLiteral("Группа-") + context.value(QStringLiteral("GROUP")).toString();
        });
        const QString path = pdfPath(QStringLiteral("together"));
        QVERIFY(report.writePdf(path));
        const QList<PdfPageWords> pages = PdfReader::words(path);
        QCOMPARE(pageOf(pages, QStringLiteral("Группа-A")), 0);
        QCOMPARE(pageOf(pages, QStringLiteral("Группа-B")), headerPage);
        QCOMPARE(pageOf(pages, QStringLiteral("R20")), headerPage);
        // In both cases the last row is on the second page, so it is only the start of the group
        // that the setting moves.
        QCOMPARE(pageOf(pages, QStringLiteral("R24")), 1);
    }

    // Runs two levels of groups with two kinds of detail bands and compares the complete printed
    // text, so an extra, missing or misplaced band shows up at once.
    void nestedGroupsAndVisibilityChooseTheBandsOfEachRow() {
        // The rows come sorted by account and then by kind. Kind 2 ends one account and begins the
        // next, which checks that a new outer group also restarts the inner one.
        const QList<std::tuple<QString, int, double>> lines{
            {"1010", 1, 10}, {"1010", 2, 20}, {"1010", 2, 30}, {"1020", 2, 40}, {"1020", 3, 50}};
        RowList rows;
        for (const auto& [account, kind, amount] : lines) {
            rows << Row{{QStringLiteral("BLS"), account},
                        {QStringLiteral("P_TYPE"), kind},
                        {QStringLiteral("P_SUMMA"), amount}};
        }
        Report report;
        ReportSection& section = report.addSection(rows);
        // Puts a single cell across each band, so each printed band gives one line of text to
        // compare.
        auto line = [](Band& band, CellText text) {
            band.add(QRectF(0, 0, 150, 5), std::move(text));
        };
        auto isBalance = [](const RenderContext& context) {
            return context.value(QStringLiteral("P_TYPE")).toInt() == 1;
        };
        // The exact opposite of isBalance, so each row prints one of the two detail bands and
        // never both.
        auto isMovement = [isBalance](const RenderContext& context) { return !isBalance(context); };
        auto amount = [](const Totals& totals) {
            return NumberFormat::fixed(totals.sum(QStringLiteral("P_SUMMA")), 2);
        };

        // The group added first is the outer one. Swapping the two addGroup() calls would put
        // accounts inside kinds.
        Group& account = section.addGroup(QStringLiteral("BLS"));
        line(account.header(), [](const RenderContext& context) {
            return QStringLiteral("Счет: ") + context.value(QStringLiteral("BLS")).toString();
        });
        // The footer prints after the group's last row and still sees that group's values, so it
        // can name the account it closes.
        line(account.footer(), [amount](const RenderContext& context) {
            return QStringLiteral("Итого по счету %1: %2, %3")
                .arg(context.value(QStringLiteral("BLS")).toString())
                .arg(context.groupTotals().count())
                .arg(amount(context.groupTotals()));
        });
        Group& kind = section.addGroup(QStringLiteral("P_TYPE"));
        line(kind.header(), [](const RenderContext& context) {
            return QStringLiteral("Вид ") + context.value(QStringLiteral("P_TYPE")).toString();
        });
        // Hiding a band does not take its rows out of the totals: account 1010 counts 3 rows and
        // 60.00, made up of the hidden kind's 10 and kind 2's 50.
        kind.header().setVisibleWhen(isMovement);
        line(kind.footer(), [amount](const RenderContext& context) {
            return QStringLiteral("Итого вида %1: %2, %3")
                .arg(context.value(QStringLiteral("P_TYPE")).toString())
                .arg(context.groupTotals().count())
                .arg(amount(context.groupTotals()));
        });
        kind.footer().setVisibleWhen(isMovement);
        Band& balance = section.addDetail();
        line(balance, [](const RenderContext& context) {
            return QStringLiteral("Остаток ") +
                   NumberFormat::fixed(context.value(QStringLiteral("P_SUMMA")).toDouble(), 2);
        });
        balance.setVisibleWhen(isBalance);
        Band& movement = section.addDetail();
        line(movement, [](const RenderContext& context) {
            return QStringLiteral("Движение ") +
                   NumberFormat::fixed(context.value(QStringLiteral("P_SUMMA")).toDouble(), 2);
        });
        movement.setVisibleWhen(isMovement);
        // At the end of the section the running totals cover all the rows: 5 of them, with 10 + 20
        // + 30 + 40 + 50 = 150.00.
        line(section.addSummary(), [amount](const RenderContext& context) {
            return QStringLiteral("Итого по всем: %1, %2")
                .arg(context.runningTotals().count())
                .arg(amount(context.runningTotals()));
        });

        const QString path = pdfPath(QStringLiteral("groups"));
        QVERIFY(report.writePdf(path));
        QStringList printed;
        // Indents and blank lines depend on how the page is laid out, so they are dropped and only
        // wording and order are compared.
        for (const QString& text :
             PdfReader::layoutPages(path).join(QLatin1Char('\n')).split('\n')) {
            if (!text.trimmed().isEmpty())
                printed << text.trimmed();
        }
        const QStringList expected{"Счет: 1010",
                                   "Остаток 10.00",
                                   "Вид 2",
                                   "Движение 20.00",
                                   "Движение 30.00",
                                   "Итого вида 2: 2, 50.00",
                                   "Итого по счету 1010: 3, 60.00",
                                   "Счет: 1020",
                                   "Вид 2",
                                   "Движение 40.00",
                                   "Итого вида 2: 1, 40.00",
                                   "Вид 3",
                                   "Движение 50.00",
                                   "Итого вида 3: 1, 50.00",
                                   "Итого по счету 1020: 2, 90.00",
                                   "Итого по всем: 5, 150.00"};
        QCOMPARE(printed, expected);
    }

    void paintPageDrawsOnAnyDevice() {
        Report report(PageSetup{QPageSize::A4, QPageLayout::Landscape});
        sample::build(report, sample::rows());
        QCOMPARE(report.pageCount(), 3);
        // The image stands for a screen of 80 dots per inch: 80 / 0.0254 gives 3150 dots per
        // metre.
        const int dotsPerMetre = int(std::lround(80 / 0.0254));
        // A4 landscape at that resolution: 297 mm gives 935 pixels and 210 mm gives 661.
        QImage image(int(std::lround(297 / 25.4 * 80)), int(std::lround(210 / 25.4 * 80)),
                     QImage::Format_RGB32);
        // The resolution is set before the painter opens, so that millimetres come out at the
        // scale the image was sized for.
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        // A new QImage holds undefined pixels. Without the fill the count of dark ones would mean
        // nothing.
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            report.paintPage(1, painter);
        }
        // Counts pixels darker than middle grey. QRect's bottom() and right() are the last row and
        // column inside the area, hence <= in both loops.
        auto darkIn = [&](const QRect& area) {
            int dark = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    dark += qGray(image.pixel(x, y)) < 128;
            }
            return dark;
        };
        // 10 mm is 31.5 pixels, cut to 31. One pixel less leaves room for smoothed edges that
        // spill over the margin.
        const int margin = int(10 / 25.4 * 80) - 1;
        QCOMPARE(darkIn(QRect(0, 0, image.width(), margin)), 0);
        QCOMPARE(darkIn(QRect(0, 0, margin, image.height())), 0);
        // Guards against an empty page, which would pass both margin checks.
        QVERIFY(darkIn(image.rect()) > 2000);
    }

    void printingHonoursThePageRange() {
        Report report(PageSetup{QPageSize::A4, QPageLayout::Landscape});
        sample::build(report, sample::rows());
        const QString path = pdfPath(QStringLiteral("printed"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // The numbers given to setFromTo() count from 1 and include both ends, so 2 to 3 makes two
        // pages.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        report.print(printer);
        const QStringList pages = PdfReader::layoutPages(path);
        QCOMPARE(pages.size(), 2);
        // The pages keep their numbers and the total of the whole document, although the printed
        // file has only two.
        QVERIFY(pages[0].contains(QStringLiteral("Страница 2 из 3")));
        QVERIFY(pages[1].contains(QStringLiteral("Страница 3 из 3")));
        // This printer was given no paper size or orientation here, so the matching width shows
        // that print() passes on the report's own page setup.
        QCOMPARE(PdfReader::info(path).pageSize.width(),
                 PdfReader::info(samplePath_).pageSize.width());
    }
};

// Creates the application object that fonts and painting need, then runs the private slots. As the
// Q_OBJECT class is defined in a .cpp, its moc file has to be included after it.
QTEST_MAIN(TestReportEngine)
#include "test_report_engine.moc"
