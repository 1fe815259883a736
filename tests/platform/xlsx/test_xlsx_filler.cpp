// Workbooks filled from templates made by openpyxl (an independent writer)
// are read back with openpyxl and calculated by LibreOffice.
#include "support/XlsxFiles.h"

#include "platform/xlsx/XlsxError.h"
#include "platform/xlsx/XlsxRows.h"
#include "platform/xlsx/XlsxTemplateFiller.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvek;
using test::XlsxFiles;
using xlsx::XlsxError;
using xlsx::XlsxTemplateFiller;

namespace {

// Records as a list of rows under column names.
class ListRows : public xlsx::XlsxRows {
public:
    // Every row needs a value for every column, in column order, because value() indexes without a
    // check of its own.
    ListRows(QStringList columns, QList<QVariantList> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}

    // Ignores case, and the first match wins. The -1 for an unknown name is what leads to the
    // refusal tested with the column CODE.
    int columnIndex(QStringView name) const override {
        for (qsizetype i = 0; i < columns_.size(); ++i)
            if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    QVariant value(int row, int column) const override { return rows_[row][column]; }

private:
    QStringList columns_;
    QList<QVariantList> rows_;
};

// A band of two rows (5 and 6) with a merged note row, and below it a total,
// a merged signature and a reference back into the band; a second sheet
// refers to the total.
const char* const fixture = R"py(
import sys, openpyxl
from openpyxl.workbook.defined_name import DefinedName
from openpyxl.worksheet.datavalidation import DataValidation
from openpyxl.formatting.rule import CellIsRule
from openpyxl.styles import PatternFill, Font
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Данные"
sheet["A1"] = "#head.ORG"
sheet["A2"] = "Отчет за #head.MONTH г. (#head.COUNT шт.)"
sheet["A3"] = "#head.DAY"
sheet["A3"].number_format = "dd.mm.yyyy"
sheet["A4"], sheet["B4"], sheet["C4"] = "Код", "Наименование", "Сумма"
sheet["A5"], sheet["B5"], sheet["C5"], sheet["D5"] = "#rows.KOD", "#rows.NAIM", "#rows.SUMMA", "=C5*2"
sheet["C5"].number_format = "0.00"
sheet["C5"].font = Font(bold=True)
sheet["E5"] = "#rows.DAY"
sheet["E5"].number_format = "dd.mm.yyyy"
sheet["A6"] = "Примечание: #rows.NOTE"
sheet.merge_cells("A6:D6")
sheet["B8"], sheet["C8"], sheet["D8"] = "Итого", "=SUM(C5:C6)", "=C8+$C$5"
sheet["A10"] = "#head.SIGN"
sheet.merge_cells("A10:D10")
sheet["A12"] = "=A5"
validation = DataValidation(type="decimal", operator="greaterThan", formula1="0")
validation.add("C5")
sheet.add_data_validation(validation)
sheet.conditional_formatting.add("C5:C6", CellIsRule(operator="greaterThan", formula=["100"],
    fill=PatternFill(start_color="FFFF00", end_color="FFFF00", fill_type="solid")))
sheet.print_area = "A1:D12"
book.defined_names.append(DefinedName("Band", attr_text="'Данные'!$A$5:$E$6"))
summary = book.create_sheet("Свод")
summary["A1"] = "='Данные'!C8"
summary["A2"] = "Не наш #other.X"
book.save(sys.argv[1])
)py";

// The order ties these names to the values in threeRecords(). Moving one means moving the other.
const QStringList columns = {QStringLiteral("KOD"), QStringLiteral("NAIM"), QStringLiteral("SUMMA"),
                             QStringLiteral("NOTE"), QStringLiteral("DAY")};

// The records mix the awkward cases: markup characters in text, a whole number and fractions, a
// negative sum, null values, an empty string, and a day given once as QDateTime and once as QDate.
// The sums add up to 150.5 + 20 - 7.25 = 163.25, which the LibreOffice test expects.
QList<QVariantList> threeRecords() {
    return {
        {QStringLiteral("001"), QStringLiteral("Цемент <М500> & песок"), 150.5,
         QStringLiteral("первая"), QDateTime(QDate(2001, 3, 15), QTime(0, 0))},
        {QStringLiteral("002"), QStringLiteral("Гвозди"), 20, QVariant(), QVariant()},
        {QStringLiteral("003"), QString(), -7.25, QStringLiteral("третья"), QDate(2001, 3, 31)}};
}

// "month" is in lower case while the template says #head.MONTH, so filling the title also shows
// that value names ignore case.
std::vector<xlsx::XlsxValues> header() {
    return {{QStringLiteral("head"),
             {{QStringLiteral("ORG"), QStringLiteral("Организация: ОАО «Ромашка»")},
              {QStringLiteral("month"), QStringLiteral("март 2001")},
              {QStringLiteral("COUNT"), 3},
              {QStringLiteral("DAY"), QDate(2001, 4, 2)},
              {QStringLiteral("SIGN"), QStringLiteral("Председатель ________________ Иванов")}}}};
}

// A missing sheet gives an empty object, so a lookup in it yields empty values and the comparison
// fails without a crash.
QJsonObject cells(const QJsonObject& book, const QString& sheet = QStringLiteral("Данные")) {
    return book[u"sheets"].toObject()[sheet].toObject()[u"cells"].toObject();
}

QJsonObject sheetOf(const QJsonObject& book, const QString& sheet = QStringLiteral("Данные")) {
    return book[u"sheets"].toObject()[sheet].toObject();
}

// Keeps the order of the list, so the expected lists have to follow the order in which the reader
// reports them.
QStringList strings(const QJsonValue& list) {
    QStringList result;
    for (const QJsonValue item : list.toArray())
        result << item.toString();
    return result;
}

} // namespace

