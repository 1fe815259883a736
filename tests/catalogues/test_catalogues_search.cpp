// The six search dialogs on the demo workstation: their shape, literal
// quotes and "%" in the typed text, the column choice taking effect with
// the next text, the reporting period of the document members, and the
// write-off objects ordered by name.
#include "CatalogueFixture.h"
#include "widgets/TypeText.h"

#include "catalogues/TfmFindMat.h"
#include "catalogues/TfmFindObjects.h"
#include "catalogues/TfmFindOst.h"
#include "catalogues/TfmFindPolPost.h"
#include "catalogues/TfmFindPrih.h"
#include "catalogues/TfmFindRash.h"
#include "data/Session.h"
#include "support/LocaleRun.h"

#include "platform/dataset/Dataset.h"
#include "platform/fb/Statement.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace torvek;
using catalogues::TfmFindMat;
using widgets::SearchDialog;

namespace {

// Any name not listed ends in TfmFindRash, so a misspelled member in a data table builds the
// issues dialog and shows up as a wrong caption, not as a null pointer.
std::unique_ptr<SearchDialog> makeMember(const QString& name, data::TdmMain& dm) {
    if (name == "TfmFindMat")
        return std::make_unique<catalogues::TfmFindMat>(dm);
    if (name == "TfmFindPolPost")
        return std::make_unique<catalogues::TfmFindPolPost>(dm);
    if (name == "TfmFindObjects")
        return std::make_unique<catalogues::TfmFindObjects>(dm);
    if (name == "TfmFindOst")
        return std::make_unique<catalogues::TfmFindOst>(dm);
    if (name == "TfmFindPrih")
        return std::make_unique<catalogues::TfmFindPrih>(dm);
    return std::make_unique<catalogues::TfmFindRash>(dm);
}

// Reads what the user would see, the display text with its formats, not the raw values. Trimming
// drops padding, and serverColumn() trims too, so the two lists compare directly.
QStringList column(const SearchDialog& dialog, int index) {
    QStringList values;
    const QAbstractItemModel* model = dialog.grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->index(row, index).data().toString().trimmed();
    return values;
}

QStringList titles(const SearchDialog& dialog) {
    QStringList texts;
    const QAbstractItemModel* model = dialog.grid()->model();
    for (int section = 0; section < model->columnCount(); ++section)
        texts << model->headerData(section, Qt::Horizontal).toString();
    return texts;
}

// Relies on searchButton() returning null past the last choice: the index must run from 0 without
// gaps, or the list ends early.
QStringList radioCaptions(const SearchDialog& dialog) {
    QStringList texts;
    for (int item = 0; dialog.searchButton(item); ++item)
        texts << dialog.searchButton(item)->text();
    return texts;
}

} // namespace

// One fixture serves the whole run and is reset just once, in initTestCase(). Changes made by one
// test are therefore seen by the next, so a test that alters demo rows has to put them back
// itself. The two rows added at the start stay until cleanupTestCase().
class TestCataloguesSearch : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CatalogueFixture> fixture_;

    data::TdmMain& dm() { return fixture_->dm(); }

    // A null or non-numeric answer becomes 0, so callers that compare counts also check that the
    // number is above zero where an empty result would prove nothing.
    int count(const QString& sql, const QVariantList& params = {}) {
        return fixture_->scalar(sql, params).toInt();
    }

    // Takes the first column of each row, in the order the statement gives. It reads through the
    // data module's own transaction object, Trans.
    QStringList serverColumn(const char* sql) {
        QStringList values;
        fb::Statement statement(dm().Trans, QString::fromUtf8(sql));
        statement.execute();
        while (statement.fetch())
            values << statement.value(0).toString().trimmed();
        return values;
    }

