// The write-off objects and countries windows on the demo workstation: the
// next free code proposed in a new row's card, the refusals of the data
// module, the report buttons, and the group selection dialog.
#include "CatalogueFixture.h"
#include "widgets/TypeText.h"

#include "catalogues/TfmCorrCountry.h"
#include "catalogues/TfmCorrObjects.h"
#include "catalogues/TfmKartCountry.h"
#include "catalogues/TfmKartObjects.h"
#include "catalogues/TfmSelGroup.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"

#include "platform/dataset/Dataset.h"
#include "platform/fb/Statement.h"

#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace torvek;
using dataset::Dataset;

namespace {

// Any table other than KART_OBJECTS gives the countries window.
std::unique_ptr<catalogues::SmallCatalogueWindow>
makeWindow(const QString& table, data::TdmMain& dm, settings::IniFile& ini) {
    if (table == "KART_OBJECTS")
        return std::make_unique<catalogues::TfmKartObjects>(dm, ini);
    return std::make_unique<catalogues::TfmKartCountry>(dm, ini);
}

} // namespace

// Unlike a suite that shares one state, this one resets the fixture before each test and each data
// row. The test that empties KART_OBJECTS still restores its rows itself and checks that it did.
class TestCataloguesSmall : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CatalogueFixture> fixture_;

    data::TdmMain& dm() { return fixture_->dm(); }
    int count(const QString& sql) { return fixture_->scalar(sql).toInt(); }

    // A snapshot of the objects. The fixed order by KOD lets two snapshots be compared row by row,
    // and each row can be passed back unchanged as the parameters of an INSERT.
    QList<QVariantList> objects() {
        QList<QVariantList> rows;
        fb::Statement statement(dm().Trans,
                                QStringLiteral("SELECT KOD, NAIM FROM KART_OBJECTS ORDER BY KOD"));
        statement.execute();
        while (statement.fetch())
            rows << QVariantList{statement.value(0), statement.value(1)};
        return rows;
    }

