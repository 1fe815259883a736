// The receipt entry dialog on the demo workstation, typed into as a user
// does: the balance line and the lookups, the price and the document totals
// that follow the typed quantity and amount, OK that remembers the document
// and posts (or stays open when the rules refuse), "&Последний", and a
// stored line whose amount opening and saving leave alone.
#include "EntryDriving.h"
#include "EntryTestCase.h"

#include "documents/entry/DocumentEntry.h"
#include "documents/entry/TfmCorrPrihod.h"

#include <QLabel>

using namespace torvek;
using dataset::Dataset;
using documents::TfmCorrPrihod;

namespace {

const QString material = QString::fromLatin1(test::TestMaterial::code);

} // namespace

// Each test puts the shared quPrihod dataset into insert or edit state before the dialog is built,
// because the dialog works on the dataset's current line. Checks look at three places: the dataset
// for what the dialog has set, the PRIHOD table for what was posted, and the settings file for
// what was remembered.
class TestDocumentsEntryPrihod : public test::EntryTestCase {
    Q_OBJECT

    Dataset& receipts() { return dm().quPrihod; }

    // Applies "FIELD=text" steps to the dialog's edits, in order.
    static void typeSteps(QWidget& dialog, const QStringList& steps) {
        // Each step needs an equals sign, since parts[1] is read without a check. Typing goes
        // through retype(), so a later step for the same field replaces the earlier text and the
        // dialog reacts as it would to a user.
        for (const QString& step : steps) {
            const QStringList parts = step.split(u'=');
            test::retype(edit(dialog, qPrintable(parts[0])), parts[1]);
        }
    }

private Q_SLOTS:
    void init() {
        fixture_->reset();
        // Together the three rows give warehouse 000001 a balance of 10 + 4 + 6 = 20 for 500 + 200
        // + 330 = 1030. The two receipts share number and day, so they form one document of 10 for
        // 530, which the totals test builds on.
        material_->addOstatky(QStringLiteral("000001"), 10, 500);
        material_->addPrihod(QStringLiteral("Т-100"), 5, QStringLiteral("000001"), 4, 200);
        material_->addPrihod(QStringLiteral("Т-100"), 5, QStringLiteral("000001"), 6, 330);
        // The rows were inserted by SQL behind the dataset's back, so it has to read them in
        // before a test uses it.
        QVERIFY(receipts().refresh());
    }

