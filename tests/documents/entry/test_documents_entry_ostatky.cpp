// The balance entry dialog on the demo workstation: a new line starts
// without a warehouse and shows zeros until both codes are chosen, the
// material brings its catalogue price while the saved price is amount over
// quantity, a correction's balance line includes the stored line, and a
// second line of the same material is refused with the dialog left open.
#include "EntryDriving.h"
#include "EntryTestCase.h"

#include "documents/entry/DocumentEntry.h"
#include "documents/entry/TfmCorrOstatky.h"

#include <QLabel>

using namespace torvek;
using dataset::Dataset;
using documents::TfmCorrOstatky;

namespace {

const QString material = QString::fromLatin1(test::TestMaterial::code);
// The unit belongs between the quantity and the words after it; with no material chosen it is
// empty, which leaves two blanks.
const QString zeros = QStringLiteral("Остаток : 0.000  на сумму 0.00 руб.");

} // namespace

class TestDocumentsEntryOstatky : public test::EntryTestCase {
    Q_OBJECT

    Dataset& balances() { return dm().quOstatky; }

    // Asks the table and not the dataset, so a line still being entered is not counted.
    int count() {
        return fixture_
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM OSTATKY WHERE KOD_MAT = ?"), {material})
            .toInt();
    }

private Q_SLOTS:
    // The material came into warehouse 000001 this month: 4 for 100.
    void init() {
        fixture_->reset();
        // Only a receipt, no balance row: count() starts at 0, and the balance line has 4 for 100
        // to show as soon as both codes are known.
        material_->addPrihod(QStringLiteral("Т-400"), 2, QStringLiteral("000001"), 4, 100);
    }

    void aNewLineChoosesWarehouseAndMaterial() {
        QVERIFY(balances().insert());
        bool closed = false;
        // The handler is set up before showDocumentEntry(), which returns only after the dialog
        // has closed; the steps inside run while it is open.
        test::whenModal<TfmCorrOstatky>([&](TfmCorrOstatky& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Корректировка \\ добавление остатков"));
            QCOMPARE(edit(dialog, "SKLAD")->text(), QString());
            QCOMPARE(dialog.balanceLabel()->text(), zeros);
            QVERIFY(!edit(dialog, "ATTR")->isVisible());

            // A material alone still shows zeros; its catalogue price is a guide.
            test::pick(button(dialog, "btnMat"), material);
            QCOMPARE(balances().value(u"CENA").toDouble(), 50.0);
            QCOMPARE(edit(dialog, "CENA")->text(), QStringLiteral("50.00"));
            QCOMPARE(dialog.balanceLabel()->text(), zeros);
            // The code is typed but the search is cancelled, so the warehouse must stay null; the
            // same code is then chosen with OK.
            test::pickNothing(button(dialog, "btnSklad"), QStringLiteral("000001"));
            QVERIFY(balances().value(u"SKLAD").isNull());
            test::pick(button(dialog, "btnSklad"), QStringLiteral("000001"));
            QCOMPARE(balances().value(u"NAIM_POST").toString().trimmed(),
                     QStringLiteral("Центральный склад"));
            // Both codes are known now, so the receipt's 4 for 100 appears. The new line adds
            // nothing yet, as its quantity and amount are still to be typed.
            QCOMPARE(dialog.balanceLabel()->text(),
                     QStringLiteral("Остаток : 4.000 ШТ на сумму 100.00 руб."));

            // 90 over 2 gives 45, deliberately different from the catalogue's 50, so the saved
            // CENA shows which of the two prices was stored.
            test::retype(edit(dialog, "KOL_VO"), QStringLiteral("2"));
            test::retype(edit(dialog, "SUMMA"), QStringLiteral("90"));
            test::retype(edit(dialog, "PLACE_CELL"), QStringLiteral("Ячейка 12"));
            QTest::keyClick(edit(dialog, "PLACE_CELL"), Qt::Key_Return);
            // Noted here because the dialog reference is good only inside the handler; the check
            // itself follows after the call returns.
            closed = !dialog.isVisible();
        });
        documents::showDocumentEntry(documents::DocumentKind::Ostatky, dm(), fixture_->ini(),
                                     nullptr);
        QVERIFY2(fixture_->messages().texts().isEmpty(),
                 qPrintable(fixture_->messages().texts().join(u'|')));
        QVERIFY(closed);
        QCOMPARE(count(), 1);
        // Reads one column of the material's row. The name becomes part of the SQL text, and the
        // count of 1 checked above makes the answer unambiguous.
        const auto column = [&](const char* name) {
            return fixture_->scalar(QStringLiteral("SELECT %1 FROM OSTATKY WHERE KOD_MAT = ?")
                                        .arg(QString::fromLatin1(name)),
                                    {material});
        };
        QCOMPARE(column("SKLAD").toString(), QStringLiteral("000001"));
        QCOMPARE(column("CENA").toDouble(), 45.0);
        QCOMPARE(column("BLS").toString(), QStringLiteral("1006"));
        QCOMPARE(column("PLACE_CELL").toString().trimmed(), QStringLiteral("Ячейка 12"));
        QCOMPARE(column("OT_PERIOD").toDate(), test::CatalogueFixture::periodStart());
    }

