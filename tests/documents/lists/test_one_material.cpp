// One material's movements at the selected warehouse: the window's fixed
// texts, the one query when the eighth character of a code is typed, the
// figures that stay while the code is incomplete, a code sent as typed, and
// the figures repeated past the last row the server returned.
#include "catalogues/CatalogueFixture.h"
#include "widgets/TypeText.h"

#include "data/Session.h"
#include "documents/lists/TfmOneMat.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace torvek;
using documents::MaterialMovements;
using documents::TfmOneMat;

namespace {

// A material of its own with a known month at warehouse 000001: 10 brought
// in for 100.00, received 5 for 60.00 and 3 for 33.50, issued 6 for 60.00.
const QString material = QStringLiteral("99990001");
const QString materialName = QStringLiteral("Болт испытательный М12");
// Base of the IDNUM values for the added lines; the second receipt takes the next number, 900001.
constexpr int fixtureKeys = 900000;

const QStringList expectedFigures = {"10.000", "100.00", "8.000",  "93.50",
                                     "6.000",  "60.00",  "12.000", "133.50"};

// A figure as the window writes it, with the system's decimal separator.
QString localized(const QString& figure) {
    // Works on a copy, since replace() changes the string in place.
    QString text = figure;
    return text.replace(u'.', QLocale().decimalPoint());
}

QStringList localized(const QStringList& figures) {
    QStringList texts;
    for (const QString& figure : figures)
        texts << localized(figure);
    return texts;
}

} // namespace

