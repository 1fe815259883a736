// The issue entry dialog on the demo workstation, typed into as a user does:
// the sender's average price proposed for a new line (for the whole period,
// then as of the typed document date), a stored line's price kept, the
// amount and the document totals that follow price and quantity, the sender
// as default responsible person, the write-off object and "Убрать", OK that
// posts, and a refused post that leaves the dialog open.
#include "EntryDriving.h"
#include "EntryTestCase.h"

#include "documents/entry/DocumentEntry.h"
#include "documents/entry/TfmCorrRashod.h"

#include <QLabel>
#include <QPushButton>

using namespace torvek;
using dataset::Dataset;
using documents::TfmCorrRashod;

namespace {

// Shared by the material picker and the SQL parameters, so the line typed into the dialog and the
// row looked up afterwards carry the same code.
const QString material = QString::fromLatin1(test::TestMaterial::code);

} // namespace

// The tests share the dataset dm().quRashod with the dialog: it is put into Insert or Edit first,
// the dialog is then built over it and driven through widgets found by object name. Results are
// read from the dataset's current row, from the dialog's own fields and labels, and after a post
// from the tables. btnCancelClick() takes the dataset back to Browse without posting.
class TestDocumentsEntryRashod : public test::EntryTestCase {
    Q_OBJECT

    Dataset& issues() { return dm().quRashod; }

    // A null CENA also reads as 0.0 here, so a check that no price has been proposed yet must ask
    // the field for isNull() instead.
    double price() { return issues().value(u"CENA").toDouble(); }
    // Taken from the dataset and not from the SUMMA widget, whose text is rounded to two decimals.
    double amount() { return issues().value(u"SUMMA").toDouble(); }

    // Types a new line of the test material: the document, the recipient,
    // the responsible person and the quantity; the sender stays 000001.
    static void typeIssue(QWidget& dialog, const QString& number, int day, const QString& recipient,
                          const QString& responsible, const QString& quantity) {
        test::typeText(edit(dialog, "NUM_DOK"), number);
        test::typeDate(dateEdit(dialog), test::TestMaterial::day(day));
        // The three buttons fill POLUCH, KOD_MAT and OTVET in turn; the columns read back after a
        // post confirm which is which.
        test::pick(button(dialog, "BitBtn1"), recipient);
        // The date is already complete at this point, so the price is proposed as of that day.
        // Picked before the date, the material would first bring the average of the whole period.
        test::pick(button(dialog, "BitBtn2"), material);
        test::pick(button(dialog, "BitBtn3"), responsible);
        test::retype(edit(dialog, "KOL_VO"), quantity);
    }

private Q_SLOTS:
    // Warehouse 000001 brings in 10 for 100 and receives 10 for 300 on the
    // 15th: the average is 10 up to the 14th and 20 from the 15th on.
    void init() {
        // QtTest calls init() before every test function and every data row, so lines posted by
        // one test do not shift the averages and balances the next one expects.
        fixture_->reset();
        // The last two arguments are quantity and amount, so the opening price is 100 / 10 = 10,
        // and with the receipt (100 + 300) / (10 + 10) = 20. addRashod() differs: its last
        // argument is the price of one unit.
        material_->addOstatky(QStringLiteral("000001"), 10, 100);
        material_->addPrihod(QStringLiteral("Т-300"), 15, QStringLiteral("000001"), 10, 300);
        // The rows above are added outside this dataset, so it is read again before a test inserts
        // or edits in it.
        QVERIFY(issues().refresh());
    }