private Q_SLOTS:
    void initTestCase() { fixture_ = std::make_unique<test::CatalogueFixture>(); }
    void init() { fixture_->reset(); }
    void cleanupTestCase() { fixture_.reset(); }

    void windowsHaveTheirShape_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("report");
        QTest::newRow("objects") << "KART_OBJECTS"
                                 << "Корректировка картотеки объектов списания" << true;
        QTest::newRow("countries") << "KART_COUNTRY"
                                   << "Корректировка картотеки стран происхождения" << false;
    }

    void windowsHaveTheirShape() {
        QFETCH(QString, table);
        QFETCH(QString, caption);
        QFETCH(bool, report);
        auto window = makeWindow(table, dm(), fixture_->ini());
        // Visibility of the buttons can only be judged once the window is shown.
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->grid()->model()->rowCount(),
                 count(QStringLiteral("SELECT COUNT(*) FROM ") + table));
        QStringList titles;
        for (int section = 0; section < window->grid()->model()->columnCount(); ++section)
            titles << window->grid()->model()->headerData(section, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Код", "Наименование", "Дата модиф.", "Пользователь"}));
        QVERIFY(!window->findButton()->isVisible());
        QCOMPARE(window->reportButton()->isVisible(), report);
        QCOMPARE(window->designButton()->isVisible(), report);
        // Checked for both windows: where the report button is hidden it must still be disabled
        // and carry the same hint.
        QVERIFY(!window->reportButton()->isEnabled());
        QCOMPARE(window->reportButton()->toolTip(), QStringLiteral("Ещё не доступно"));
    }

    // The proposed code is the greatest one plus one, padded to three digits: "041" gives "042",
    // and an empty table gives "001". For countries the greatest code is not inserted by the test;
    // it states what the demo data must already hold.
    void aNewRowComesWithTheNextFreeCode_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("greatest");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("no objects") << "KART_OBJECTS"
                                    << ""
                                    << "001";
        QTest::newRow("objects up to 041") << "KART_OBJECTS"
                                           << "041"
                                           << "042";
        QTest::newRow("countries up to 643") << "KART_COUNTRY"
                                             << "643"
                                             << "644";
    }

    void aNewRowComesWithTheNextFreeCode() {
        QFETCH(QString, table);
        QFETCH(QString, greatest);
        QFETCH(QString, proposed);
        const QList<QVariantList> demoObjects = objects();
        // Only the objects are emptied and refilled. The countries keep their demo rows, since
        // materials refer to them.
        if (table == "KART_OBJECTS") {
            fixture_->exec(QStringLiteral("DELETE FROM KART_OBJECTS"));
            if (!greatest.isEmpty())
                fixture_->exec(QStringLiteral("INSERT INTO KART_OBJECTS (KOD, NAIM) VALUES (?, ?)"),
                               {greatest, QStringLiteral("Последний")});
        }
        // Created after the table has been prepared, so the window opens on the rows this case
        // needs.
        auto window = makeWindow(table, dm(), fixture_->ini());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->grid()->setFocus();
        QTest::keyClick(window->grid(), Qt::Key_R, Qt::ControlModifier);
        Dataset* rows = window->dataset();
        // Taken before Insert is pressed, so that exactly one added record can be required
        // afterwards.
        const int before = rows->recordCount();
        QString shown;
        bool closed = false;
        // The handler has to be in place before Insert is pressed, because the card is modal and
        // the key press returns only after it has closed. By then shown and closed are filled in.
        test::whenModal<catalogues::SmallCatalogueEntry>(
            [&](catalogues::SmallCatalogueEntry& card) {
                // Read before anything is typed, so it is the code proposed by the program.
                shown = card.codeEdit()->text();
                // Inside the lambda a failed check leaves only the lambda; closed then stays false
                // and the outer check fails as well.
                QCOMPARE(card.focusWidget(), card.codeEdit());
                test::typeText(card.findChild<widgets::DbEdit*>(QStringLiteral("NAIM")),
                               QStringLiteral("Новая запись"));
                // Return in the code field must accept the card, so closed records whether it went
                // away without a click on OK.
                QTest::keyClick(card.codeEdit(), Qt::Key_Return);
                closed = !card.isVisible();
            });
        QTest::keyClick(window->grid(), Qt::Key_Insert);
        QCOMPARE(shown, proposed);
        QVERIFY(closed);
        QVERIFY(fixture_->messages().shown().isEmpty());
        QCOMPARE(rows->recordCount(), before + 1);
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KOD = '%2'").arg(table, proposed)),
            1);
        // The test's own rows go first, recognised by name. In the empty-table case the new row
        // holds "001", a code the demo objects also use, so it must be gone before they return.
        fixture_->exec(QStringLiteral("DELETE FROM %1 WHERE NAIM = 'Новая запись' OR NAIM = "
                                      "'Последний'")
                           .arg(table));
        if (table == "KART_OBJECTS")
            for (const QVariantList& row : demoObjects)
                fixture_->exec(QStringLiteral("INSERT INTO KART_OBJECTS (KOD, NAIM) VALUES (?, ?)"),
                               row);
        // Confirms the restoration, and for countries that the objects were never touched.
        QCOMPARE(objects(), demoObjects);
    }

    // Each row breaks one rule only: a taken code with a new name, a taken name with another code,
    // and a one-digit code with a new name. The single expected message therefore does not depend
    // on the order in which the rules are tested.
    void refusalsReachTheUser_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("object code") << "KART_OBJECTS"
                                     << "001"
                                     << "Другое"
                                     << "Такой код уже есть";
        QTest::newRow("country name") << "KART_COUNTRY"
                                      << "999"
                                      << "Китай"
                                      << "Такое наименование уже есть";
        QTest::newRow("short code") << "KART_COUNTRY"
                                    << "9"
                                    << "Атлантида"
                                    << "Код должен быть 3-значным";
    }

    void refusalsReachTheUser() {
        QFETCH(QString, table);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        auto window = makeWindow(table, dm(), fixture_->ini());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        bool open = false;
        test::whenModal<catalogues::SmallCatalogueEntry>(
            [&](catalogues::SmallCatalogueEntry& card) {
                // The card opens with a proposed code; selecting it makes the typed one replace it
                // instead of being added to it.
                card.codeEdit()->selectAll();
                test::typeText(card.codeEdit(), code);
                test::typeText(card.findChild<widgets::DbEdit*>(QStringLiteral("NAIM")), name);
                QTest::mouseClick(card.okButton(), Qt::LeftButton);
                // A refusal must leave the card open for correction. This is noted before Escape,
                // which then abandons the row and ends the modal card.
                open = card.isVisible();
                QTest::keyClick(card.codeEdit(), Qt::Key_Escape);
            });
        QTest::keyClick(window->grid(), Qt::Key_Insert);
        QVERIFY(open);
        // Comparing the whole list also rules out a second message, for example one raised by
        // Escape.
        QCOMPARE(fixture_->messages().texts(), QStringList{message});
        // The abandoned insert must not stay pending in the dataset.
        QCOMPARE(window->dataset()->state(), Dataset::State::Browse);
    }

    void aCountryInUseIsNotDeleted() {
        catalogues::TfmKartCountry window(dm(), fixture_->ini());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The delete key acts on the current row, so the shared dataset is first moved to 643, a
        // country the demo materials use.
        QVERIFY(dm().quKart_Country.locate(QStringLiteral("KOD"), {"643"}));
        QTest::keyClick(window.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(fixture_->messages().texts(),
                 QStringList{"Удаляемый код страны происхождения используется в номенклатуре "
                             "материалов и не может быть удален"});
        QCOMPARE(count("SELECT COUNT(*) FROM KART_COUNTRY WHERE KOD = '643'"), 1);
    }

    void groupSelectionReordersAndAnswers() {
        catalogues::TfmSelGroup dialog(dm());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Выбор группы материалов"));
        QString chosen;
        // Queued before exec(), which blocks until the dialog is answered.
        QTimer::singleShot(0, &dialog, [&] {
            const QHeaderView* header = dialog.grid()->horizontalHeader();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
            const QAbstractItemModel* model = dialog.grid()->model();
            // The statement returns many names, but scalar() yields the first, which should now
            // head the reordered grid.
            QCOMPARE(model->index(0, 1).data().toString().trimmed(),
                     fixture_->scalar(QStringLiteral("SELECT NAIM FROM KART_GROUP ORDER BY NAIM"))
                         .toString()
                         .trimmed());
            // The third row is picked so that the answer differs from the row at the top; this
            // needs at least three groups.
            QTest::mouseClick(dialog.grid()->viewport(), Qt::LeftButton, {},
                              dialog.grid()->visualRect(model->index(2, 0)).center());
            // Read before OK, while the grid still shows the row that was clicked.
            chosen = model->index(2, 0).data().toString();
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        // The answer is the current record of the data module's group dataset, which the dialog
        // must leave on the chosen row.
        QCOMPARE(dm().quKart_Group.value(u"NRG").toString(), chosen);

        // The same dialog is run a second time, and closing it without a choice must count as a
        // rejection, not repeat the earlier acceptance.
        QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestCataloguesSmall)
#include "test_catalogues_small.moc"
