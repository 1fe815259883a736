// The counterparties catalogue on the demo workstation: it lists every kind
// while the document panes stay as they were, and on closing the warehouse
// list is back (the own warehouse alone in single-warehouse mode); the card
// keeps an existing code and refuses a duplicate one.
#include "CatalogueFixture.h"
#include "widgets/TypeText.h"

#include "catalogues/TfmCorrKart_Post.h"
#include "catalogues/TfmKartPost.h"
#include "data/Session.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"

#include "platform/dataset/Dataset.h"

#include <QPushButton>
#include <QtTest>

using namespace torvek;
using catalogues::TfmCorrKart_Post;
using catalogues::TfmKartPost;
using dataset::Dataset;

// The database is made once for the suite, but each test calls reset() itself, because the
// warehouse mode differs between them. cleanup() depends on that call, since it deletes through
// the current data module.
class TestCataloguesCounterparties : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CatalogueFixture> fixture_;

    data::TdmMain& dm() { return fixture_->dm(); }
    Dataset& counterparties() { return dm().quKart_Post; }

    int count(const QString& sql) { return fixture_->scalar(sql).toInt(); }

    // Reads the codes by row number, without moving the dataset's current record, so calling it
    // does not disturb the position a test is checking.
    QStringList warehouses() {
        QStringList codes;
        for (int row = 0; row < counterparties().recordCount(); ++row)
            codes << counterparties()
                         .rowValue(row, counterparties().fieldByName(u"SKLAD").index())
                         .toString();
        return codes;
    }

