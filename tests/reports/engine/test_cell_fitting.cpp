// How the engine fits text into cells, read back from the PDF by poppler and
// from the engine's own record of the printed cells: syllable breaks, words
// that wrap only between words or at syllables, numbers that shrink and then
// break only between digit groups, cells that grow and push the cells under
// them, signature blanks that keep one base line, inner margins, and the
// system's decimal separator. Runs under C.UTF-8 and ru_RU.UTF-8.
#include "PrintedLayout.h"

#include "reports/engine/Report.h"
#include "reports/engine/conventions/NumberFormat.h"
#include "reports/engine/conventions/RublesKopecks.h"
#include "reports/engine/conventions/SignatureLine.h"
#include "reports/engine/layout/Syllables.h"
#include "support/LocaleRun.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvek::reports;
using torvek::test::LocaleRun;

namespace {

QString hyphenated(const QString& word) {
    QString out = word;
    const QList<int> breaks = layout::Syllables::breaks(word);
    for (auto at = breaks.rbegin(); at != breaks.rend(); ++at)
        out.insert(*at, QLatin1Char('-'));
    return out;
}

PrintedCell cellWith(Report& report, const QString& start) {
    return PrintedLayout::find(report, start).value_or(PrintedCell());
}

} // namespace

class TestCellFitting : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    LayoutFaults checked(Report& report, const QString& name) {
        return PrintedLayout::check(report, folder_.filePath(name + QStringLiteral(".pdf")));
    }