    // One line goes through each event that sets the price: picking the material, completing the
    // date, typing a price and changing the date once more. The amount is checked after each step,
    // because it must follow a proposed price as well as a typed one.
    void aNewLineIsProposedTheAveragePriceOfItsDate() {
        // The dialog edits the dataset's current row, so the new row has to exist before the
        // dialog is built.
        QVERIFY(issues().insert());
        TfmCorrRashod dialog(dm(), fixture_->ini());
        show(dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Корректировка \\ добавление расхода"));
        QCOMPARE(dialog.focusWidget(), edit(dialog, "NUM_DOK"));
        QCOMPARE(edit(dialog, "OTPR")->text(), QStringLiteral("000001"));
        // Opening the dialog must propose nothing by itself; the sender is filled in, but the
        // price waits for a material.
        QVERIFY(issues().value(u"CENA").isNull());

        // Without a date: the average of the whole period.
        test::pick(button(dialog, "BitBtn2"), material);
        QCOMPARE(price(), 20.0);
        QCOMPARE(issues().value(u"COR_CH").toInt(), 1006);
        // The balance counts the opening stock and the receipt, 10 + 10 units for 100 + 300, and
        // ignores the line still being typed.
        QCOMPARE(dialog.balanceLabel()->text(),
                 QStringLiteral("Остаток : 20.000 ШТ на сумму 400.00 руб."));
        test::retype(edit(dialog, "KOL_VO"), QStringLiteral("2"));
        QCOMPARE(amount(), 40.0);
        QCOMPARE(edit(dialog, "SUMMA")->text(), QStringLiteral("40.00"));

        // A whole date switches to the average as of that day.
        test::typeDate(dateEdit(dialog), test::TestMaterial::day(3));
        // The 3rd lies before the receipt of the 15th, so only the opening stock counts: 100 / 10
        // = 10, and the amount for 2 units drops from 40 to 20.
        QCOMPARE(price(), 10.0);
        QCOMPARE(amount(), 20.0);
        QCOMPARE(edit(dialog, "CENA")->text(), QStringLiteral("10.00"));

        // A price typed by hand goes when the date changes again.
        test::retype(edit(dialog, "CENA"), QStringLiteral("15"));
        QCOMPARE(amount(), 30.0);
        test::typeDate(dateEdit(dialog), test::TestMaterial::day(20));
        // The 20th includes the receipt again, so the average of 20 replaces the typed 15 and the
        // amount goes from 30 to 40.
        QCOMPARE(price(), 20.0);
        QCOMPARE(amount(), 40.0);
        QVERIFY(fixture_->messages().texts().isEmpty());
        dialog.btnCancelClick();
        QCOMPARE(issues().state(), Dataset::State::Browse);
    }

    void tabVisitsTheFieldsInOrder() {
        QVERIFY(issues().insert());
        TfmCorrRashod dialog(dm(), fixture_->ini());
        show(dialog);
        // The last entry repeats the first to prove that the focus wraps around after btnLast.
        // SUMMA is read-only but is still a stop in the order.
        const QStringList order{"NUM_DOK",       "NUM_DOK_POR", "DATE_DOK",  "BitBtn1",
                                "BitBtn2",       "bbtnMat",     "BitBtn3",   "KOL_VO",
                                "KOL_VO_FIKTIV", "CENA",        "SUMMA",     "KOD_A_UCHET",
                                "OPER",          "COR_CH",      "STAV_NDS",  "btnFindObjects",
                                "btnDelObject",  "btnOk",       "btnCancel", "btnLast",
                                "NUM_DOK"};
        QCOMPARE(test::tabOrder(dialog, order.size()), order);
    }

    void aSenderWithoutTheMaterialProposesNoPrice() {
        QVERIFY(issues().insert());
        TfmCorrRashod dialog(dm(), fixture_->ini());
        show(dialog);
        // The price is typed before any material is chosen, so the two picks below show when it
        // survives and when it is replaced.
        test::retype(edit(dialog, "CENA"), QStringLiteral("15"));
        test::retype(edit(dialog, "KOL_VO"), QStringLiteral("2"));
        // Without a material there is nothing to propose.
        test::pick(button(dialog, "bbtnMat"), QStringLiteral("000002"));
        QCOMPARE(price(), 15.0);
        // Warehouse 000002 never held the material: no average, no receipt.
        test::pick(button(dialog, "BitBtn2"), material);
        // With a material chosen, the typed 15 gives way even though there is no average to offer,
        // and the amount of the 2 units falls to zero with it.
        QCOMPARE(price(), 0.0);
        QCOMPARE(amount(), 0.0);
        QCOMPARE(dialog.balanceLabel()->text(),
                 QStringLiteral("Остаток : 0.000 ШТ на сумму 0.00 руб."));
        dialog.btnCancelClick();
    }

    void aStoredLineKeepsItsPrice() {
        const int key =
            material_->addRashod(QStringLiteral("Р-1"), 16, QStringLiteral("000001"), 1, 12.34);
        // The row is opened for editing, not inserted; this is what makes the dialog keep the
        // price and disable the "last document" button.
        editStored(issues(), key);
        TfmCorrRashod dialog(dm(), fixture_->ini());
        show(dialog);
        QVERIFY(!dialog.lastButton()->isEnabled());
        // The stored issue is already taken off: 20 - 1 = 19 units and 400 - 12.34 = 387.66.
        QCOMPARE(dialog.balanceLabel()->text(),
                 QStringLiteral("Остаток : 19.000 ШТ на сумму 387.66 руб."));
        // Added behind the open dialog. A price proposed afresh for the 3rd would be (100 + 1000)
        // / (10 + 1) = 100, so a kept 12.34 cannot be a coincidence.
        material_->addPrihod(QStringLiteral("Т-301"), 2, QStringLiteral("000001"), 1, 1000);
        test::typeDate(dateEdit(dialog), test::TestMaterial::day(3));
        QCOMPARE(price(), 12.34);
        QCOMPARE(edit(dialog, "CENA")->text(), QStringLiteral("12.34"));
        // The balance line was read again: it has the receipt of the 2nd.
        QCOMPARE(dialog.balanceLabel()->text(),
                 QStringLiteral("Остаток : 20.000 ШТ на сумму 1387.66 руб."));
        dialog.btnCancelClick();
    }

    void theSenderIsTheDefaultResponsiblePerson_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("none yet") << QString() << QStringLiteral("000002");
        QTest::newRow("chosen before") << QStringLiteral("400001") << QStringLiteral("400001");
    }