class TestXlsxFiller : public QObject {
    Q_OBJECT

    QTemporaryDir work_;
    QString template_;

    QString path(const QString& name) const { return work_.filePath(name); }

    // The filler gets a bare pointer to rows, which therefore has to live until fill returns. The
    // template is only read, so one template serves all tests as long as they write under other
    // names.
    QString filled(const QString& name, const QList<QVariantList>& records) {
        const ListRows rows(columns, records);
        const QString out = path(name);
        XlsxTemplateFiller::fill(
            template_, out, {{QStringLiteral("Band"), QStringLiteral("rows"), &rows}}, header());
        return out;
    }

private Q_SLOTS:
    void initTestCase() {
        template_ = path(QStringLiteral("template.xlsx"));
        // A failure here makes Qt Test skip the test functions, which would have no template to
        // fill.
        QVERIFY(XlsxFiles::make(QString::fromUtf8(fixture), template_));
    }

    // Three records of a two-row band take rows 5 to 10 in place of 5 and 6. That adds four rows,
    // so what stood below moves by four: the total from 8 to 12, the signature from 10 to 14, the
    // reference from 12 to 16.
    void rangeGrowsAndEverythingBelowMoves() {
        const QJsonObject book =
            XlsxFiles::read(filled(QStringLiteral("three.xlsx"), threeRecords()));
        QVERIFY(!book.isEmpty());
        const QJsonObject got = cells(book);
        QCOMPARE(got[u"A1"].toString(), QStringLiteral("Организация: ОАО «Ромашка»"));
        // Marks inside longer text are replaced by the value as text, here twice in one cell, with
        // the number 3 written without decimals.
        QCOMPARE(got[u"A2"].toString(), QStringLiteral("Отчет за март 2001 г. (3 шт.)"));
        // A cell that holds nothing but a mark takes the value with its type, so this is read back
        // as a date and not as text.
        QCOMPARE(got[u"A3"].toString(), QStringLiteral("2001-04-02T00:00:00"));
        // One band of two rows per record.
        QCOMPARE(got[u"A5"].toString(), QStringLiteral("001"));
        // The angle brackets and the ampersand have to be escaped in the sheet's XML and must come
        // back unchanged.
        QCOMPARE(got[u"B5"].toString(), QStringLiteral("Цемент <М500> & песок"));
        QCOMPARE(got[u"C5"].toDouble(), 150.5);
        QCOMPARE(got[u"D5"].toString(), QStringLiteral("=C5*2"));
        QCOMPARE(got[u"E5"].toString(), QStringLiteral("2001-03-15T00:00:00"));
        QCOMPARE(got[u"A6"].toString(), QStringLiteral("Примечание: первая"));
        QCOMPARE(got[u"A7"].toString(), QStringLiteral("002"));
        QCOMPARE(got[u"C7"].toDouble(), 20.0);
        // The band's own formula follows its copy: C5*2 in the first record becomes C7*2 and C9*2
        // in the next two.
        QCOMPARE(got[u"D7"].toString(), QStringLiteral("=C7*2"));
        // A null value leaves the cell without content. A mark inside text, as in A8, becomes
        // empty text while the words around it stay.
        QVERIFY(!got.contains(u"E7"));
        QCOMPARE(got[u"A8"].toString(), QStringLiteral("Примечание: "));
        QCOMPARE(got[u"A9"].toString(), QStringLiteral("003"));
        // An empty string ends up like a null: no content in the cell.
        QVERIFY(!got.contains(u"B9"));
        QCOMPARE(got[u"D9"].toString(), QStringLiteral("=C9*2"));
        QCOMPARE(got[u"E9"].toString(), QStringLiteral("2001-03-31T00:00:00"));
        QCOMPARE(got[u"A10"].toString(), QStringLiteral("Примечание: третья"));
        // Below the band: four rows further down, the total over all records.
        QCOMPARE(got[u"B12"].toString(), QStringLiteral("Итого"));
        // The old area ended on the band's last row, so it stretches to the new last row and the
        // total takes in all records.
        QCOMPARE(got[u"C12"].toString(), QStringLiteral("=SUM(C5:C10)"));
        // C8 follows the total to row 12. $C$5 stays because the band's first row does not move,
        // not because of its dollar signs.
        QCOMPARE(got[u"D12"].toString(), QStringLiteral("=C12+$C$5"));
        QCOMPARE(got[u"A14"].toString(), QStringLiteral("Председатель ________________ Иванов"));
        QCOMPARE(got[u"A16"].toString(), QStringLiteral("=A5"));
        // References from other sheets to the moved cells have to follow too, or this one would
        // point into the band.
        QCOMPARE(cells(book, QStringLiteral("Свод"))[u"A1"].toString(),
                 QStringLiteral("='Данные'!C12"));
        // No source is called "other", so the text is left as it is. A known source that lacks the
        // name is refused instead, see valueTheSourcesLackIsRefused().
        QCOMPARE(cells(book, QStringLiteral("Свод"))[u"A2"].toString(),
                 QStringLiteral("Не наш #other.X"));

        const QJsonObject sheet = sheetOf(book);
        // The note's merge is repeated for every record, in rows 6, 8 and 10, and the signature's
        // merge moves to row 14. The list is in text order, which puts A10 before A6.
        QCOMPARE(strings(sheet[u"merged"]),
                 (QStringList{QStringLiteral("A10:D10"), QStringLiteral("A14:D14"),
                              QStringLiteral("A6:D6"), QStringLiteral("A8:D8")}));
        QCOMPARE(sheet[u"formats"].toObject()[u"C7"].toString(), QStringLiteral("0.00"));
        QCOMPARE(sheet[u"print_area"].toString(), QStringLiteral("$A$1:$D$16"));
        // Column E comes from the band's day column, and row 16 is where the last reference ended
        // up.
        QCOMPARE(sheet[u"dimension"].toString(), QStringLiteral("A1:E16"));
        // The conditional format covered the whole height of the band, so it stays one area and
        // grows. The validation sat on a single cell of the band, so that cell is repeated per
        // record.
        QCOMPARE(strings(sheet[u"conditional"]), QStringList{QStringLiteral("C5:C10")});
        QCOMPARE(strings(sheet[u"validations"]), QStringList{QStringLiteral("C5 C7 C9")});
        // The name covers all records afterwards, not just the first.
        QCOMPARE(book[u"names"].toObject()[u"Band"].toString(),
                 QStringLiteral("'Данные'!$A$5:$E$10"));
    }

