// The "&Формы" items of the requisition-waybill and the material card on the
// demo database: the dialogs they show first, the document of the current
// issue or of the focused pane's current material in the preview, read back
// from the PDF the preview saves, and the card's refusals.
#include "documents/print/DemoPrintSession.h"

#include "app/MainMenu.h"
#include "reports/documents/CardMaterialChoice.h"

#include <QAction>
#include <QtTest>

using namespace torvek;
using Pane = app::MainPane;
using Session = test::DemoPrintSession;
using Shown = Session::Shown;

// The tests share one session object, opened before and closed after each test function and data
// row, so a pane or row chosen in one case is chosen anew in the next. A case calls start(), sets
// the pane or row it needs, then clicks a handler and inspects what was collected in Shown.
class TestCardMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<Session> session_;

    // Answers the supplementary information with "дов. № 8".
    app::DocumentMenu::ShowModal answer(Shown& shown) {
        return session_->answer(shown, QStringLiteral("дов. № 8"));
    }

private Q_SLOTS:
    void initTestCase() { session_ = std::make_unique<Session>(); }
    void init() { session_->open(); }
    void cleanup() { session_->close(); }

    void requisitionOfTheCurrentIssue_data() {
        QTest::addColumn<bool>("figures");
        QTest::newRow("М-11") << true;
        QTest::newRow("without quantities") << false;
    }

    // Both handlers get the same answer and pass the same checks. The data row decides which one
    // is clicked and whether a total is expected.
    void requisitionOfTheCurrentIssue() {
        QFETCH(bool, figures);
        session_->start();
        // Read before the click, so the expected number comes from the row that was current when
        // the document was asked for.
        const QString number = Session::current(session_->dm().quRashod, "NUM_DOK");
        Shown shown;
        if (figures)
            session_->click(&app::DocumentMenu::TrebNakladnClick, answer(shown));
        else
            session_->click(&app::DocumentMenu::TrebNakladnNoKolClick, answer(shown));
        QCOMPARE(shown.dialogs, (QStringList{QStringLiteral("fmDopInfo"), QString()}));
        QVERIFY(session_->messages().texts().isEmpty());
        // value(0) gives an empty string when there are no pages, so a missing document fails the
        // title check below instead of indexing an empty list. Once that check passes, last() has
        // a page to return.
        const QString first = shown.pages.value(0);
        QVERIFY2(first.contains(QStringLiteral("Требование-накладная № ") + number),
                 qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Затребовал: ") +
                               Session::current(session_->dm().quRashod, "NAIM_POLUCH") +
                               QStringLiteral(" дов. № 8")));
        QVERIFY(first.contains(QStringLiteral("Через кого: ") +
                               Session::current(session_->dm().quRashod, "NAIM_OTPR")));
        // The total must be there with quantities and absent without them, so one comparison
        // covers both data rows.
        QCOMPARE(shown.pages.last().contains(QStringLiteral("Итого")), figures);
        QVERIFY(shown.pages.last().contains(QStringLiteral("Смирнова Т.П.")));
    }

    void requisitionItemIsWired() {
        session_->start();
        QAction* item =
            session_->window().menu().action(QStringLiteral("&Формы/Требование-накладная"));
        QVERIFY(item && item->isEnabled() && app::MainMenu::available(item));
        QAction* card =
            session_->window().menu().action(QStringLiteral("&Формы/Карточка учета материалов"));
        QVERIFY(card && card->isEnabled() && app::MainMenu::available(card));
        QAction* hidden = session_->window().menu().action(
            QStringLiteral("&Формы/Требование-накладная без кол-ва"));
        // This item must exist but stay out of sight. Its handler is still exercised above, where
        // the click goes to the method and not through the menu.
        QVERIFY(hidden && !hidden->isVisible());
    }

    void cardOfTheFocusedPane_data() {
        QTest::addColumn<Pane>("pane");
        // The column that holds the card's warehouse differs by pane: the sender of an issue, the
        // warehouse of a balance, the receiver of a receipt.
        QTest::addColumn<QString>("warehouseField");
        QTest::newRow("issues") << Pane::Rashod << "OTPR";
        QTest::newRow("balances") << Pane::Ostatky << "SKLAD";
        QTest::newRow("receipts") << Pane::Prihod << "POLUCH";
    }

    void cardOfTheFocusedPane() {
        QFETCH(Pane, pane);
        QFETCH(QString, warehouseField);
        session_->start();
        session_->window().SelectDS(session_->window().grid(pane));
        dataset::Dataset& rows = pane == Pane::Rashod    ? session_->dm().quRashod
                                 : pane == Pane::Ostatky ? session_->dm().quOstatky
                                                         : session_->dm().quPrihod;
        // Leaves the first row, so a card made from the top of the pane instead of its current row
        // would show another code wherever the two materials differ.
        QVERIFY(rows.last());
        const QString material = Session::current(rows, "KOD_MAT");
        // Pins the warehouse of the chosen row, because the name looked for on the page below is a
        // fixed text and not read from the row.
        QCOMPARE(Session::current(rows, qPrintable(warehouseField)), QStringLiteral("000002"));
        Shown shown;
        session_->click(&app::DocumentMenu::KartUchMatClick, answer(shown));
        QVERIFY2(session_->messages().texts().isEmpty(),
                 qPrintable(session_->messages().texts().join(u'|')));
        QCOMPARE(shown.dialogs, (QStringList{QStringLiteral("fmSelDatePeriod"), QString()}));
        const QString first = shown.pages.value(0);
        QVERIFY2(first.contains(QStringLiteral("КАРТОЧКА № ") + material), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Склад ГСМ")));
        QVERIFY(first.contains(Session::current(rows, "NAIM_MAT")));
        QVERIFY(shown.pages.last().contains(QStringLiteral("Карточку заполнил")));
        QVERIFY(shown.pages.last().contains(QStringLiteral("Пользователь: SYSDBA")));
    }

    void cardWithoutADocumentPaneIsRefused() {
        session_->start();
        // This pane is none of the three that the card accepts, so the click must end in the one
        // refusal message, before the period dialog appears.
        session_->window().SelectDS(session_->window().grid(Pane::Sklad));
        Shown shown;
        session_->click(&app::DocumentMenu::KartUchMatClick, answer(shown));
        QCOMPARE(session_->messages().texts(),
                 QStringList{reports::CardMaterialChoice::noPaneRefusal()});
        QVERIFY(shown.dialogs.isEmpty());
    }
};

QTEST_MAIN(TestCardMenu)
#include "test_card_menu.moc"