    void tabVisitsTheFieldsInOrder() {
        QVERIFY(balances().insert());
        TfmCorrOstatky dialog(dm());
        show(dialog);
        // Eight stops and then the first again, which proves that Tab wraps round. tabOrder()
        // notes the focused control before each Tab, so the list begins with the control focused
        // on opening.
        const QStringList order{"btnSklad",   "btnMat", "KOL_VO",    "SUMMA",   "PLACE_STELL",
                                "PLACE_CELL", "btnOk",  "btnCancel", "btnSklad"};
        QCOMPARE(test::tabOrder(dialog, order.size()), order);
    }

    void aCorrectionShowsTheStoredLineInTheBalance() {
        const int key = material_->addOstatky(QStringLiteral("000001"), 5, 150);
        editStored(balances(), key);
        TfmCorrOstatky dialog(dm());
        show(dialog);
        // The receipt's 4 for 100 plus the stored line's 5 for 150 make 9 for 250.
        QCOMPARE(dialog.balanceLabel()->text(),
                 QStringLiteral("Остаток : 9.000 ШТ на сумму 250.00 руб."));
        // Only the amount changes; the quantity stays 5, so the saved price must become 200 / 5 =
        // 40 instead of the 30 stored before.
        test::retype(edit(dialog, "SUMMA"), QStringLiteral("200"));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT CENA FROM OSTATKY WHERE IDNUM = ?"), {key})
                     .toDouble(),
                 40.0);
    }

    void aSecondLineOfTheMaterialIsRefused() {
        material_->addOstatky(QStringLiteral("000001"), 5, 150);
        QVERIFY(balances().insert());
        TfmCorrOstatky dialog(dm());
        show(dialog);
        // The warehouse comes first here, the other way round from the new line test. Both codes
        // must match the stored row for the line to count as a second one.
        test::pick(button(dialog, "btnSklad"), QStringLiteral("000001"));
        test::pick(button(dialog, "btnMat"), material);
        test::retype(edit(dialog, "KOL_VO"), QStringLiteral("1"));
        test::retype(edit(dialog, "SUMMA"), QStringLiteral("30"));
        QTest::keyClick(edit(dialog, "SUMMA"), Qt::Key_Enter);
        QCOMPARE(fixture_->messages().texts(),
                 QStringList{"Такой материал уже содержится в остатка"});
        QVERIFY(dialog.isVisible());
        // A refused post leaves the dataset inserting, so the typed line is not lost, and the
        // table still holds only the row added at the start.
        QCOMPARE(balances().state(), Dataset::State::Insert);
        QCOMPARE(count(), 1);
        // Escape has to do two things: close the dialog and cancel the pending insert, which puts
        // the dataset back into Browse.
        QTest::keyClick(edit(dialog, "SUMMA"), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(balances().state(), Dataset::State::Browse);
    }
};

QTEST_MAIN(TestDocumentsEntryOstatky)
#include "test_documents_entry_ostatky.moc"
