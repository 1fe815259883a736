// The materials catalogue on the demo workstation, driven by keys and
// clicks: the balance-account filter with "Все", adding a material through
// its card, the refusals of a duplicate code and of deleting a material in
// use, the code that cannot be changed when correcting, and closing.
#include "CatalogueFixture.h"
#include "widgets/TypeText.h"

#include "catalogues/TfmCorrKart_Mat.h"
#include "catalogues/TfmFindMat.h"
#include "catalogues/TfmKartMat.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"

#include "platform/dataset/Dataset.h"
#include "platform/fb/Statement.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace torvek;
using catalogues::TfmCorrKart_Mat;
using catalogues::TfmKartMat;
using dataset::Dataset;

namespace {

// Chooses an entry of a lookup as the keyboard does.
void choose(widgets::DbLookupCombo& combo, const QString& text) {
    // Works out how many key presses are needed from the position of the text: an entry at index 3
    // takes Home and three steps down. A failed check returns from this helper only, so the
    // calling driver carries on.
    const int index = combo.findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo.setFocus();
    // Home gives a known starting point whatever value the lookup held before.
    QTest::keyClick(&combo, Qt::Key_Home);
    for (int step = 0; step < index; ++step)
        QTest::keyClick(&combo, Qt::Key_Down);
    QCOMPARE(combo.currentIndex(), index);
}

// Finds a card's control by its object name, which is the name of its database field, such as KG.
// The type must match as well, and callers get a reference, so the control has to exist.
template <class T> T& control(QWidget& dialog, const char* field) {
    T* found = dialog.findChild<T*>(QString::fromLatin1(field));
    Q_ASSERT(found);
    return *found;
}

} // namespace

// init() gives each test a fresh session and its own window, not yet shown. The database outlives
// them, so codes added by tests begin with 1099 and cleanup() removes them by that prefix.
class TestCataloguesMaterials : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CatalogueFixture> fixture_;
    // The window works on the fixture's data module and settings file, so it must be destroyed
    // before they are. Being declared after fixture_ ensures that on destruction.
    std::unique_ptr<TfmKartMat> window_;

    data::TdmMain& dm() { return fixture_->dm(); }
    Dataset& materials() { return dm().quKart_Mat; }
    TfmKartMat& window() { return *window_; }

    int count(const QString& sql, const QVariantList& params = {}) {
        return fixture_->scalar(sql, params).toInt();
    }

    // Waits until the window is active before giving the grid the focus, since the tests go on to
    // drive it by keys.
    void showWindow() {
        window().show();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        window().grid()->setFocus();
    }

    // Types a new material into the card that Insert opens, and presses Enter.
    void addMaterial(const QString& code, const QString& name, bool* closed) {
        // Strings are captured by copy and the result through the caller's pointer. That result is
        // set inside the driver, before whenModal() rejects a card still open, so it tells whether
        // Enter itself closed the card.
        test::whenModal<TfmCorrKart_Mat>([=](TfmCorrKart_Mat& card) {
            QCOMPARE(card.focusWidget(), card.codeEdit());
            QVERIFY(!card.codeEdit()->isReadOnly());
            test::typeText(card.codeEdit(), code);
            choose(control<widgets::DbLookupCombo>(card, "KG"), QStringLiteral("Инструмент"));
            test::typeText(&control<widgets::DbEdit>(card, "NAIM"), name);
            // The price is typed with a decimal comma; the adding test expects 12.5 as a number in
            // the table.
            test::typeText(&control<widgets::DbEdit>(card, "CENA"), QStringLiteral("12,5"));
            choose(control<widgets::DbLookupCombo>(card, "KOD_EDM"), QStringLiteral("КГ"));
            choose(control<widgets::DbLookupCombo>(card, "KOD_COUNTRY"), QStringLiteral("Китай"));
            QTest::keyClick(&control<widgets::DbEdit>(card, "NAIM"), Qt::Key_Return);
            *closed = !card.isVisible();
        });
        // Returns only after the card has closed, so the caller can read the result straight away.
        QTest::keyClick(window().grid(), Qt::Key_Insert);
    }