private Q_SLOTS:
    void initTestCase() {
        fixture_ = std::make_unique<test::CatalogueFixture>();
        fixture_->reset();
        // Names that a spliced statement could not survive.
        fixture_->exec(QStringLiteral("INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) "
                                      "VALUES ('500001', 'Кафе ''Уют'' и К', '003')"));
        // The doubled apostrophes are SQL escaping; the stored name is Лента 50_50 'двойная'. It
        // holds both a quote and an underscore, which gives those searches a row to find. It has
        // no percent sign, so the "%" search depends on a demo material that has one.
        fixture_->exec(QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, KG) "
                                      "VALUES ('10099999', 'Лента 50_50 ''двойная''', '001', "
                                      "'1009', '001')"));
    }

    // Runs before each data row as well as each plain test, so a check for no messages covers that
    // row alone.
    void init() { fixture_->messages().clear(); }

    // The rows are deleted while the fixture still exists. Note the two resets: fixture_->reset()
    // calls the fixture's own method, while fixture_.reset() destroys the fixture.
    void cleanupTestCase() {
        fixture_->exec(QStringLiteral("DELETE FROM KART_POST WHERE SKLAD = '500001'"));
        fixture_->exec(QStringLiteral("DELETE FROM KART_MAT WHERE KOD_MAT = '10099999'"));
        fixture_.reset();
    }

    void membersHaveTheirShape_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("findButton");
        QTest::newRow("materials")
            << "TfmFindMat"
            << "Поиск материалов" << QStringList{"Код", "Наименование", "Цена"}
            << QStringList{"Коду", "Наименованию", "Цене"} << true;
        QTest::newRow("counterparties")
            << "TfmFindPolPost"
            << "Поиск получателей / поставщиков" << QStringList{"Код", "Наименование"}
            << QStringList{"Коду", "Наименованию"} << true;
        QTest::newRow("write-off objects")
            << "TfmFindObjects"
            << "Поиск объектов списания" << QStringList{"Код", "Наименование"}
            << QStringList{"Коду", "Наименованию"} << false;
        // The choices are not in the order of the grid columns here: choice 0 searches by
        // material, while grid column 0 shows the warehouse. A choice index must not be used as a
        // column index for this member.
        QTest::newRow("balances") << "TfmFindOst"
                                  << "Поиск остатков"
                                  << QStringList{"Код склада", "Код материала", "Кол-во"}
                                  << QStringList{"Коду материала", "Коду склада", "Количеству"}
                                  << true;
        QTest::newRow("receipts") << "TfmFindPrih"
                                  << "Поиск прихода"
                                  << QStringList{"№ докум.", "Код получ.", "Код поставщика",
                                                 "Код материала", "Кол-во"}
                                  << QStringList{"№документа", "Получателю", "Поставщику",
                                                 "Материалу", "Количеству"}
                                  << true;
        // Choices 1 and 2 are sender then recipient, but grid columns 1 and 2 are recipient then
        // sender.
        QTest::newRow("issues") << "TfmFindRash"
                                << "Поиск расхода"
                                << QStringList{"№ докум.", "Код получателя", "Код отправителя",
                                               "Код материала", "Кол-во"}
                                << QStringList{"№ документа", "Отправителю", "Получателю",
                                               "Материалу", "Количеству"}
                                << true;
    }

    void membersHaveTheirShape() {
        QFETCH(QString, member);
        QFETCH(QString, caption);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, items);
        QFETCH(bool, findButton);
        auto dialog = makeMember(member, dm());
        // isVisible() is false for any child of a window not yet shown, so the find button could
        // not be judged without this. Waiting for activation also settles the focus that is
        // checked below.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QCOMPARE(dialog->windowTitle(), caption);
        QCOMPARE(titles(*dialog), columns);
        QCOMPARE(radioCaptions(*dialog), items);
        QVERIFY(dialog->searchButton(0)->isChecked());
        QCOMPARE(dialog->focusWidget(), dialog->findEdit());
        QCOMPARE(dialog->findButton()->isVisible(), findButton);
        // Nothing has been typed yet, so the button must be disabled; this also holds for the
        // member that hides it.
        QVERIFY(!dialog->findButton()->isEnabled());
        // Only the write-off objects open with rows.
        QCOMPARE(dialog->grid()->model()->rowCount() > 0, member == "TfmFindObjects");
    }

    // The last two rows tell literal from wildcard matching. Used as patterns, "1%" and "1_0"
    // would both match the added code 10099999, the second through its leading "100". Taken
    // literally they match no code, hence false.
    void typedQuotesAndWildcardsMatchLiterally_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("quote in a counterparty") << "TfmFindPolPost" << 1 << "'" << true;
        QTest::newRow("quoted word") << "TfmFindPolPost" << 1 << "'Уют'" << true;
        QTest::newRow("quote in a material") << "TfmFindMat" << 1 << "'" << true;
        QTest::newRow("percent") << "TfmFindMat" << 1 << "%" << true;
        QTest::newRow("underscore") << "TfmFindMat" << 1 << "_" << true;
        QTest::newRow("percent in a code") << "TfmFindMat" << 0 << "1%" << false;
        QTest::newRow("underscore in a code") << "TfmFindMat" << 0 << "1_0" << false;
    }

    void typedQuotesAndWildcardsMatchLiterally() {
        QFETCH(QString, member);
        QFETCH(int, item);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        auto dialog = makeMember(member, dm());
        // The choice is made before typing because a column takes effect only with the next text.
        dialog->searchButton(item)->setChecked(true);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        test::typeText(dialog->findEdit(), typed);

        // Only the two members named in the data table are told apart here; another member would
        // need its own table.
        const bool materials = member == "TfmFindMat";
        const QString table = materials ? "KART_MAT" : "KART_POST";
        const QString field = dialog->searchedField();
        // The server's own count of values holding the text, by position.
        const int expected = count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE "
                                                  "POSITION(CAST(? AS VARCHAR(20)) IN %2) > 0")
                                       .arg(table, field),
                                   {typed});
        // Without this, a missing demo row would make both counts zero and the comparison below
        // would pass without testing anything.
        QCOMPARE(expected > 0, found);
        // The choice index doubles as the grid column, which holds for materials and
        // counterparties since their choices follow their columns.
        const QStringList values = column(*dialog, item);
        QCOMPARE(values.size(), expected);
        for (const QString& value : values)
            QVERIFY2(value.contains(typed), qPrintable(value));
        QVERIFY(fixture_->messages().shown().isEmpty());
    }

    // Types "1001" under the code choice, switches to the name choice, and expects the rows to
    // stay until the text changes.
    void anotherColumnTakesEffectWithTheNextText() {
        TfmFindMat dialog(dm());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        test::typeText(dialog.findEdit(), QStringLiteral("1001"));
        const int byCode = dialog.grid()->model()->rowCount();
        QCOMPARE(byCode, count("SELECT COUNT(*) FROM KART_MAT WHERE KOD_MAT LIKE '%1001%'"));
        QTest::mouseClick(dialog.searchButton(1), Qt::LeftButton);
        QVERIFY(dialog.searchButton(1)->isChecked());
        QVERIFY(!dialog.searchButton(0)->isChecked());
        QCOMPARE(dialog.grid()->model()->rowCount(), byCode);
        // Backspace turns "1001" into "100", and this text is now searched in NAIM, hence '%100%'
        // in the expected count.
        QTest::keyClick(dialog.findEdit(), Qt::Key_Backspace);
        QCOMPARE(dialog.grid()->model()->rowCount(),
                 count("SELECT COUNT(*) FROM KART_MAT WHERE NAIM LIKE '%100%'"));
    }

    // Prices and quantities show as everywhere else: "7.10", not "7.1".
    void figuresShowWithTheirFormats() {
        // The price is left in place: the row belongs to this run and goes in cleanupTestCase().
        fixture_->exec(QStringLiteral("UPDATE KART_MAT SET CENA = 7.1 WHERE KOD_MAT = '10099999'"));
        TfmFindMat dialog(dm());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        test::typeText(dialog.findEdit(), QStringLiteral("10099999"));
        // The one-element list also requires that the full code finds exactly one row.
        QCOMPARE(column(dialog, 2), QStringList{test::LocaleRun::decimal(QStringLiteral("7.10"))});
    }

    void okAnswersWithTheChosenMaterial() {
        TfmFindMat dialog(dm());
        // exec() blocks, so the typing must be queued first; the zero timer fires once the
        // dialog's own event loop runs.
        QTimer::singleShot(0, &dialog, [&] {
            test::typeText(dialog.findEdit(), QStringLiteral("10099999"));
            QTest::keyClick(dialog.findEdit(), Qt::Key_Return);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        // The answer is read after exec() has returned, so the chosen row must outlast the closing
        // of the dialog.
        QCOMPARE(dialog.value("KOD_MAT").toString(), QStringLiteral("10099999"));
        QCOMPARE(dialog.value("NAIM").toString(), QStringLiteral("Лента 50_50 'двойная'"));
    }

    void documentMembersKeepToThePeriod_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("table");
        QTest::newRow("balances") << "TfmFindOst"
                                  << "OSTATKY";
        QTest::newRow("receipts") << "TfmFindPrih"
                                  << "PRIHOD";
        QTest::newRow("issues") << "TfmFindRash"
                                << "RASHOD";
    }

    // Moves one row to the month before, searches, counts what the server has within the period,
    // and puts the row back before any check. A failing QVERIFY or QCOMPARE returns at once and
    // would leave the row displaced for later tests.
    void documentMembersKeepToThePeriod() {
        QFETCH(QString, member);
        QFETCH(QString, table);
        // A row of the month before must not be found.
        const QDate before = test::CatalogueFixture::periodStart().addMonths(-1);
        fixture_->exec(QStringLiteral("UPDATE %1 SET OT_PERIOD = ? WHERE IDNUM = "
                                      "(SELECT MIN(IDNUM) FROM %1)")
                           .arg(table),
                       {before});
        auto dialog = makeMember(member, dm());
        dialog->searchButton(1)->setChecked(true); // a warehouse column
        test::typeText(dialog->findEdit(), QStringLiteral("0"));
        const data::Session& session = data::Session::current();
        // Both ends of the period are included, and the searched field comes from the dialog, so
        // the count follows the selected choice.
        const int inPeriod = count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE OT_PERIOD >= ? "
                                                  "AND OT_PERIOD <= ? AND %2 LIKE ?")
                                       .arg(table, dialog->searchedField()),
                                   {session.periodStart, session.periodEnd(), "%0%"});
        // The row is found again by its date, which requires that no demo row of this table
        // already lies on that day.
        fixture_->exec(QStringLiteral("UPDATE %1 SET OT_PERIOD = ? WHERE OT_PERIOD = ?").arg(table),
                       {session.periodStart, before});
        QVERIFY(inPeriod > 0);
        QCOMPARE(dialog->grid()->model()->rowCount(), inPeriod);
        // The total exceeds the rows found, which shows that the search left something out.
        QVERIFY(inPeriod < count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
    }

    void writeOffObjectsComeByNameAndTitlesReorder() {
        catalogues::TfmFindObjects dialog(dm());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QStringList byName = serverColumn("SELECT NAIM FROM KART_OBJECTS ORDER BY NAIM");
        // With a single row any order would look right.
        QVERIFY(byName.size() > 1);
        QCOMPARE(column(dialog, 1), byName);

        // Reversed by name first, so that the order by code shows.
        fixture_->exec(QStringLiteral("INSERT INTO KART_OBJECTS (KOD, NAIM) VALUES ('900', 'Аа')"));
        // The dialog must query again to see the new object; "0" does that and also matches its
        // code, 900.
        test::typeText(dialog.findEdit(), QStringLiteral("0"));
        const QHeaderView* header = dialog.grid()->horizontalHeader();
        // The viewport receives a header's mouse events, and 5 pixels past the section's left edge
        // falls on the first title.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        QCOMPARE(column(dialog, 0),
                 serverColumn("SELECT KOD FROM KART_OBJECTS WHERE KOD LIKE '%0%' ORDER BY KOD"));
        // This empties the text, which must bring back the full list by name even though the title
        // click had ordered it by code.
        QTest::keyClick(dialog.findEdit(), Qt::Key_Backspace);
        const QStringList withNew = serverColumn("SELECT NAIM FROM KART_OBJECTS ORDER BY NAIM");
        // Deleted after the expected names are read and before they are compared, so a mismatch
        // here does not leave the object behind.
        fixture_->exec(QStringLiteral("DELETE FROM KART_OBJECTS WHERE KOD = '900'"));
        QCOMPARE(column(dialog, 1), withNew);
        QCOMPARE(withNew.first(), QStringLiteral("Аа"));

        QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(dialog.findEdit(), Qt::Key_Escape); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestCataloguesSearch)
#include "test_catalogues_search.moc"