// The window gets its movements through a callback given by open(), which records the request,
// asks the real database and can cut the answer short. The tests type into the code field and
// compare the recorded requests and the grid's texts.
class TestOneMaterial : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CatalogueFixture> fixture_;
    // Built from the fixture's data module, so it must go before the fixture does; cleanup() sees
    // to that after each test.
    std::unique_ptr<TfmOneMat> window_;
    // Every request the window made, each answered by the server.
    QList<MaterialMovements::Request> requests_;
    // How many of the server's rows the window gets; all when negative.
    int rowsKept_ = -1;

    data::TdmMain& dm() { return fixture_->dm(); }
    TfmOneMat& window() { return *window_; }

    // Opens the window on the fixture's data module. The callback reads rowsKept_ when a request
    // is made, so a test may set it at any time before the code is complete.
    void open() {
        window_ = std::make_unique<TfmOneMat>(
            dm(), nullptr, [this](const MaterialMovements::Request& request) {
                // Recorded before the read, so the count covers requests whatever the server
                // returns.
                requests_ << request;
                MaterialMovements movements = MaterialMovements::read(dm().Trans, request);
                // first() needs at least as many rows as it is asked for; the tests keep 0 to 3
                // for a material that has movements.
                if (rowsKept_ >= 0)
                    movements.rows = movements.rows.first(rowsKept_);
                // The name comes with the first row.
                if (rowsKept_ == 0)
                    movements.materialName.clear();
                return movements;
            });
        window().show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    // A cell without an item reads as an empty string, so the blank grid of a new window can be
    // compared like a filled one.
    QString cell(int row, int column) {
        const QTableWidgetItem* item = window().figures()->item(row, column);
        return item ? item->text() : QString();
    }

    // The eight figures, row by row: quantity, then amount.
    QStringList figures() {
        QStringList texts;
        // Row 0 holds the column headings and column 0 the row titles, so the figures are rows 1
        // to 4, columns 1 and 2.
        for (int row = 1; row <= 4; ++row)
            texts << cell(row, 1) << cell(row, 2);
        return texts;
    }

    // Adds one line for the test material at warehouse 000001, dated at the period's start so that
    // it falls in the month asked for. Table and column names cannot be bound as parameters and
    // are joined into the text; the warehouse column differs by table, SKLAD, POLUCH or OTPR.
    void addLine(const QString& table, const QString& warehouseColumn, int key, double quantity,
                 double amount) {
        fixture_->exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (IDNUM, ") +
                           warehouseColumn +
                           QStringLiteral(", KOD_MAT, KOL_VO, SUMMA, OT_PERIOD, KOD_PART) "
                                          "VALUES (?, '000001', ?, ?, ?, ?, 0)"),
                       {key, material, quantity, amount, test::CatalogueFixture::periodStart()});
    }

private Q_SLOTS:
    // Inserts the material and its four lines once for the whole run. The tests count on them
    // still being there after the reset() in init().
    void initTestCase() {
        fixture_ = std::make_unique<test::CatalogueFixture>();
        fixture_->reset();
        fixture_->exec(QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, BLS) VALUES (?, ?, ?)"),
                       {material, materialName, material.left(4)});
        addLine(QStringLiteral("OSTATKY"), QStringLiteral("SKLAD"), fixtureKeys, 10, 100);
        addLine(QStringLiteral("PRIHOD"), QStringLiteral("POLUCH"), fixtureKeys, 5, 60);
        // Two receipts make the window's received figures a sum, not a copy of one line.
        addLine(QStringLiteral("PRIHOD"), QStringLiteral("POLUCH"), fixtureKeys + 1, 3, 33.5);
        addLine(QStringLiteral("RASHOD"), QStringLiteral("OTPR"), fixtureKeys, 6, 60);
    }

    void init() {
        fixture_->reset();
        requests_.clear();
        // Back to the full answer, so a row limit from one test does not reach the next.
        rowsKept_ = -1;
    }

    void cleanup() { window_.reset(); }

    void cleanupTestCase() { fixture_.reset(); }

    void opensWithItsFixedTexts() {
        open();
        QCOMPARE(window().windowTitle(), QStringLiteral("Движения материала за месяц"));
        QCOMPARE(window().warehouseLabel()->text(), QStringLiteral("Склад : 000001"));
        // The label before a query has a blank before the colon; after one it reads "Материал: "
        // followed by the name.
        QCOMPARE(window().materialLabel()->text(), QStringLiteral("Материал :"));
        // The code field has the focus from the start, so a code can be typed at once.
        QCOMPARE(window().focusWidget(), window().codeEdit());
        QCOMPARE(window().closeButton()->text(), QStringLiteral("&Закрыть"));
        QTableWidget& grid = *window().figures();
        QCOMPARE(grid.rowCount(), 5);
        QCOMPARE(grid.columnCount(), 3);
        // 120 pixels, or wider where the row titles need it on one line.
        QVERIFY(grid.columnWidth(0) >= 120);
        QVERIFY(grid.columnWidth(0) >=
                grid.fontMetrics().horizontalAdvance(QStringLiteral("Остаток на начало")));
        QCOMPARE(cell(0, 1), QStringLiteral("Кол-во"));
        QCOMPARE(cell(0, 2), QStringLiteral("Сумма, руб. коп."));
        // The outer parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        QCOMPARE((QStringList{cell(1, 0), cell(2, 0), cell(3, 0), cell(4, 0)}),
                 (QStringList{"Остаток на начало", "Приход", "Расход", "Остаток на конец"}));
        // Eight empty strings: the figures are blank, not zero, until a query has been made.
        QCOMPARE(figures(), QStringList(8));
        QVERIFY(requests_.isEmpty());
    }

    void queriesOnceWhenTheEighthCharacterIsTyped() {
        open();
        // Seven characters are one short of a complete code, so nothing is sent and the grid stays
        // blank.
        test::typeText(window().codeEdit(), material.left(7));
        QVERIFY(requests_.isEmpty());
        QCOMPARE(figures(), QStringList(8));

        test::typeText(window().codeEdit(), material.right(1));
        QCOMPARE(requests_.size(), 1);
        // Period and part come from the session, warehouse from the selected row; only the
        // material is typed.
        const data::Session& session = data::Session::current();
        const MaterialMovements::Request& request = requests_.first();
        QCOMPARE(request.periodStart, session.periodStart);
        QCOMPARE(request.periodEnd, session.periodEnd());
        QCOMPARE(request.warehouse, QStringLiteral("000001"));
        QCOMPARE(request.material, material);
        QCOMPARE(request.part, session.partCode);
        QCOMPARE(window().materialLabel()->text(), QStringLiteral("Материал: ") + materialName);
        QCOMPARE(figures(), localized(expectedFigures));

        // An incomplete code leaves the figures of the last complete one.
        QTest::keyClick(window().codeEdit(), Qt::Key_Backspace);
        QCOMPARE(requests_.size(), 1);
        QCOMPARE(figures(), localized(expectedFigures));
        QCOMPARE(window().materialLabel()->text(), QStringLiteral("Материал: ") + materialName);
        // The "1" completes the code again and sends the second request; the "x" makes nine
        // characters and sends none. The field takes the ninth character, and the figures stay.
        test::typeText(window().codeEdit(), QStringLiteral("1x"));
        QCOMPARE(requests_.size(), 2);
        QCOMPARE(window().codeEdit()->text().size(), 9);
        QCOMPARE(figures(), localized(expectedFigures));
    }

    // All four codes are exactly eight characters long, blanks included, for example "9999" and
    // four blanks.
    void sendsACompleteCodeAsTyped_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("trailing blanks") << "9999    ";
        QTest::newRow("leading blanks") << "  999900";
        QTest::newRow("no such material") << "00000000";
        QTest::newRow("a quote") << "9999'01 ";
    }

    void sendsACompleteCodeAsTyped() {
        QFETCH(QString, code);
        open();
        test::typeText(window().codeEdit(), code);
        QCOMPARE(requests_.size(), 1);
        // Compared with its blanks and quote intact: the code is neither trimmed nor altered on
        // its way to the request.
        QCOMPARE(requests_.first().material, code);
        QVERIFY(fixture_->messages().shown().isEmpty());
        // A code without movements is no error: the name stays empty and the figures become zeros,
        // where an unqueried window shows blanks.
        QCOMPARE(window().materialLabel()->text(), QStringLiteral("Материал: "));
        QCOMPARE(figures(),
                 localized({"0.000", "0.00", "0.000", "0.00", "0.000", "0.00", "0.000", "0.00"}));
    }

    // Reading on past the last row stays on it.
    void repeatsTheLastRowReturned_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("shown");
        // Row by row, opening, received, issued and closing. With three rows the closing line
        // repeats the issued 6.000 and 60.00; with two, the received 8.000 and 93.50 fill both
        // lines below.
        QTest::newRow("three") << 3 << QStringList{"10.000", "100.00", "8.000", "93.50",
                                                   "6.000",  "60.00",  "6.000", "60.00"};
        QTest::newRow("two") << 2 << QStringList{"10.000", "100.00", "8.000", "93.50",
                                                 "8.000",  "93.50",  "8.000", "93.50"};
        QTest::newRow("one") << 1 << QStringList{"10.000", "100.00", "10.000", "100.00",
                                                 "10.000", "100.00", "10.000", "100.00"};
        // With no row to repeat, the figures are zeros.
        QTest::newRow("none") << 0 << QStringList{"0.000", "0.00", "0.000", "0.00",
                                                  "0.000", "0.00", "0.000", "0.00"};
    }

    void repeatsTheLastRowReturned() {
        QFETCH(int, rows);
        QFETCH(QStringList, shown);
        rowsKept_ = rows;
        open();
        test::typeText(window().codeEdit(), material);
        QCOMPARE(requests_.size(), 1);
        QCOMPARE(figures(), localized(shown));
        // The name arrives with the first row, so one row is enough to show it and none leaves the
        // label bare.
        QCOMPARE(window().materialLabel()->text(),
                 QStringLiteral("Материал: ") + (rows > 0 ? materialName : QString()));
    }

    void closes_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("the close button") << false;
    }

    void closes() {
        QFETCH(bool, escape);
        open();
        // Esc goes to the code field, which has the focus, and must still close the window from
        // there.
        if (escape)
            QTest::keyClick(window().codeEdit(), Qt::Key_Escape);
        else
            QTest::mouseClick(window().closeButton(), Qt::LeftButton);
        QVERIFY(!window().isVisible());
    }

    // Enter in the code is not the close button.
    void enterKeepsTheWindowOpen() {
        open();
        test::typeText(window().codeEdit(), material);
        // In a QDialog, Enter in a line edit can click a default button, which here would close
        // the window.
        QTest::keyClick(window().codeEdit(), Qt::Key_Return);
        QVERIFY(window().isVisible());
        // Enter does not send the complete code a second time either.
        QCOMPARE(requests_.size(), 1);
    }
};

QTEST_MAIN(TestOneMaterial)
#include "test_one_material.moc"