private Q_SLOTS:
    void initTestCase() { fixture_ = std::make_unique<test::CatalogueFixture>(); }

    void cleanup() {
        // Only the "new" row of the adding test stores this code. Without the delete, that code
        // would already be taken the next time it was added to this database.
        fixture_->exec(QStringLiteral("DELETE FROM KART_POST WHERE SKLAD = '590001'"));
    }

    void cleanupTestCase() { fixture_.reset(); }

    void listsEveryKindWithoutReloadingThePanes_data() {
        QTest::addColumn<bool>("singleWarehouse");
        QTest::addColumn<QStringList>("afterClosing");
        QTest::newRow("all warehouses")
            << false << QStringList{"000001", "000002", "000003", "000004"};
        QTest::newRow("single warehouse") << true << QStringList{"000001"};
    }

    void listsEveryKindWithoutReloadingThePanes() {
        QFETCH(bool, singleWarehouse);
        QFETCH(QStringList, afterClosing);
        fixture_->reset(singleWarehouse);
        // Checks the starting list first, so the same comparison after closing proves that the
        // list was restored and not merely left at some other content.
        QCOMPARE(warehouses(), afterClosing);
        int paneOpens = 0;
        // Counts openings of one document pane. The handler is attached after reset(), which makes
        // a new data module and would lose it, and so the openings done by reset() are not
        // counted.
        dm().quPrihod.setHandler(Dataset::Event::AfterOpen, [&](Dataset&) { ++paneOpens; });
        {
            // The inner block limits the window's lifetime: pane refiltering is off as soon as the
            // window is constructed, and is checked to be on again once the window is destroyed.
            TfmKartPost window(dm(), fixture_->ini());
            QVERIFY(!data::Session::current().paneRefiltering);
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QCOMPARE(window.windowTitle(),
                     QStringLiteral("Корректировка картотеки получателей / поставщиков"));
            QCOMPARE(window.grid()->model()->rowCount(), count("SELECT COUNT(*) FROM KART_POST"));
            // With both parameters null the query is limited neither by kind nor by warehouse, so
            // the grid has as many rows as the table.
            QVERIFY(counterparties().param("P_VID_POST").isNull());
            QVERIFY(counterparties().param("P_SKLAD").isNull());
            window.grid()->setFocus();
            // The current counterparty changes six times under the document panes, and the counter
            // must still be zero afterwards.
            for (int step = 0; step < 6; ++step)
                QTest::keyClick(window.grid(), Qt::Key_Down);
            QCOMPARE(counterparties().recNo(), 6);
            QCOMPARE(paneOpens, 0);
            QTest::keyClick(window.grid(), Qt::Key_Escape);
            QVERIFY(!window.isVisible());
            // The window is hidden but not yet destroyed here, so the list and its kind parameter
            // 001 must be restored by closing itself.
            QCOMPARE(warehouses(), afterClosing);
            QCOMPARE(counterparties().param("P_VID_POST").toString(), QStringLiteral("001"));
            QCOMPARE(paneOpens, 0);
        }
        QVERIFY(data::Session::current().paneRefiltering);
    }

    void theCodeCannotBeChangedWhenCorrecting() {
        fixture_->reset();
        TfmKartPost window(dm(), fixture_->ini());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(counterparties().moveTo(2));
        const QString code = counterparties().value(u"SKLAD").toString();
        // The driver is armed before the key is pressed, because keyClick() does not return until
        // the modal card has closed.
        test::whenModal<TfmCorrKart_Post>([&](TfmCorrKart_Post& card) {
            QCOMPARE(card.windowTitle(), QStringLiteral("Корректировка \\ добавление поставщика"));
            QVERIFY(card.codeEdit()->isReadOnly());
            test::typeText(card.codeEdit(), QStringLiteral("7"));
            QCOMPARE(card.codeEdit()->text(), code);
            card.btnCancelClick();
        });
        QTest::keyClick(window.grid(), Qt::Key_E, Qt::ControlModifier);
        // Cancelling the card must also end the edit it began, leaving no half-changed record
        // behind.
        QCOMPARE(counterparties().state(), Dataset::State::Browse);
    }

    // An empty message list stands for success, and the test derives its other expectations from
    // it: the card closes and the table grows by one row.
    void addsAndRefusesADuplicateCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("new") << "590001" << QStringList{};
        QTest::newRow("duplicate")
            << "000002" << QStringList{"Такой код получателя/поставщика уже есть"};
        QTest::newRow("short") << "5900"
                               << QStringList{"Код получателя/поставщика должен быть 6-значным"};
    }

    void addsAndRefusesADuplicateCode() {
        QFETCH(QString, code);
        QFETCH(QStringList, messages);
        fixture_->reset();
        TfmKartPost window(dm(), fixture_->ini());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const int before = count("SELECT COUNT(*) FROM KART_POST");
        bool closed = false;
        test::whenModal<TfmCorrKart_Post>([&](TfmCorrKart_Post& card) {
            test::typeText(card.codeEdit(), code);
            auto* name = card.findChild<widgets::DbEdit*>(QStringLiteral("NAIM"));
            test::typeText(name, QStringLiteral("ООО «Новый поставщик»"));
            auto* kind = card.findChild<widgets::DbLookupCombo*>(QStringLiteral("VID_POST"));
            kind->setFocus();
            // Home selects the first kind and two steps down reach the third, whose code 003 is
            // expected in the stored row.
            QTest::keyClick(kind, Qt::Key_Home);
            QTest::keyClick(kind, Qt::Key_Down);
            QTest::keyClick(kind, Qt::Key_Down);
            QTest::mouseClick(card.okButton(), Qt::LeftButton);
            // Visibility is noted inside the driver, because whenModal() rejects a card left open
            // as soon as the driver returns; afterwards a refused card would look closed too.
            closed = !card.isVisible();
        });
        QTest::keyClick(window.grid(), Qt::Key_Insert);
        QCOMPARE(fixture_->messages().texts(), messages);
        QCOMPARE(closed, messages.isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM KART_POST"), before + (messages.isEmpty() ? 1 : 0));
        if (messages.isEmpty()) {
            QCOMPARE(counterparties().value(u"VID_POST").toString(), QStringLiteral("003"));
            // The kind's name in the catalogue row must match the lookup's current record, so the
            // grid shows the name as well as the code. Both sides are trimmed, so padding does not
            // count.
            QCOMPARE(counterparties().value(u"NAIM_VID_POST").toString().trimmed(),
                     dm().quKart_Vid_Post.value(u"NAIM").toString().trimmed());
        } else {
            // After a refusal the new row is still pending, so it is dropped before the window is
            // destroyed at the end of the test.
            QVERIFY(counterparties().cancel());
        }
    }
};

QTEST_MAIN(TestCataloguesCounterparties)
#include "test_catalogues_counterparties.moc"
