// The main window's menu opens the balances, receipts and issues lists and
// one material's movements modally, on the warehouse selected in its pane;
// the document panes are re-read again once a list is closed.
#include "app/StartupFixture.h"

#include "support/TestDatabase.h"

#include "app/MainMenu.h"
#include "data/Session.h"
#include "widgets/DbGrid.h"
#include "widgets/DefaultErrorBox.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

using namespace torvek;

namespace {

// What was true while the window the menu opened was showing.
struct Shown {
    // Taken from the meta object, so it holds the qualified name, such as
    // torvek::documents::TfmPrihod.
    QString className;
    QString caption;
    bool modal = false;
    // Starts as true, the opposite of what the three list rows expect, so a window that never
    // opened cannot pass for one of them.
    bool paneRefiltering = true;
};

} // namespace

// The demo database is built once and serves the whole run, while the fixture with the main window
// is made anew for each test function and data row.
class TestDocumentListsMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    // Declared after the database, so it is destroyed first if both are still alive when the
    // object goes.
    std::unique_ptr<test::StartupFixture> fixture_;

    app::TfmMain& window() { return fixture_->window(); }

    // Each test calls this itself before touching the menu. The settings must point at the
    // database before FormShow() runs, and the wait lets the window become active before a modal
    // one opens over it.
    void start() {
        fixture_->deskSettings(database_->path());
        QCOMPARE(window().FormShow(), app::TfmMain::StartResult::Running);
        window().show();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }

    // The item's window runs its own event loop, so trigger() does not return until that window is
    // closed. The zero timer is therefore queued first: it fires inside the nested loop, notes the
    // state and closes the window, which lets the call below come back.
    Shown trigger(QAction& item) {
        Shown shown;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Without a dialog the result keeps its defaults, and the caller's class name and
            // modal checks then fail.
            if (!dialog)
                return;
            // Read before close(), because the caller expects the session flag to be true again
            // once the window is gone.
            shown = {QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle(),
                     dialog->isModal(), data::Session::current().paneRefiltering};
            dialog->close();
        });
        item.trigger();
        return shown;
    }

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>(test::TestDatabase::Options{.demo = true});
    }

    void init() {
        fixture_ = std::make_unique<test::StartupFixture>();
        widgets::DefaultErrorBox::setMessages(&fixture_->messages());
    }

    void cleanup() {
        // The answer is in place before close(), so a question asked while closing does not find
        // it missing.
        fixture_->messages().answer({true});
        window().close();
        fixture_.reset();
        // The messages came from the fixture just destroyed, so the pointer given in init() is
        // dropped.
        widgets::DefaultErrorBox::setMessages(nullptr);
    }

    void cleanupTestCase() { database_.reset(); }

    // Paths spell the menu texts with their ampersands. The three lists expect refiltering to be
    // off while they show.
    void itemsOpenTheirWindows_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("paneRefiltering");
        QTest::newRow("balances") << "&Справочники/О&статки"
                                  << "torvek::documents::TfmOstatky"
                                  << "Корректировка остатков (Склад: 000001)" << false;
        QTest::newRow("receipts") << "&Справочники/При&ход"
                                  << "torvek::documents::TfmPrihod"
                                  << "Корректировка прихода (Склад: 000001)" << false;
        QTest::newRow("issues") << "&Справочники/Расхо&д"
                                << "torvek::documents::TfmRashod"
                                << "Корректировка расхода (Склад: 000001)" << false;
        // This window leaves the panes' refiltering on, unlike the lists.
        QTest::newRow("one material") << "&Ввод/Движения материала за период"
                                      << "torvek::documents::TfmOneMat"
                                      << "Движения материала за месяц" << true;
    }

    void itemsOpenTheirWindows() {
        QFETCH(QString, path);
        QFETCH(QString, className);
        QFETCH(QString, caption);
        QFETCH(bool, paneRefiltering);
        start();
        QAction* item = window().menu().action(path);
        QVERIFY(item && item->isEnabled());
        QVERIFY(app::MainMenu::available(item));
        const Shown shown = trigger(*item);
        QCOMPARE(shown.className, className);
        QCOMPARE(shown.caption, caption);
        QVERIFY(shown.modal);
        QCOMPARE(shown.paneRefiltering, paneRefiltering);
        // Both checks hold for all four rows: nothing modal is left behind, and refiltering is on
        // whatever it was during the window.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(data::Session::current().paneRefiltering);
    }

    // A list's own row moves leave the panes as they were until it closes.
    void panesFollowTheWarehouseAgainAfterAList() {
        start();
        QAction* item = window().menu().action(QStringLiteral("&Справочники/При&ход"));
        QTimer::singleShot(0, this, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Moves the warehouse cursor while the list is open, which would change PAR_SKLAD if
            // the panes were following.
            fixture_->dm().quKart_Post.next();
            dialog->close();
        });
        item->trigger();
        // Still the first warehouse, although the cursor was moved inside the list.
        QCOMPARE(fixture_->dm().quPrihod.param(QStringLiteral("PAR_SKLAD")).toString(),
                 QStringLiteral("000001"));
        // Going back to the first row makes the step to the second a real move after the list has
        // closed, wherever the cursor was left.
        fixture_->dm().quKart_Post.first();
        fixture_->dm().quKart_Post.next();
        QCOMPARE(fixture_->dm().quPrihod.param(QStringLiteral("PAR_SKLAD")).toString(),
                 QStringLiteral("000002"));
    }
};

QTEST_MAIN(TestDocumentListsMenu)
#include "test_document_lists_menu.moc"