private Q_SLOTS:
    void initTestCase() { fixture_ = std::make_unique<test::CatalogueFixture>(); }

    void init() {
        // The fixture comes first, because the window takes the data module and settings file that
        // reset() has just made.
        fixture_->reset();
        window_ = std::make_unique<TfmKartMat>(dm(), fixture_->ini());
    }

    void cleanup() {
        // The window goes before the rows are deleted, so it is not left showing records removed
        // underneath it.
        window_.reset();
        fixture_->exec(QStringLiteral("DELETE FROM KART_MAT WHERE KOD_MAT LIKE '1099%'"));
    }

    void cleanupTestCase() { fixture_.reset(); }

    void listsEveryMaterialWithTheFilterHidden() {
        showWindow();
        QCOMPARE(window().windowTitle(), QStringLiteral("Корректировка картотеки материалов"));
        QCOMPARE(window().grid()->model()->rowCount(), count("SELECT COUNT(*) FROM KART_MAT"));
        QCOMPARE(window().grid()->model()->headerData(16, Qt::Horizontal).toString(),
                 QStringLiteral("Вес, т"));
        // The filter is hidden unless asked for, and its label must follow it in both states.
        QVERIFY(!window().balanceFilter()->isVisible());
        QVERIFY(!window().balanceFilterLabel()->isVisible());
        window().setBalanceFilterVisible(true);
        QVERIFY(window().balanceFilter()->isVisible());
        QCOMPARE(window().balanceFilterLabel()->text(), QStringLiteral("Балансовый счет"));

        // The expected list is "Все" followed by what GET_BLS returns, in the procedure's own
        // order, so a sorted or shortened filter would fail.
        QStringList accounts{QStringLiteral("Все")};
        fb::Statement bls(dm().Trans, QStringLiteral("SELECT P_BLS FROM GET_BLS"));
        bls.execute();
        while (bls.fetch())
            accounts << bls.value(0).toString().trimmed();
        QStringList items;
        for (int index = 0; index < window().balanceFilter()->count(); ++index)
            items << window().balanceFilter()->itemText(index);
        QCOMPARE(items, accounts);
        // At least two real accounts are needed besides "Все": the filtering test picks the entry
        // at index 2.
        QVERIFY(accounts.size() > 2);
    }

    void filtersByBalanceAccountAndAllAgain() {
        window().setBalanceFilterVisible(true);
        showWindow();
        QComboBox* filter = window().balanceFilter();
        const QString account = filter->itemText(2);
        // The first entry is current when the list opens, so two steps down reach index 2, the
        // account read above.
        QTest::mouseClick(filter, Qt::LeftButton);
        QTest::keyClick(filter->view(), Qt::Key_Down);
        QTest::keyClick(filter->view(), Qt::Key_Down);
        QTest::keyClick(filter->view(), Qt::Key_Return);
        QCOMPARE(filter->currentText(), account);
        // The query receives only the first four characters of the entry, while the visible text
        // stays whole.
        QCOMPARE(materials().param("P_BLS").toString(), account.left(4));
        const int rows = window().grid()->model()->rowCount();
        QCOMPARE(rows, count("SELECT COUNT(*) FROM KART_MAT WHERE BLS = ?", {account.left(4)}));
        // The chosen account must have some materials but not all of them; otherwise a filter that
        // did nothing, or hid everything, could pass.
        QVERIFY(rows > 0 && rows < count("SELECT COUNT(*) FROM KART_MAT"));
        for (int row = 0; row < rows; ++row)
            QVERIFY(window().grid()->model()->index(row, 1).data().toString().startsWith(account));

        QTest::mouseClick(filter, Qt::LeftButton);
        QTest::keyClick(filter->view(), Qt::Key_Home);
        QTest::keyClick(filter->view(), Qt::Key_Return);
        QCOMPARE(filter->currentText(), QStringLiteral("Все"));
        // "Все" is passed to the query as null, not as text, and that lifts the restriction.
        QVERIFY(materials().param("P_BLS").isNull());
        QCOMPARE(window().grid()->model()->rowCount(), count("SELECT COUNT(*) FROM KART_MAT"));
    }

    void filtersByTheFirstFourCharactersOfAnAccount() {
        window().setBalanceFilterVisible(true);
        showWindow();
        // The added entry has a five-digit account, so cutting at four characters is put to the
        // test: 10011 must be looked up as 1001.
        window().balanceFilter()->addItem(QStringLiteral("10011 забалансовый"));
        window().balanceFilter()->setCurrentIndex(window().balanceFilter()->count() - 1);
        // Setting the index from code does not emit the activated() signal that a user's choice
        // does, so the handler is called directly.
        window().cbBLSChange();
        QCOMPARE(materials().param("P_BLS").toString(), QStringLiteral("1001"));
        QCOMPARE(materials().recordCount(),
                 count("SELECT COUNT(*) FROM KART_MAT WHERE BLS = '1001'"));
    }

    void addsAMaterialThroughItsCard() {
        showWindow();
        const int before = count("SELECT COUNT(*) FROM KART_MAT");
        // Starts as false so that the check fails if the card never opens and the driver does not
        // run.
        bool closed = false;
        addMaterial(QStringLiteral("10990001"), QStringLiteral("Метчик М6"), &closed);
        QVERIFY(closed);
        QVERIFY(fixture_->messages().shown().isEmpty());
        QCOMPARE(materials().state(), Dataset::State::Browse);
        QCOMPARE(count("SELECT COUNT(*) FROM KART_MAT"), before + 1);
        // Reads the row back with SQL instead of from the dataset, which shows that it reached the
        // table with codes in place of the names chosen in the lookups.
        fb::Statement stored(dm().Trans,
                             QStringLiteral("SELECT NAIM, BLS, KG, CENA, KOD_EDM, KOD_COUNTRY "
                                            "FROM KART_MAT WHERE KOD_MAT = '10990001'"));
        stored.execute();
        QVERIFY(stored.fetch());
        QCOMPARE(stored.value(0).toString(), QStringLiteral("Метчик М6"));
        // The account was not typed in the card: 1099 is the first four digits of the code
        // 10990001.
        QCOMPARE(stored.value(1).toString(), QStringLiteral("1099"));
        QCOMPARE(stored.value(2).toString(), QStringLiteral("012"));
        QCOMPARE(stored.value(3).toDouble(), 12.5);
        QCOMPARE(stored.value(4).toString(), QStringLiteral("004"));
        QCOMPARE(stored.value(5).toString(), QStringLiteral("156"));
        // The names chosen in the card show in the grid without reading again.
        QCOMPARE(materials().value(u"KOD_MAT").toString(), QStringLiteral("10990001"));
        QCOMPARE(materials().value(u"NAIM_EDM").toString().trimmed(), QStringLiteral("КГ"));
        QCOMPARE(materials().value(u"NAIM_COUNTRY").toString().trimmed(), QStringLiteral("Китай"));
        // The card was given no value for this field either, yet the stored row must have one.
        QVERIFY(!materials().value(u"DATE_M").isNull());
    }

    // Each lookup of the card drops down at most eight rows, longer lists
    // scroll.
    void cardListsDropDownEightRows() {
        showWindow();
        QMap<QString, int> shown;
        int longest = 0;
        test::whenModal<TfmCorrKart_Mat>([&](TfmCorrKart_Mat& card) {
            for (const char* field : {"KG", "KOD_EDM", "KOD_COUNTRY"}) {
                auto& combo = control<widgets::DbLookupCombo>(card, field);
                combo.showPopup();
                QAbstractItemView* list = combo.view();
                // The popup may appear with a delay, and row positions are meaningful only once it
                // is visible.
                QTRY_VERIFY(list->isVisible());
                int visible = 0;
                for (int row = 0; row < combo.count(); ++row) {
                    const QRect rect = list->visualRect(list->model()->index(row, 0));
                    // Only rows lying wholly inside the viewport count, so a ninth row showing in
                    // part does not.
                    if (list->viewport()->rect().contains(rect))
                        ++visible;
                }
                shown[QString::fromLatin1(field)] = visible;
                longest = std::max(longest, combo.count());
                // A list of five entries must show five rows and a list of twenty must show eight.
                QVERIFY2(visible == std::min(combo.count(), 8),
                         qPrintable(QStringLiteral("%1: %2 of %3 rows")
                                        .arg(QString::fromLatin1(field))
                                        .arg(visible)
                                        .arg(combo.count())));
                combo.hidePopup();
            }
            card.reject();
        });
        QTest::keyClick(window().grid(), Qt::Key_Insert);
        // A failed check inside the driver leaves only the driver, so this count confirms that all
        // three lookups were reached.
        QCOMPARE(shown.size(), 3);
        // If every list had eight entries or fewer, the limit would never come into play and the
        // checks above would prove nothing.
        QVERIFY2(longest > 8, "no list is long enough to show the limit");
    }

    void refusesADuplicateCode() {
        showWindow();
        const QString existing =
            fixture_->scalar(QStringLiteral("SELECT MIN(KOD_MAT) FROM KART_MAT")).toString();
        const int before = count("SELECT COUNT(*) FROM KART_MAT");
        // Starts as true, the opposite of what is expected, so a card that never opened cannot
        // pass for one that stayed open.
        bool closed = true;
        addMaterial(existing, QStringLiteral("Двойник"), &closed);
        QVERIFY(!closed);
        QCOMPARE(fixture_->messages().texts(), QStringList{QStringLiteral("Код материала ") +
                                                           existing + QStringLiteral(" уже есть")});
        QCOMPARE(fixture_->messages().shown().first().kind, data::Messages::Kind::Error);
        QCOMPARE(count("SELECT COUNT(*) FROM KART_MAT"), before);
        // The card was rejected by the helper: the row is still being typed.
        QCOMPARE(materials().state(), Dataset::State::Insert);
        // Drops the pending row so that cleanup() does not destroy the window in the middle of an
        // insertion.
        QVERIFY(materials().cancel());
    }

    void escInTheCardDiscardsTheRow() {
        showWindow();
        const int rows = materials().recordCount();
        test::whenModal<TfmCorrKart_Mat>([](TfmCorrKart_Mat& card) {
            test::typeText(card.codeEdit(), QStringLiteral("10990002"));
            // Escape must do more than hide the card: it also cancels the insertion, whereas
            // rejecting the card from code or closing it with its close box leaves the row
            // pending.
            QTest::keyClick(card.codeEdit(), Qt::Key_Escape);
            QVERIFY(!card.isVisible());
        });
        QTest::keyClick(window().grid(), Qt::Key_Insert);
        QCOMPARE(materials().state(), Dataset::State::Browse);
        QCOMPARE(materials().recordCount(), rows);
    }

    void theCodeCannotBeChangedWhenCorrecting() {
        showWindow();
        QVERIFY(materials().moveTo(3));
        const QString code = materials().value(u"KOD_MAT").toString();
        test::whenModal<TfmCorrKart_Mat>([&](TfmCorrKart_Mat& card) {
            QVERIFY(card.codeEdit()->isReadOnly());
            QCOMPARE(card.codeEdit()->text(), code);
            // A locked code is also shown as such, by taking the background colour of the card
            // around it.
            QCOMPARE(card.codeEdit()->palette().color(QPalette::Base),
                     card.palette().color(QPalette::Window));
            test::typeText(card.codeEdit(), QStringLiteral("99"));
            QCOMPARE(card.codeEdit()->text(), code);
            // The account is locked along with the code.
            QVERIFY(control<widgets::DbEdit>(card, "BLS").isReadOnly());
            QCOMPARE(card.windowTitle(), QStringLiteral("Корректировка \\ добавление материала"));
            card.btnCancelClick();
        });
        // A plain E opens the card here; the counterparties test uses Ctrl+E for the same purpose.
        QTest::keyClick(window().grid(), Qt::Key_E);
        QCOMPARE(materials().state(), Dataset::State::Browse);
        QCOMPARE(materials().value(u"KOD_MAT").toString(), code);
    }

    void refusesToDeleteAMaterialInUse() {
        showWindow();
        // A code taken from OSTATKY is certain to be in use, whichever material that is in the
        // demo data.
        const QString used =
            fixture_->scalar(QStringLiteral("SELECT MIN(KOD_MAT) FROM OSTATKY")).toString();
        QVERIFY(materials().locate(QStringLiteral("KOD_MAT"), {used}));
        const int before = count("SELECT COUNT(*) FROM KART_MAT");
        // No answer is queued, because the refusal must come in place of the confirmation: it is
        // the only message expected, and the cursor stays on the material.
        QTest::keyClick(window().grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(fixture_->messages().texts(),
                 QStringList{"Удаляемый материал содержится в остатках, приходе или расходе и не "
                             "может быть удален"});
        QCOMPARE(count("SELECT COUNT(*) FROM KART_MAT"), before);
        QCOMPARE(materials().value(u"KOD_MAT").toString(), used);
    }

    void deletesAnUnusedMaterialAfterConfirmation() {
        fixture_->exec(QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, KG) "
                                      "VALUES ('10990003', 'Лишний', '001', '1099', '001')"));
        showWindow();
        // The row was inserted by SQL, past the dataset, so Ctrl+R reads the list again before the
        // row is looked for.
        QTest::keyClick(window().grid(), Qt::Key_R, Qt::ControlModifier);
        QVERIFY(materials().locate(QStringLiteral("KOD_MAT"), {"10990003"}));
        // The answer has to be queued before the key is pressed, since the question is asked and
        // answered within keyClick().
        fixture_->messages().answer({true});
        QTest::keyClick(window().grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(fixture_->messages().texts(), QStringList{"Удалить запись?"});
        QCOMPARE(count("SELECT COUNT(*) FROM KART_MAT WHERE KOD_MAT = '10990003'"), 0);
    }

    void searchLocatesTheChosenMaterial() {
        showWindow();
        // The code is typed in full, so there is one right record for the search to move the
        // catalogue's cursor to.
        const QString wanted =
            fixture_->scalar(QStringLiteral("SELECT MAX(KOD_MAT) FROM KART_MAT")).toString();
        test::whenModal<catalogues::TfmFindMat>([&](catalogues::TfmFindMat& find) {
            test::typeText(find.findEdit(), wanted);
            QTest::keyClick(find.findEdit(), Qt::Key_Return);
        });
        QTest::keyClick(window().grid(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(materials().value(u"KOD_MAT").toString(), wanted);
    }

    void closingReopensTheMaterialsForAccount0000() {
        window().setBalanceFilterVisible(true);
        showWindow();
        window().balanceFilter()->setCurrentIndex(1);
        window().cbBLSChange();
        // Makes sure the filter is not at 0000 already; otherwise the check after closing would
        // pass without the window having done anything.
        QVERIFY(materials().param("P_BLS").toString() != QStringLiteral("0000"));
        QTest::keyClick(window().grid(), Qt::Key_Escape);
        QVERIFY(!window().isVisible());
        // Closing does not leave the user's filter in place, nor the dataset closed: it is open
        // again with the account set to 0000.
        QCOMPARE(materials().param("P_BLS").toString(), QStringLiteral("0000"));
        QVERIFY(materials().isOpen());
    }

    void aRefusedPendingRowKeepsTheWindowOpen() {
        showWindow();
        // The card was closed with its close box: the empty new row stays.
        test::whenModal<TfmCorrKart_Mat>([](TfmCorrKart_Mat& card) {
            test::typeText(card.codeEdit(), QStringLiteral("1099"));
            card.close();
        });
        QTest::keyClick(window().grid(), Qt::Key_Insert);
        // Closing the card in this way neither stores nor discards the row, and this state is what
        // the rest of the test needs.
        QCOMPARE(materials().state(), Dataset::State::Insert);
        // Closing the window runs into the pending row, which is refused for its empty group, so
        // the window must stay for the user to deal with it.
        QTest::mouseClick(window().closeButton(), Qt::LeftButton);
        QVERIFY(window().isVisible());
        QCOMPARE(fixture_->messages().texts(), QStringList{"Код группы не может быть пустым"});
        // Once the row is cancelled nothing is pending, and the same window closes without
        // objection.
        QVERIFY(materials().cancel());
        window().close();
        QVERIFY(!window().isVisible());
    }
};

QTEST_MAIN(TestCataloguesMaterials)
#include "test_catalogues_materials.moc"
