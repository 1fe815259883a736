// How formulas' references follow rows inserted under a band and copies of
// the band's own formulas.
#include "platform/xlsx/CellRef.h"
#include "platform/xlsx/Formula.h"
#include "platform/xlsx/RowInsertion.h"

#include <QtTest>

using namespace torvek::xlsx;

class TestXlsxFormula : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void insertedRows_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<bool>("fromBand");
        QTest::addColumn<QString>("moved");
        // Band rows 5 and 6, four rows added under them.
        QTest::newRow("total grows") << "SUM(C5:C6)" << false << "SUM(C5:C10)";
        // An area that starts above the band grows as soon as it ends on the band's last row.
        QTest::newRow("area down to the band grows") << "SUM(C1:C6)" << false << "SUM(C1:C10)";
        QTest::newRow("area above stays") << "SUM(C1:C4)" << false << "SUM(C1:C4)";
        // Dollar signs matter when a formula is copied, not when rows are inserted: $D$9 moves to
        // $D$13, while $C$5 lies in the band and stays.
        QTest::newRow("below moves, absolute too") << "C8+$C$5+$D$9" << false << "C12+$C$5+$D$13";
        QTest::newRow("own sheet by name") << "'Данные'!C8" << false << "'Данные'!C12";
        QTest::newRow("other sheet stays")
            << "Другой!C8+'Свод 2'!C8" << false << "Другой!C8+'Свод 2'!C8";
        QTest::newRow("text literal stays")
            << "IF(A9>0,\"C9\",B9)" << false << "IF(A13>0,\"C9\",B13)";
        // A doubled quote does not end the literal. Ending it there would expose the first C9 as a
        // reference and move it.
        QTest::newRow("quote inside literal") << "\"a\"\"C9\"&C9" << false << "\"a\"\"C9\"&C13";
        // LOG10 also spells a cell name, column LOG and row 10. Taken for one it would become
        // LOG14.
        QTest::newRow("functions and names stay")
            << "LOG10(A9)+OrdersRange2+ATAN2(1,2)" << false << "LOG10(A13)+OrdersRange2+ATAN2(1,2)";
        QTest::newRow("whole rows") << "SUM(5:6)+SUM(9:9)" << false << "SUM(5:10)+SUM(13:13)";
        QTest::newRow("whole columns stay") << "SUM(A:B)" << false << "SUM(A:B)";
        // 1E5 is a number. Its E5 must not be read as a cell.
        QTest::newRow("numbers stay") << "3.5*C9+1E5" << false << "3.5*C13+1E5";
        // A formula inside the band speaks of its own record, so an area over the band's rows does
        // not grow as the total outside does.
        QTest::newRow("band formula keeps band cells")
            << "C5*2+SUM(A5:C6)" << true << "C5*2+SUM(A5:C6)";
        QTest::newRow("band formula below moves") << "C5/C8" << true << "C5/C12";
    }

    void insertedRows() {
        QFETCH(QString, formula);
        QFETCH(bool, fromBand);
        QFETCH(QString, moved);
        Formula parsed(formula);
        // The band runs from row 5 to row 6 and four rows are added. Both sheet names are the
        // same, so references without a sheet name belong to the sheet that gets the rows.
        parsed.insertRows(RowInsertion{5, 6, 4}, QStringLiteral("Данные"), QStringLiteral("Данные"),
                          fromBand);
        QCOMPARE(parsed.text(), moved);
    }

    void copiesMoveRelativeParts_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("copied");
        QTest::newRow("row below") << "C5*D5" << 2 << 0 << "C7*D7";
        // Two rows down and one column right: $A$1 keeps both parts, A$1 changes its column only,
        // $A1 its row only, and A1 becomes B3.
        QTest::newRow("absolute stays") << "$A$1+A$1+$A1+A1" << 2 << 1 << "$A$1+B$1+$A3+B3";
        // The 4 is a plain number and the function has no cell in it, so the copy equals the
        // original.
        QTest::newRow("row function") << "ROW()-4" << 7 << 0 << "ROW()-4";
        QTest::newRow("area") << "SUM(A1:B2)" << 1 << 1 << "SUM(B2:C3)";
    }

    void copiesMoveRelativeParts() {
        QFETCH(QString, formula);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QString, copied);
        QCOMPARE(Formula(formula).translated(rows, columns), copied);
    }

    void definedNameReference() {
        const auto reference = Formula(QStringLiteral("'Лист 1'!$A$8:$J$8")).firstReference();
        QVERIFY(reference);
        // The quotes around the sheet name belong to the formula's syntax and are stripped.
        QCOMPARE(reference->sheet, QStringLiteral("Лист 1"));
        QCOMPARE(reference->area.first.row, 8);
        QCOMPARE(reference->area.last.column, 10);
    }

    void cellNames() {
        QCOMPARE(CellRef::columnName(1), QStringLiteral("A"));
        // Column letters have no zero: after Z, the 26th, comes AA as 26 + 1.
        QCOMPARE(CellRef::columnName(27), QStringLiteral("AA"));
        QCOMPARE(CellRef::columnName(16384), QStringLiteral("XFD"));
        QCOMPARE(CellRef::columnNumber(u"XFD"), 16384);
        // XFE would be column 16385, one past the last, and 0 marks a name that is no column.
        QCOMPARE(CellRef::columnNumber(u"XFE"), 0);
        QVERIFY(!CellRef::parse(u"A0"));
        // Rows run from 1 to 1048576, so both neighbours of that range are rejected.
        QVERIFY(!CellRef::parse(u"A1048577"));
    }
};

QTEST_GUILESS_MAIN(TestXlsxFormula)
#include "test_xlsx_formula.moc"