    // With no records the band's two rows stay in place with their row values blank, so nothing
    // below moves and the total still has an area to add up.
    void emptyRangeKeepsItsHeaderValues() {
        const QJsonObject book = XlsxFiles::read(filled(QStringLiteral("none.xlsx"), {}));
        const QJsonObject got = cells(book);
        QCOMPARE(got[u"A1"].toString(), QStringLiteral("Организация: ОАО «Ромашка»"));
        QVERIFY(!got.contains(u"A5"));
        // The words around the mark are kept even when there is no record to fill it from.
        QCOMPARE(got[u"A6"].toString(), QStringLiteral("Примечание: "));
        QCOMPARE(got[u"C8"].toString(), QStringLiteral("=SUM(C5:C6)"));
        QCOMPARE(got[u"A10"].toString(), QStringLiteral("Председатель ________________ Иванов"));
        QCOMPARE(sheetOf(book)[u"print_area"].toString(), QStringLiteral("$A$1:$D$12"));
    }

    void libreOfficeCalculatesTheFilledWorkbook() {
        const QString book = filled(QStringLiteral("calculated.xlsx"), threeRecords());
        const QString folder = path(QStringLiteral("converted"));
        const QList<QStringList> rows = XlsxFiles::calculated(book, folder);
        // The lists count from zero, so rows[11] is sheet row 12. This check has to come before
        // that index is used.
        QVERIFY(rows.size() >= 12);
        // 150.5 * 2. A result proves that the file holds a formula LibreOffice can read and work
        // out, which reading back its text does not.
        QCOMPARE(rows[4].value(3), QStringLiteral("301"));     // D5 = C5*2
        QCOMPARE(rows[11].value(2), QStringLiteral("163.25")); // C12 = SUM(C5:C10)
        QVERIFY(!XlsxFiles::convert(book, QStringLiteral("pdf"), folder).isEmpty());
    }