    void theSenderIsTheDefaultResponsiblePerson() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QVERIFY(issues().insert());
        TfmCorrRashod dialog(dm(), fixture_->ini());
        show(dialog);
        // An empty value stands for no choice made, so OTVET is still unset when the sender is
        // picked and takes the sender's code. A person picked earlier must not be overwritten.
        if (!before.isEmpty())
            test::pick(button(dialog, "BitBtn3"), before);
        test::pick(button(dialog, "bbtnMat"), QStringLiteral("000002"));
        QCOMPARE(issues().value(u"OTPR").toString(), QStringLiteral("000002"));
        QCOMPARE(issues().value(u"NAIM_OTPR").toString().trimmed(), QStringLiteral("Склад ГСМ"));
        // Both the dataset and the widget are compared, since a default set in the row alone would
        // leave the user looking at an old value.
        QCOMPARE(issues().value(u"OTVET").toString(), after);
        QCOMPARE(edit(dialog, "OTVET")->text(), after);
        dialog.btnCancelClick();
    }

    void theAmountCannotBeTypedInto() {
        QVERIFY(issues().insert());
        TfmCorrRashod dialog(dm(), fixture_->ini());
        show(dialog);
        // No material is picked, so nothing proposes a price and the amount depends on the two
        // typed numbers alone: 2.5 * 3 = 7.5.
        test::retype(edit(dialog, "CENA"), QStringLiteral("2.5"));
        test::retype(edit(dialog, "KOL_VO"), QStringLiteral("3"));
        QVERIFY(edit(dialog, "SUMMA")->isReadOnly());
        // The keys are really sent to the field, so the test covers typing itself and not just the
        // read-only flag; the 99 must leave no trace in the dataset.
        test::retype(edit(dialog, "SUMMA"), QStringLiteral("99"));
        QCOMPARE(amount(), 7.5);
        // A zero quantity gives a zero amount.
        test::retype(edit(dialog, "KOL_VO"), QStringLiteral("0"));
        QCOMPARE(amount(), 0.0);
        dialog.btnCancelClick();
    }

    void totalsCountTheTypedLineOnce_data() {
        QTest::addColumn<bool>("correction");
        QTest::addColumn<QString>("totalQuantity");
        QTest::addColumn<QString>("totalAmount");
        // The stored document Р-9 of the 16th: 1 at 12.34 and 2 at 20; the typed
        // line is 3 at 10.5.
        QTest::newRow("new line") << false << "6.000"
                                  << "83.84";
        // The first stored line is replaced by the typed one and must not be counted with its old
        // values: 2 + 3 = 5 units and 40 + 31.50 = 71.50.
        QTest::newRow("correction of the first line") << true << "5.000"
                                                      << "71.50";
    }

    // A new line is added on top of the stored ones: 1 + 2 + 3 = 6 units and 12.34 + 40 + 31.50 =
    // 83.84.
    void totalsCountTheTypedLineOnce() {
        QFETCH(bool, correction);
        QFETCH(QString, totalQuantity);
        QFETCH(QString, totalAmount);
        const int first =
            material_->addRashod(QStringLiteral("Р-9"), 16, QStringLiteral("000001"), 1, 12.34);
        material_->addRashod(QStringLiteral("Р-9"), 16, QStringLiteral("000001"), 2, 20);
        if (correction)
            editStored(issues(), first);
        else
            QVERIFY(issues().insert());
        TfmCorrRashod dialog(dm(), fixture_->ini());
        show(dialog);
        // The totals belong to a document, so a new line has to be given the number and date of
        // the stored one before it joins them. A corrected line already has both.
        if (!correction) {
            test::typeText(edit(dialog, "NUM_DOK"), QStringLiteral("Р-9"));
            test::typeDate(dateEdit(dialog), test::TestMaterial::day(16));
        }
        test::retype(edit(dialog, "CENA"), QStringLiteral("10.5"));
        test::retype(edit(dialog, "KOL_VO"), QStringLiteral("3"));
        QCOMPARE(dialog.quantityTotalLabel()->text(),
                 QStringLiteral("Кол-во по докум.: ") + totalQuantity);
        QCOMPARE(dialog.amountTotalLabel()->text(),
                 QStringLiteral("Сумма по докум.: ") + totalAmount);
        dialog.btnCancelClick();
    }

    void okPostsTheIssue() {
        QVERIFY(issues().insert());
        // Set only at the end of the handler, so it stays false when the dialog never opened, when
        // a check inside the handler failed, or when OK left the dialog open.
        bool closed = false;
        // Armed before the call below, because showDocumentEntry() does not return until the modal
        // dialog is closed. A failed QCOMPARE in here leaves the lambda only, not the test.
        test::whenModal<TfmCorrRashod>([&](TfmCorrRashod& dialog) {
            typeIssue(dialog, QStringLiteral("Р-5"), 20, QStringLiteral("300002"),
                      QStringLiteral("400002"), QStringLiteral("2.5"));
            test::pick(button(dialog, "btnFindObjects"), QStringLiteral("003"));
            QCOMPARE(edit(dialog, "KOD_OBJECTS")->text(), QStringLiteral("003"));
            // Choosing an object and removing it again must end as NULL in the table, which is
            // checked below; never choosing one would not exercise the button.
            QTest::mouseClick(child<QPushButton>(dialog, "btnDelObject"), Qt::LeftButton);
            QCOMPARE(edit(dialog, "KOD_OBJECTS")->text(), QString());
            // Return in the quantity field takes the place of a click on OK, so the keyboard way
            // of posting is covered here and the mouse in the tests that follow.
            QTest::keyClick(edit(dialog, "KOL_VO"), Qt::Key_Return);
            closed = !dialog.isVisible();
        });
        documents::showDocumentEntry(documents::DocumentKind::Rashod, dm(), fixture_->ini(),
                                     nullptr);
        // Checked before the closed flag, so that a refused post fails with the text of its
        // message.
        QVERIFY2(fixture_->messages().texts().isEmpty(),
                 qPrintable(fixture_->messages().texts().join(u'|')));
        QVERIFY(closed);
        QCOMPARE(issues().state(), Dataset::State::Browse);

        const QVariantList key{QStringLiteral("Р-5"), material};
        // The name is put into the SQL text because a placeholder can only carry a value, not a
        // column or COUNT(*). The document number and the material stay bound parameters.
        const auto column = [&](const char* name) {
            return fixture_->scalar(
                QStringLiteral("SELECT %1 FROM RASHOD WHERE NUM_DOK = ? AND KOD_MAT = ?")
                    .arg(QString::fromLatin1(name)),
                key);
        };
        QCOMPARE(column("COUNT(*)").toInt(), 1);
        QCOMPARE(column("KOL_VO").toDouble(), 2.5);
        QCOMPARE(column("CENA").toDouble(), 20.0);
        // 2.5 units at the average of 20 as of the 20th.
        QCOMPARE(column("SUMMA").toDouble(), 50.0);
        QCOMPARE(column("OTPR").toString(), QStringLiteral("000001"));
        QCOMPARE(column("POLUCH").toString(), QStringLiteral("300002"));
        QCOMPARE(column("OTVET").toString(), QStringLiteral("400002"));
        QCOMPARE(column("COR_CH").toInt(), 1006);
        QVERIFY(column("KOD_OBJECTS").isNull());
        QCOMPARE(column("DATE_DOK").toDate(), test::TestMaterial::day(20));

        QCOMPARE(stored(QStringLiteral("laNum_Dok_Caption")), QStringLiteral("Р-5"));
        // No order number was typed, and the empty field is remembered as "0".
        QCOMPARE(stored(QStringLiteral("laNum_Dok_Por_Caption")), QStringLiteral("0"));
        QCOMPARE(stored(QStringLiteral("laDateDok_Caption")),
                 test::TestMaterial::day(20).toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(stored(QStringLiteral("laOtpr_Caption")), QStringLiteral("000001"));
        QCOMPARE(stored(QStringLiteral("laPoluch_Caption")), QStringLiteral("300002"));
        QCOMPARE(stored(QStringLiteral("laOtvet_Caption")), QStringLiteral("400002"));
    }

    void anIssueToAnAccountablePersonMirrorsAReceipt() {
        QVERIFY(issues().insert());
        TfmCorrRashod dialog(dm(), fixture_->ini());
        show(dialog);
        typeIssue(dialog, QStringLiteral("Р-8"), 21, QStringLiteral("400003"),
                  QStringLiteral("400003"), QStringLiteral("1.5"));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        QVERIFY2(fixture_->messages().texts().isEmpty(),
                 qPrintable(fixture_->messages().texts().join(u'|')));
        QVERIFY(!dialog.isVisible());
        // The dataset still stands on the posted line, so its IDNUM leads to the receipt through
        // IDNUM_RASHOD. The sender 000001 appears there as POST and the accountable person as
        // POLUCH.
        const QVariant key = issues().value(u"IDNUM");
        QCOMPARE(fixture_
                     ->scalar(QStringLiteral("SELECT KOL_VO FROM PRIHOD WHERE IDNUM_RASHOD = ? "
                                             "AND POLUCH = '400003' AND POST = '000001'"),
                              {key})
                     .toDouble(),
                 1.5);
    }

    void theLastDocumentProposesThePriceOfItsDate() {
        settings::IniFile& ini = fixture_->ini();
        // The settings are written before the dialog is built, under the keys an OK stores them
        // in. The order number is left out on purpose: NUM_DOK_POR must then stay null.
        ini.setValue("Main", "laNum_Dok_Caption", QStringLiteral("Р-6"));
        ini.setValue("Main", "laDateDok_Caption",
                     test::TestMaterial::day(4).toString(QStringLiteral("dd.MM.yyyy")));
        ini.setValue("Main", "laOtpr_Caption", QStringLiteral("000001"));
        ini.setValue("Main", "laPoluch_Caption", QStringLiteral("300003"));
        ini.setValue("Main", "laOtvet_Caption", QStringLiteral("400003"));
        QVERIFY(issues().insert());
        TfmCorrRashod dialog(dm(), fixture_->ini());
        show(dialog);
        test::pick(button(dialog, "BitBtn2"), material);
        // There is no date yet, so this is the whole-period average; the button then brings the
        // 4th and with it a new proposal of 10.
        QCOMPARE(price(), 20.0);
        QTest::mouseClick(dialog.lastButton(), Qt::LeftButton);
        QCOMPARE(issues().value(u"NUM_DOK").toString(), QStringLiteral("Р-6"));
        QVERIFY(issues().value(u"NUM_DOK_POR").isNull());
        QCOMPARE(issues().value(u"POLUCH").toString(), QStringLiteral("300003"));
        QCOMPARE(issues().value(u"OTVET").toString(), QStringLiteral("400003"));
        QCOMPARE(dateEdit(dialog)->date(), test::TestMaterial::day(4));
        QCOMPARE(price(), 10.0);
        dialog.btnCancelClick();
    }

    void anIssueBeyondTheStockIsRefusedAndTheDialogStaysOpen() {
        QVERIFY(issues().insert());
        TfmCorrRashod dialog(dm(), fixture_->ini());
        show(dialog);
        // The stock is 20, so 20.001 exceeds it by the smallest step the three-decimal quantities
        // show.
        typeIssue(dialog, QStringLiteral("Р-7"), 20, QStringLiteral("300002"),
                  QStringLiteral("400002"), QStringLiteral("20.001"));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        const QStringList texts = fixture_->messages().texts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].startsWith(QStringLiteral("На складе осталось всего 20.000 ")),
                 qPrintable(texts[0]));
        QVERIFY(dialog.isVisible());
        // The refused row stays in Insert with the typed quantity, so the user can correct it
        // without typing the line again.
        QCOMPARE(issues().state(), Dataset::State::Insert);
        QCOMPARE(issues().value(u"KOL_VO").toDouble(), 20.001);
        QCOMPARE(child<QLabel>(dialog, "laNum_Dok")->text(), QStringLiteral("Р-7"));

        // Corrected, the same dialog posts the line.
        fixture_->messages().clear();
        // Messages add up until cleared, hence the clear() above; without it the check for an
        // empty list would find the old refusal. Now 4 units at 20 give the 80 read below.
        test::retype(edit(dialog, "KOL_VO"), QStringLiteral("4"));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        QVERIFY2(fixture_->messages().texts().isEmpty(),
                 qPrintable(fixture_->messages().texts().join(u'|')));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(fixture_
                     ->scalar(QStringLiteral("SELECT SUMMA FROM RASHOD WHERE NUM_DOK = ?"),
                              {QStringLiteral("Р-7")})
                     .toDouble(),
                 80.0);
    }
};

// Supplies main(). The class is declared in this .cpp, so its moc output has to be included here
// for Q_OBJECT to link.
QTEST_MAIN(TestDocumentsEntryRashod)
#include "test_documents_entry_rashod.moc"