    void balanceLineFollowsTheLookups() {
        QVERIFY(receipts().insert());
        TfmCorrPrihod dialog(dm(), fixture_->ini());
        show(dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Корректировка \\ добавление прихода"));
        QCOMPARE(dialog.focusWidget(), edit(dialog, "NUM_DOK"));
        QVERIFY(dialog.lastButton()->isEnabled());
        // A new receipt already has a recipient, so choosing the material alone is enough to bring
        // up the balance below.
        QCOMPARE(edit(dialog, "POLUCH")->text(), QStringLiteral("000001"));
        // No material yet: zeros and no unit, so two blanks before the amount.
        QCOMPARE(dialog.balanceLabel()->text(),
                 QStringLiteral("Остаток : 0.000  на сумму 0.00 руб."));

        test::pick(button(dialog, "BitBtn2"), material);
        QCOMPARE(edit(dialog, "KOD_MAT")->text(), material);
        QCOMPARE(receipts().value(u"NAIM_MAT").toString().trimmed(),
                 QStringLiteral("Краска проверочная"));
        // The correspondent account was empty and is filled from the material with 1006.
        QCOMPARE(receipts().value(u"COR_CH").toInt(), 1006);
        QCOMPARE(dialog.balanceLabel()->text(),
                 QStringLiteral("Остаток : 20.000 ШТ на сумму 1030.00 руб."));

        // The supplier does not touch the balance; a search closed without OK
        // changes nothing.
        test::pickNothing(button(dialog, "BitBtn1"), QStringLiteral("210002"));
        QVERIFY(receipts().value(u"POST").isNull());
        test::pick(button(dialog, "BitBtn1"), QStringLiteral("210002"));
        QCOMPARE(receipts().value(u"POST").toString(), QStringLiteral("210002"));
        QCOMPARE(receipts().value(u"NAIM_POST").toString().trimmed(),
                 QStringLiteral("ООО «Хозторг»"));

        // The material has no rows in warehouse 000002, so the balance drops to zero. The unit
        // stays in the text, since it comes from the material and not from the stock.
        test::pick(button(dialog, "bbtnMat"), QStringLiteral("000002"));
        QCOMPARE(receipts().value(u"POLUCH").toString(), QStringLiteral("000002"));
        QCOMPARE(receipts().value(u"NAIM_POLUCH").toString().trimmed(),
                 QStringLiteral("Склад ГСМ"));
        QCOMPARE(dialog.balanceLabel()->text(),
                 QStringLiteral("Остаток : 0.000 ШТ на сумму 0.00 руб."));
        QVERIFY(fixture_->messages().texts().isEmpty());
        // Cancelling must also drop the unposted insert, which the return to Browse shows.
        dialog.btnCancelClick();
        QCOMPARE(receipts().state(), Dataset::State::Browse);
    }

    void tabVisitsTheFieldsInOrder() {
        QVERIFY(receipts().insert());
        TfmCorrPrihod dialog(dm(), fixture_->ini());
        show(dialog);
        // Twenty stops and then NUM_DOK again to show the wrap. btnLast is among them only because
        // the line is new: a correction disables that button, and Tab skips disabled controls.
        const QStringList order{"NUM_DOK",      "NUM_DOK_POR", "DATE_DOK",   "BitBtn1",
                                "BitBtn2",      "bbtnMat",     "KOL_VO",     "KOL_VO_FIKTIV",
                                "COR_CH",       "SUMMA",       "OPER",       "KOD_A_UCHET",
                                "STR_COMP",     "PLACE_STELL", "PLACE_CELL", "NUM_SOPR_DOK",
                                "NUM_PLAT_DOK", "btnOk",       "btnCancel",  "btnLast",
                                "NUM_DOK"};
        QCOMPARE(test::tabOrder(dialog, order.size()), order);
    }

    // The account typed before, 6001, differs from the material's 1006, so the result tells
    // whether choosing a material overwrote it.
    void aChosenMaterialKeepsACorrAccount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("corrAccount");
        QTest::newRow("none yet") << QString() << 1006;
        QTest::newRow("typed before") << QStringLiteral("6001") << 6001;
    }

    void aChosenMaterialKeepsACorrAccount() {
        QFETCH(QString, typed);
        QFETCH(int, corrAccount);
        QVERIFY(receipts().insert());
        TfmCorrPrihod dialog(dm(), fixture_->ini());
        show(dialog);
        // An empty text means the field is left untouched, so it is still null when the material
        // is chosen.
        if (!typed.isEmpty())
            test::retype(edit(dialog, "COR_CH"), typed);
        test::pick(button(dialog, "BitBtn2"), material);
        // The dataset and the edit are both checked, as a value set by the lookup must also reach
        // the control.
        QCOMPARE(receipts().value(u"COR_CH").toInt(), corrAccount);
        QCOMPARE(edit(dialog, "COR_CH")->text(), QString::number(corrAccount));
    }