private Q_SLOTS:
    void initTestCase() {
        TORVEK_REQUIRE_LOCALE();
        QVERIFY(folder_.isValid());
    }

    void syllables_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one consonant between vowels") << "молоко"
                                                      << "мо-ло-ко";
        QTest::newRow("after the first of several") << "сестра"
                                                    << "сес-тра";
        QTest::newRow("a long chemical name") << "поливинилхлоридного"
                                              << "по-ли-ви-нил-хло-рид-но-го";
        QTest::newRow("soft sign stays behind") << "большой"
                                                << "боль-шой";
        QTest::newRow("hard sign stays behind") << "подъезд"
                                                << "подъ-езд";
        QTest::newRow("й stays behind") << "война"
                                        << "вой-на";
        QTest::newRow("two vowels") << "материалов"
                                    << "ма-те-ри-а-лов";
        QTest::newRow("no letter alone") << "учитель"
                                         << "учи-тель";
        QTest::newRow("capitals") << "ЗАВЕДУЮЩИЙ"
                                  << "ЗА-ВЕ-ДУ-Ю-ЩИЙ";
        QTest::newRow("one syllable") << "взрыв"
                                      << "взрыв";
        QTest::newRow("digits and Latin letters") << "М12x40"
                                                  << "М12x40";
    }

    void syllables() {
        QFETCH(QString, word);
        QFETCH(QString, expected);
        QCOMPARE(hyphenated(word), expected);
    }

    // A narrow cell breaks between words, a word too long for a whole line
    // at its syllables, and loses no letter.
    void wrappedWordsBreakAtWordsOrSyllables() {
        const QString text = QStringLiteral("Трубка поливинилхлоридного пластиката ПВХ-57 "
                                            "горюче-смазочных материалов");
        Report report;
        Band& band = report.addTitle();
        band.add(QRectF(0, 0, 16, 5), text).fontSize(7).frame().wrap();
        const LayoutFaults faults = checked(report, QStringLiteral("wrapped"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.describe()));

        const PrintedCell cell = cellWith(report, QStringLiteral("Трубка"));
        QVERIFY(cell.lines.size() > 4);
        QCOMPARE(cell.pointSize, 7.0);
        QVERIFY(PrintedLayout::sameLetters(PrintedLayout::textOf(cell), text));
        // A line ends with a whole word, the tail of one, or at a hyphen.
        const QStringList words = text.split(QLatin1Char(' '));
        for (const QString& line : cell.lines) {
            QVERIFY2(line.size() > 1, qPrintable(line));
            const QString last = line.split(QLatin1Char(' ')).last();
            const bool endsAWord =
                std::any_of(words.begin(), words.end(),
                            [&](const QString& word) { return word.endsWith(last); });
            QVERIFY2(endsAWord || last.endsWith(QLatin1Char('-')),
                     qPrintable(QStringLiteral("line ends inside a word: ") + line));
        }
        // "поливинилхлоридного" broke at one of its syllables.
        const QString broken = cell.lines.filter(QStringLiteral("поли")).value(0);
        QVERIFY2(hyphenated(QStringLiteral("поливинилхлоридного"))
                     .startsWith(broken.split(QLatin1Char(' ')).last()),
                 qPrintable(broken));
    }

    // A number that does not fit prints smaller, down to the legible
    // minimum; one that does not fit even then breaks between its digit groups.
    void numbersShrinkThenBreakBetweenGroups_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("lines");
        QTest::newRow("fits as it is") << 20.0 << 1234.5 << "0.00" << 1;
        QTest::newRow("shrinks: 12345678.123 in 16 mm") << 16.0 << 12345678.123 << "0.000" << 1;
        QTest::newRow("13-digit amount in 20 mm") << 20.0 << 1234567890123.45 << "0.00" << 1;
        QTest::newRow("widest quantity in 16 mm") << 16.0 << -999999999999.999 << "0.000" << 2;
        QTest::newRow("widest amount in 14 mm") << 14.0 << -9999999999999.99 << "0.00" << 2;
        // 0: more than two.
        QTest::newRow("far beyond any stock") << 12.0 << 1e25 << "0.00" << 0;
    }

    void numbersShrinkThenBreakBetweenGroups() {
        QFETCH(qreal, width);
        QFETCH(double, value);
        QFETCH(QString, mask);
        QFETCH(int, lines);
        Report report;
        Band& band = report.addTitle();
        band.add(QRectF(0, 0, width, 4), NumberFormat::format(value, mask))
            .fontSize(7)
            .align(Qt::AlignRight)
            .frame();
        band.add(QRectF(width, 0, 20, 4), QStringLiteral("сосед")).fontSize(7).frame();
        const LayoutFaults faults = checked(report, QStringLiteral("number"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.describe()));

        const QString written = NumberFormat::format(value, mask);
        const PrintedCell cell = cellWith(report, written.left(3));
        if (lines > 0)
            QCOMPARE(cell.lines.size(), lines);
        else
            QVERIFY(cell.lines.size() > 2);
        QCOMPARE(cell.lines.join(QString()), written);
        QVERIFY(cell.pointSize >= CellStyle::legibleMinimum);
        QCOMPARE(cell.pointSize<7, written.size()> 8);
        // Every line after the first starts a group of three digits.
        const qsizetype integerEnd = written.contains(LocaleRun::separator())
                                         ? written.indexOf(LocaleRun::separator())
                                         : written.size();
        qsizetype at = 0;
        for (int line = 0; line + 1 < cell.lines.size(); ++line) {
            at += cell.lines[line].size();
            QVERIFY2((integerEnd - at) % 3 == 0, qPrintable(cell.lines.join(QLatin1Char('|'))));
        }
    }

    // A long position and name on the blanks of a signature line shrink,
    // then wrap inside their blanks: the line's blanks keep one base line
    // and their small captions move down under them together.
    void signatureBlanksKeepOneBaseLine() {
        Report report;
        Band& band = report.addTitle();
        SignatureLine line{QStringLiteral("Отпустил"),
                           QStringLiteral("Заведующий складом горюче-смазочных материалов "
                                          "и ремонтных мастерских"),
                           QStringLiteral("Константинопольская-Переславская Александра Ф.")};
        const qreal height = line.addTo(band, 0, 0);
        band.add(QRectF(0, height + 1, 150, 4), QStringLiteral("Строка под подписью"));
        const LayoutFaults faults = checked(report, QStringLiteral("signature"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.describe()));

        const PrintedCell position = cellWith(report, QStringLiteral("Заведующий"));
        const PrintedCell name = cellWith(report, QStringLiteral("Константинопольская"));
        QVERIFY(position.lines.size() > 1);
        QVERIFY(position.pointSize >= CellStyle::legibleMinimum);
        QCOMPARE(position.box.bottom(), name.box.bottom());
        const PrintedCell role = cellWith(report, QStringLiteral("Отпустил"));
        QCOMPARE(role.box.bottom(), position.box.bottom());
        qreal captionsTop = -1;
        for (const QString& caption : {QStringLiteral("должность"), QStringLiteral("подпись"),
                                       QStringLiteral("расшифровка")}) {
            const PrintedCell under = cellWith(report, caption);
            QVERIFY2(under.box.top() >= position.box.bottom() - 1e-6, qPrintable(caption));
            if (captionsTop >= 0)
                QCOMPARE(under.box.top(), captionsTop);
            captionsTop = under.box.top();
        }
        QVERIFY(cellWith(report, QStringLiteral("Строка")).box.top() > captionsTop);
    }

    // Lines one under another: one that wraps pushes those under it down,
    // and the band keeps its room under the lowest; the next band follows.
    void grownCellsPushTheCellsUnderThem() {
        Report report;
        Band& lines = report.addTitle();
        const QString longLine = QStringLiteral("Кому: ") + QString(40, QChar(u'Ж')) +
                                 QStringLiteral(" ООО «Приемник» ") + QString(60, QChar(u'Щ'));
        lines.add(QRectF(0, 0, 100, 5), longLine).fontSize(9).wrap();
        lines.add(QRectF(0, 5, 100, 5), QStringLiteral("Через кого: Центральный склад"))
            .fontSize(9);
        // Beside the lines, not under them: stays where it was.
        lines.add(QRectF(110, 4, 40, 6), QStringLiteral("Сбоку")).fontSize(9);
        lines.setHeight(13);
        Band& next = report.addTitle();
        next.add(QRectF(0, 0, 100, 5), QStringLiteral("Следующая полоса")).fontSize(9);
        const LayoutFaults faults = checked(report, QStringLiteral("push"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.describe()));

        const PrintedCell first = cellWith(report, QStringLiteral("Кому:"));
        const PrintedCell second = cellWith(report, QStringLiteral("Через"));
        const PrintedCell beside = cellWith(report, QStringLiteral("Сбоку"));
        const PrintedCell following = cellWith(report, QStringLiteral("Следующая"));
        QVERIFY(first.lines.size() >= 3);
        QCOMPARE(second.box.top(), first.box.bottom());
        const qreal margin = report.pageSetup().margins.top();
        QCOMPARE(beside.box.top(), margin + 4);
        QVERIFY(qAbs(following.box.top() - (second.box.bottom() + 3)) < 1e-6);
    }

    // Framed text keeps clear of the frame: a right-aligned number and a
    // left-aligned word each at least the inner margin from the sides.
    void framedTextKeepsAnInnerMargin() {
        Report report;
        Band& band = report.addTitle();
        band.add(QRectF(0, 0, 15, 5), NumberFormat::format(123456.5, QStringLiteral("0.00")))
            .align(Qt::AlignRight)
            .frame();
        band.add(QRectF(15, 0, 15, 5), QStringLiteral("Слово")).frame();
        const QString path = folder_.filePath(QStringLiteral("margins.pdf"));
        QVERIFY(report.writePdf(path));
        const PdfPageWords page = PdfReader::words(path).value(0);
        const qreal pointsPerMillimetre = 72 / 25.4;
        const qreal left = report.pageSetup().margins.left();
        const PdfWord number = page.words.value(0);
        const PdfWord word = page.matching(QStringLiteral("Слово")).value(0);
        const qreal margin = 0.7 * pointsPerMillimetre;
        QVERIFY((left + 15) * pointsPerMillimetre - number.box.right() >= margin);
        QVERIFY(word.box.left() - (left + 15) * pointsPerMillimetre >= margin);
    }

    void decimalSeparatorIsTheSystems() {
        const QString separator = LocaleRun::separator();
        if (LocaleRun::isRussian())
            QCOMPARE(separator, QStringLiteral(","));
        QCOMPARE(NumberFormat::format(1234.5, QStringLiteral("0.00")),
                 QStringLiteral("1234") + separator + QStringLiteral("50"));
        QCOMPARE(NumberFormat::format(-0.5, QStringLiteral("#.00")),
                 QStringLiteral("-") + separator + QStringLiteral("50"));
        QCOMPARE(text::display(QVariant(2.75)),
                 QStringLiteral("2") + separator + QStringLiteral("75"));
        // The rubles and kopecks split by position, whichever the separator.
        const RublesKopecks split = RublesKopecks::split(1234.5);
        QCOMPARE(split.rubles, QStringLiteral("1234"));
        QCOMPARE(split.kopecks, QStringLiteral("50"));
    }
};

QTEST_MAIN(TestCellFitting)
#include "test_cell_fitting.moc"