    // The last column is a piece of text the error message must contain, so that a user can tell
    // which file, range or cell is at fault.
    void refusals_data() {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing template") << "absent.xlsx"
                                          << "Band"
                                          << "KOD"
                                          << "absent.xlsx";
        QTest::newRow("not a workbook") << "text.xlsx"
                                        << "Band"
                                        << "KOD"
                                        << "text.xlsx";
        QTest::newRow("no such range") << "template.xlsx"
                                       << "OrdersRange2"
                                       << "KOD"
                                       << "OrdersRange2";
        // Renaming KOD leaves the mark #rows.KOD without a column. The message names A5, the cell
        // where the mark stands.
        QTest::newRow("column the rows lack") << "template.xlsx"
                                              << "Band"
                                              << "CODE"
                                              << "A5";
    }

    void refusals() {
        QFETCH(QString, templateName);
        QFETCH(QString, range);
        QFETCH(QString, column);
        QFETCH(QString, says);
        // Written for every row, though only "not a workbook" opens it. It has the right extension
        // but is no zip archive.
        QFile text(path(QStringLiteral("text.xlsx")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no zip here");
        text.close();
        QStringList renamed = columns;
        // Replaces KOD. In the rows that give KOD again the columns stay as they were.
        renamed[0] = column;
        const ListRows rows(renamed, threeRecords());
        const QString out = path(QStringLiteral("refused.xlsx"));
        // Removed first, so that the check at the end speaks of this run and not of a file from an
        // earlier row.
        QFile::remove(out);
        try {
            XlsxTemplateFiller::fill(path(templateName), out,
                                     {{range, QStringLiteral("rows"), &rows}}, header());
            // QFAIL returns from the test without throwing, so the handler below does not swallow
            // it.
            QFAIL("the workbook was filled");
        } catch (const XlsxError& error) {
            QVERIFY2(error.message().contains(says), qPrintable(error.message()));
        }
        // A refusal must not leave a half-filled workbook that could be taken for a finished one.
        QVERIFY(!QFile::exists(out));
    }

    void valueTheSourcesLackIsRefused() {
        const ListRows rows(columns, threeRecords());
        std::vector<xlsx::XlsxValues> values = header();
        // The template uses this value in A10 only, so that is the cell the error has to name,
        // together with the missing name.
        values[0].values.remove(QStringLiteral("SIGN"));
        try {
            XlsxTemplateFiller::fill(template_, path(QStringLiteral("unsigned.xlsx")),
                                     {{QStringLiteral("Band"), QStringLiteral("rows"), &rows}},
                                     values);
            QFAIL("the workbook was filled");
        } catch (const XlsxError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("A10")), qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("SIGN")), qPrintable(error.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestXlsxFiller)
#include "test_xlsx_filler.moc"