    void aMaterialCodeWithoutABalanceAccountFailsTheCorrAccount() {
        // A material whose balance account contains letters, which the numeric correspondent
        // account field cannot take.
        fixture_->exec(QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, CENA) "
                                      "VALUES ('АБ120001', 'Без счета', '001', 'АБ12', 1)"));
        QVERIFY(receipts().insert());
        TfmCorrPrihod dialog(dm(), fixture_->ini());
        show(dialog);
        test::pick(button(dialog, "BitBtn2"), QStringLiteral("АБ120001"));
        // Removed before the checks because a failing QCOMPARE leaves the function at once, and
        // cleanup() clears only the stock of the shared material, not catalogue rows.
        fixture_->exec(QStringLiteral("DELETE FROM KART_MAT WHERE KOD_MAT = 'АБ120001'"));
        QCOMPARE(fixture_->messages().texts(),
                 QStringList{"Значение «АБ12» не подходит для поля «Корр. счет»"});
        // The refused account does not undo the rest of the lookup: code, name and unit stay, and
        // only COR_CH remains null.
        QCOMPARE(receipts().value(u"KOD_MAT").toString(), QStringLiteral("АБ120001"));
        QCOMPARE(receipts().value(u"NAIM_MAT").toString().trimmed(), QStringLiteral("Без счета"));
        QVERIFY(receipts().value(u"COR_CH").isNull());
        QCOMPARE(dialog.balanceLabel()->text(),
                 QStringLiteral("Остаток : 0.000 ШТ на сумму 0.00 руб."));
    }

    // Each row lists typing steps and the price expected after the last of them; an empty QVariant
    // stands for no price at all. 4 and 10 give 2.5. A zero quantity cannot divide, so the 2.5
    // stays, while a zero amount is a valid 0 / 4 = 0.
    void priceFollowsQuantityAndAmount_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QVariant>("price");
        QTest::newRow("amount over quantity")
            << QStringList{"KOL_VO=4", "SUMMA=10"} << QVariant(2.5);
        QTest::newRow("zero quantity keeps the price")
            << QStringList{"KOL_VO=4", "SUMMA=10", "KOL_VO=0"} << QVariant(2.5);
        QTest::newRow("zero amount")
            << QStringList{"KOL_VO=4", "SUMMA=10", "SUMMA=0"} << QVariant(0.0);
        // Text that is no number must not count as zero: the price stays at 10 / 3 and does not
        // fall to 0.
        QTest::newRow("not a number keeps the price")
            << QStringList{"KOL_VO=3", "SUMMA=10", "SUMMA=x1"} << QVariant(10.0 / 3);
        // 1,25 over 0,5 is 2.5, so the comma has to be read as a decimal separator in both fields.
        QTest::newRow("decimal comma") << QStringList{"KOL_VO=0,5", "SUMMA=1,25"} << QVariant(2.5);
        QTest::newRow("quantity alone") << QStringList{"KOL_VO=3"} << QVariant();
    }

    void priceFollowsQuantityAndAmount() {
        QFETCH(QStringList, steps);
        QFETCH(QVariant, price);
        QVERIFY(receipts().insert());
        TfmCorrPrihod dialog(dm(), fixture_->ini());
        show(dialog);
        typeSteps(dialog, steps);
        QCOMPARE(receipts().value(u"CENA").isNull(), price.isNull());
        if (!price.isNull()) {
            QCOMPARE(receipts().value(u"CENA").toDouble(), price.toDouble());
            // The edit shows two decimals while the dataset keeps the full quotient: 10 / 3 is
            // displayed as 3.33 but not stored rounded.
            QCOMPARE(edit(dialog, "CENA")->text(), QString::number(price.toDouble(), 'f', 2));
        }
        // Without a document date the totals are not asked for.
        QCOMPARE(dialog.quantityTotalLabel()->text(), QStringLiteral("Кол-во по докум:"));
        QCOMPARE(dialog.amountTotalLabel()->text(), QStringLiteral("Сумма по докум:"));
    }

    // The totals must add the typed line to the stored ones without counting a corrected line
    // twice. A new 2 for 100 gives 4 + 6 + 2 = 12 and 200 + 330 + 100 = 630. Correcting the first
    // line to 5 for 260 replaces its 4 for 200, giving 5 + 6 = 11 and 260 + 330 = 590.
    void totalsCountTheTypedLineOnce_data() {
        QTest::addColumn<bool>("correction");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("totalQuantity");
        QTest::addColumn<QString>("totalAmount");
        // The stored document: 4 for 200 and 6 for 330.
        QTest::newRow("new line") << false << "2"
                                  << "100"
                                  << "12.000"
                                  << "630.00";
        QTest::newRow("correction of the first line") << true << "5"
                                                      << "260"
                                                      << "11.000"
                                                      << "590.00";
    }

    void totalsCountTheTypedLineOnce() {
        QFETCH(bool, correction);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, totalQuantity);
        QFETCH(QString, totalAmount);
        if (correction) {
            // The lowest key belongs to the line init() added first, the 4 for 200 that the
            // expected totals replace.
            const int first = fixture_
                                  ->scalar(QStringLiteral("SELECT MIN(IDNUM) FROM PRIHOD "
                                                          "WHERE KOD_MAT = ?"),
                                           {material})
                                  .toInt();
            editStored(receipts(), first);
        } else {
            QVERIFY(receipts().insert());
        }
        TfmCorrPrihod dialog(dm(), fixture_->ini());
        show(dialog);
        // The last document can be brought back only into a new line; a correction has its own
        // values to keep.
        QCOMPARE(dialog.lastButton()->isEnabled(), !correction);
        // A new line joins the stored document by its number and date, so both are typed before
        // the quantities. The corrected line already has them.
        if (!correction) {
            test::typeText(edit(dialog, "NUM_DOK"), QStringLiteral("Т-100"));
            test::typeDate(dateEdit(dialog), test::TestMaterial::day(5));
        }
        test::retype(edit(dialog, "KOL_VO"), quantity);
        test::retype(edit(dialog, "SUMMA"), amount);
        QCOMPARE(dialog.quantityTotalLabel()->text(),
                 QStringLiteral("Кол-во по докум.: ") + totalQuantity);
        QCOMPARE(dialog.amountTotalLabel()->text(),
                 QStringLiteral("Сумма по докум.: ") + totalAmount);
        dialog.btnCancelClick();
    }

    void okPostsTheReceipt() {
        QVERIFY(receipts().insert());
        bool closed = false;
        // Fills the whole dialog as a user would and then presses Return in an ordinary field,
        // which must act like OK. The handler is registered first because showDocumentEntry()
        // returns only once the dialog has closed.
        test::whenModal<TfmCorrPrihod>([&](TfmCorrPrihod& dialog) {
            test::typeText(edit(dialog, "NUM_DOK"), QStringLiteral("П-7"));
            test::typeText(edit(dialog, "NUM_DOK_POR"), QStringLiteral("12"));
            test::typeDate(dateEdit(dialog), test::TestMaterial::day(10));
            test::pick(button(dialog, "BitBtn1"), QStringLiteral("210001"));
            test::pick(button(dialog, "BitBtn2"), material);
            test::retype(edit(dialog, "KOL_VO"), QStringLiteral("3"));
            test::retype(edit(dialog, "SUMMA"), QStringLiteral("150"));
            test::retype(edit(dialog, "PLACE_STELL"), QStringLiteral("Стеллаж 4"));
            QTest::keyClick(edit(dialog, "PLACE_STELL"), Qt::Key_Return);
            closed = !dialog.isVisible();
        });
        documents::showDocumentEntry(documents::DocumentKind::Prihod, dm(), fixture_->ini(),
                                     nullptr);
        // A rule that refused the post would leave its message here, and the texts are joined into
        // the failure output to show which one it was.
        QVERIFY2(fixture_->messages().texts().isEmpty(),
                 qPrintable(fixture_->messages().texts().join(u'|')));
        QVERIFY(closed);
        QCOMPARE(receipts().state(), Dataset::State::Browse);

        const QVariantList key{QStringLiteral("П-7"), material};
        // The name is placed into the SELECT as it stands, so an expression such as COUNT(*) works
        // as well as a column. Number and material together pick out the one row just posted.
        const auto column = [&](const char* name) {
            return fixture_->scalar(
                QStringLiteral("SELECT %1 FROM PRIHOD WHERE NUM_DOK = ? AND KOD_MAT = ?")
                    .arg(QString::fromLatin1(name)),
                key);
        };
        QCOMPARE(column("COUNT(*)").toInt(), 1);
        QCOMPARE(column("KOL_VO").toDouble(), 3.0);
        QCOMPARE(column("SUMMA").toDouble(), 150.0);
        // Never typed: it follows from 150 / 3.
        QCOMPARE(column("CENA").toDouble(), 50.0);
        QCOMPARE(column("NUM_DOK_POR").toInt(), 12);
        QCOMPARE(column("COR_CH").toInt(), 1006);
        // Nobody chose a recipient, so this is the one the new line started with.
        QCOMPARE(column("POLUCH").toString(), QStringLiteral("000001"));
        QCOMPARE(column("POST").toString(), QStringLiteral("210001"));
        QCOMPARE(column("DATE_DOK").toDate(), test::TestMaterial::day(10));
        // The period is stored as its first day, independent of the document's date on day 10.
        QCOMPARE(column("OT_PERIOD").toDate(), test::CatalogueFixture::periodStart());
        QCOMPARE(column("PLACE_STELL").toString().trimmed(), QStringLiteral("Стеллаж 4"));

        // stored() loads the settings file afresh from disk, so these checks also prove that the
        // values were written out and not just kept in memory.
        QCOMPARE(stored(QStringLiteral("laNum_Dok1_Caption")), QStringLiteral("П-7"));
        QCOMPARE(stored(QStringLiteral("laNum_Dok_Por1_Caption")), QStringLiteral("12"));
        QCOMPARE(stored(QStringLiteral("laDateDok1_Caption")),
                 test::TestMaterial::day(10).toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(stored(QStringLiteral("laPost1_Caption")), QStringLiteral("210001"));
        QCOMPARE(stored(QStringLiteral("laPoluch1_Caption")), QStringLiteral("000001"));
    }

    void aRefusedPostStaysOpenAndHasRemembered() {
        QVERIFY(receipts().insert());
        TfmCorrPrihod dialog(dm(), fixture_->ini());
        show(dialog);
        test::typeText(edit(dialog, "NUM_DOK"), QStringLiteral("П-8"));
        test::typeDate(dateEdit(dialog), test::TestMaterial::day(11));
        test::pick(button(dialog, "BitBtn1"), QStringLiteral("210003"));
        test::pick(button(dialog, "BitBtn2"), material);
        // Has to come after the material is chosen, since choosing one fills an empty account with
        // 1006 again. Left empty, it is what makes the post fail.
        test::retype(edit(dialog, "COR_CH"), QString());
        test::retype(edit(dialog, "KOL_VO"), QStringLiteral("1"));
        test::retype(edit(dialog, "SUMMA"), QStringLiteral("50"));
        QTest::keyClick(edit(dialog, "SUMMA"), Qt::Key_Enter);

        QCOMPARE(fixture_->messages().texts(), QStringList{"Корр. счет не может быть пустым"});
        QVERIFY(dialog.isVisible());
        // The line survives the refusal as typed: still inserting, quantity 1 in the dataset, and
        // no row in the table.
        QCOMPARE(receipts().state(), Dataset::State::Insert);
        QCOMPARE(receipts().value(u"KOL_VO").toDouble(), 1.0);
        QCOMPARE(fixture_
                     ->scalar(QStringLiteral("SELECT COUNT(*) FROM PRIHOD WHERE NUM_DOK = ?"),
                              {QStringLiteral("П-8")})
                     .toInt(),
                 0);
        const auto caption = [&](const char* label) {
            return child<QLabel>(dialog, label)->text();
        };
        // The captions already hold this document although the post failed, so remembering happens
        // before posting and does not depend on its success.
        QCOMPARE(caption("laNum_Dok1"), QStringLiteral("П-8"));
        // NUM_DOK_POR was never typed and is remembered as 0, not as an empty text.
        QCOMPARE(caption("laNum_Dok_Por1"), QStringLiteral("0"));
        QCOMPARE(caption("laDateDok1"),
                 test::TestMaterial::day(11).toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(caption("laPost1"), QStringLiteral("210003"));
        QCOMPARE(caption("laPoluch1"), QStringLiteral("000001"));

        // Esc discards the line; closing saves what was remembered.
        QTest::keyClick(edit(dialog, "SUMMA"), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(receipts().state(), Dataset::State::Browse);
        QCOMPARE(stored(QStringLiteral("laNum_Dok1_Caption")), QStringLiteral("П-8"));
        QCOMPARE(stored(QStringLiteral("laPost1_Caption")), QStringLiteral("210003"));
    }

    void theCloseBoxLeavesTheLineToTheCaller() {
        // Taken before the insert, so that the count at the end shows whether the abandoned line
        // left a row behind.
        const int rows = receipts().recordCount();
        QVERIFY(receipts().insert());
        // Starts as a state the test does not expect, so the comparison fails if the handler never
        // runs.
        Dataset::State whileClosing = Dataset::State::Inactive;
        test::whenModal<TfmCorrPrihod>([&](TfmCorrPrihod& dialog) {
            test::retype(edit(dialog, "KOL_VO"), QStringLiteral("2"));
            dialog.close();
            // Read right after closing: the close box, unlike Cancel or Escape, leaves the insert
            // pending. showDocumentEntry() then ends it, so Browse is seen only after that call
            // returns.
            whileClosing = receipts().state();
        });
        documents::showDocumentEntry(documents::DocumentKind::Prihod, dm(), fixture_->ini(),
                                     nullptr);
        QCOMPARE(whileClosing, Dataset::State::Insert);
        QCOMPARE(receipts().state(), Dataset::State::Browse);
        QCOMPARE(receipts().recordCount(), rows);
    }

    // The button must work both with a filled settings section and on a workstation where no
    // receipt has been entered yet.
    void lastDocumentBringsBackTheRememberedValues_data() {
        QTest::addColumn<bool>("remembered");
        QTest::newRow("nothing remembered yet") << false;
        QTest::newRow("remembered") << true;
    }

    void lastDocumentBringsBackTheRememberedValues() {
        QFETCH(bool, remembered);
        if (remembered) {
            // Written before the dialog is built, under the keys that a real OK leaves behind. The
            // recipient 000004 differs from the 000001 of a new line, so a restored value can be
            // told from the preset one.
            settings::IniFile& ini = fixture_->ini();
            ini.setValue("Main", "laNum_Dok1_Caption", QStringLiteral("П-9"));
            ini.setValue("Main", "laNum_Dok_Por1_Caption", QStringLiteral("33"));
            ini.setValue("Main", "laDateDok1_Caption",
                         test::TestMaterial::day(3).toString(QStringLiteral("dd.MM.yyyy")));
            ini.setValue("Main", "laPost1_Caption", QStringLiteral("210002"));
            ini.setValue("Main", "laPoluch1_Caption", QStringLiteral("000004"));
        }
        QVERIFY(receipts().insert());
        TfmCorrPrihod dialog(dm(), fixture_->ini());
        show(dialog);
        // Kept for comparison: bringing back the last document changes the recipient but must
        // leave the balance line as it was.
        const QString balance = dialog.balanceLabel()->text();
        QTest::mouseClick(dialog.lastButton(), Qt::LeftButton);
        QVERIFY(fixture_->messages().texts().isEmpty());
        QCOMPARE(dialog.balanceLabel()->text(), balance);
        // Holds in both cases: the supplier's code may come back, but its name is not looked up
        // along with it.
        QVERIFY(receipts().value(u"NAIM_POST").isNull());
        // With nothing remembered the click must not write blanks or zeros: the fields stay null
        // and the preset recipient stays in place.
        if (!remembered) {
            QVERIFY(receipts().value(u"NUM_DOK").isNull());
            QVERIFY(receipts().value(u"DATE_DOK").isNull());
            QVERIFY(receipts().value(u"POST").isNull());
            QCOMPARE(receipts().value(u"POLUCH").toString(), QStringLiteral("000001"));
            return;
        }
        QCOMPARE(receipts().value(u"NUM_DOK").toString(), QStringLiteral("П-9"));
        QCOMPARE(receipts().value(u"NUM_DOK_POR").toInt(), 33);
        QCOMPARE(receipts().value(u"DATE_DOK").toDate(), test::TestMaterial::day(3));
        QCOMPARE(receipts().value(u"POST").toString(), QStringLiteral("210002"));
        QCOMPARE(receipts().value(u"POLUCH").toString(), QStringLiteral("000004"));
        // The controls must show the restored values too, not just the dataset.
        QCOMPARE(edit(dialog, "NUM_DOK")->text(), QStringLiteral("П-9"));
        QCOMPARE(dateEdit(dialog)->date(), test::TestMaterial::day(3));
    }

    void aStoredLineKeepsItsAmount() {
        // A VAT rate of 20 on an amount of 200 makes any recalculation visible, since adding or
        // taking out the tax would change the 200.
        const int key =
            material_->addPrihod(QStringLiteral("Т-200"), 7, QStringLiteral("000001"), 4, 200, 20);
        editStored(receipts(), key);
        TfmCorrPrihod dialog(dm(), fixture_->ini());
        show(dialog);
        QVERIFY(!dialog.lastButton()->isEnabled());
        QVERIFY(!edit(dialog, "STAV_NDS")->isVisible());
        QCOMPARE(edit(dialog, "SUMMA")->text(), QStringLiteral("200.00"));
        QCOMPARE(edit(dialog, "IDNUM")->text(), QString::number(key));
        // OK without any typing, so whatever differs in the table afterwards was changed by
        // opening or saving the line.
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        QVERIFY2(fixture_->messages().texts().isEmpty(),
                 qPrintable(fixture_->messages().texts().join(u'|')));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT SUMMA FROM PRIHOD WHERE IDNUM = ?"), {key})
                     .toDouble(),
                 200.0);
        // The rate's edit is hidden, yet the stored 20 has to survive the save.
        QCOMPARE(
            fixture_->scalar(QStringLiteral("SELECT STAV_NDS FROM PRIHOD WHERE IDNUM = ?"), {key})
                .toInt(),
            20);
    }
};

QTEST_MAIN(TestDocumentsEntryPrihod)
#include "test_documents_entry_prihod.moc"
