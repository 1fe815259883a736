// The search-dialog shape: a typed text found anywhere in the chosen column
// with quotes, "%", "_" and "\" matched literally, numbers searched as text,
// the reporting period, the radio choice taking effect with the next text,
// and the answer.
#include "TypeText.h"
#include "WidgetFixture.h"
#include "support/ScriptedMessages.h"

#include "widgets/DefaultErrorBox.h"
#include "widgets/LikePattern.h"
#include "widgets/SearchDialog.h"

#include "platform/dataset/Dataset.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace torvek;
using widgets::SearchDialog;

namespace {

// Shaped like the counterparties search.
std::unique_ptr<SearchDialog> counterpartiesSearch(fb::Transaction& transaction) {
    auto dialog = std::make_unique<SearchDialog>(transaction);
    dialog->setWindowTitle(QStringLiteral("Поиск получателей / поставщиков"));
    dialog->setTable(QStringLiteral("KART_POST"));
    // Grid columns are given as field then title, whereas the search items below are given as
    // caption then field.
    dialog->setGridColumns({{"SKLAD", "Код"}, {"NAIM", "Наименование"}});
    // The position in this list is the index for searchButton(): 0 searches the code, 1 the name.
    dialog->setSearchItems({{"Коду", "SKLAD"}, {"Наименованию", "NAIM"}});
    return dialog;
}

// Shaped like the receipts search: the reporting period only.
std::unique_ptr<SearchDialog> receiptsSearch(fb::Transaction& transaction) {
    auto dialog = std::make_unique<SearchDialog>(transaction);
    dialog->setTable(QStringLiteral("PRIHOD"));
    dialog->setGridColumns({{"NUM_DOK", "№ докум."},
                            {"POLUCH", "Код получ."},
                            {"KOD_MAT", "Код материала"},
                            {"KOL_VO", "Кол-во"}});
    dialog->setSearchItems({{"№документа", "NUM_DOK"}, {"Количеству", "KOL_VO"}});
    // Limits the results to March 2001, which keeps the April receipt out of every search made
    // with this dialog.
    dialog->setPeriod(QDate(2001, 3, 1), QDate(2001, 3, 31));
    return dialog;
}

// Reads one grid column from top to bottom as displayed text, so a comparison checks the row order
// as well as which rows were found.
QStringList column(const SearchDialog& dialog, int index) {
    QStringList values;
    const QAbstractItemModel* model = dialog.grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->index(row, index).data().toString();
    return values;
}

} // namespace

// Builds a fresh dialog in each test, over one fixture and transaction shared by the whole run.
// Searches are started through the edit field and judged by the rows in the grid. Tests of the
// modal answer queue their input first and then call exec().
class TestWidgetsSearchDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WidgetFixture> fixture_;
    // Stands in for the message boxes, so that an error is recorded instead of blocking the run
    // with a window.
    test::ScriptedMessages messages_;

    fb::Transaction& transaction() { return fixture_->transaction(); }

private Q_SLOTS:
    void initTestCase() {
        fixture_ = std::make_unique<test::WidgetFixture>();
        // The error box keeps a pointer to this member for the whole class, so it has to be
        // cleared again in cleanupTestCase before the object goes.
        widgets::DefaultErrorBox::setMessages(&messages_);
    }

    // Drops messages left by the previous test, since typedTextMatchesLiterally expects none at
    // all.
    void init() { messages_.clear(); }

    void cleanupTestCase() {
        widgets::DefaultErrorBox::setMessages(nullptr);
        fixture_.reset();
    }

    void patternEscapesItsWildcards_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("plain") << "Склад"
                               << "%Склад%";
        // Nothing between the wildcards matches any text, but not null;
        // emptyTextListsAllButNullValues shows the effect in the grid.
        QTest::newRow("empty") << ""
                               << "%%";
        // The C++ literal doubles the backslash: the pattern is really %50\%%, where the outer
        // signs are wildcards and the inner one is escaped.
        QTest::newRow("percent") << "50%"
                                 << "%50\\%%";
        QTest::newRow("underscore") << "a_b"
                                    << "%a\\_b%";
        // The escape character must itself be escaped, so a\b becomes a\\b between the wildcards;
        // a lone backslash would act on the character after it.
        QTest::newRow("escape") << "a\\b"
                                << "%a\\\\b%";
        // Quotes pass through unchanged, as they have no meaning inside a pattern.
        QTest::newRow("quote") << "'Уют'"
                               << "%'Уют'%";
    }

    void patternEscapesItsWildcards() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QCOMPARE(widgets::LikePattern::containing(text), pattern);
    }

    void hasTheShapeOfASearchDialog() {
        auto dialog = counterpartiesSearch(transaction());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QCOMPARE(dialog->focusWidget(), dialog->findEdit());
        QCOMPARE(dialog->searchGroup()->title(), QStringLiteral("Искать по "));
        QVERIFY(dialog->searchButton(0)->isChecked());
        QCOMPARE(dialog->searchButton(1)->text(), QStringLiteral("Наименованию"));
        QCOMPARE(dialog->okButton()->text(), QStringLiteral("&Да"));
        QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("&Отмена"));
        QCOMPARE(dialog->findButton()->text(), QStringLiteral("&Найти"));
        QCOMPARE(dialog->findButton()->toolTip(), QStringLiteral("Найти"));
        QVERIFY(!dialog->findButton()->isEnabled());
        QVERIFY(dialog->findButton()->isVisible());
        QCOMPARE(dialog->grid()->model()->rowCount(), 0); // empty until something is typed
        QVERIFY(!dialog->okButton()->isEnabled());
        // No current row means a null value, not an error.
        QVERIFY(dialog->value(QStringLiteral("SKLAD")).isNull());
        dialog->setFindButtonShown(false);
        QVERIFY(!dialog->findButton()->isVisible());
    }

    void typedTextMatchesLiterally_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("quote") << "'" << QStringList{"000002"};
        QTest::newRow("quoted word") << "'Уют'" << QStringList{"000002"};
        QTest::newRow("percent") << "%" << QStringList{"000003"};
        QTest::newRow("number and percent") << "50%" << QStringList{"000003"};
        QTest::newRow("underscore") << "_" << QStringList{"000004"};
        // Compare with "Склад" below, which finds three rows. Here the underscore has to be
        // present in the name itself, so just one is left.
        QTest::newRow("underscore in a word") << "Склад_" << QStringList{"000004"};
        QTest::newRow("backslash") << "\\" << QStringList{"000007"};
        QTest::newRow("anywhere") << "Склад" << QStringList{"000004", "000005", "000007"};
        QTest::newRow("case kept") << "склад" << QStringList{};
        QTest::newRow("nothing") << "zzz" << QStringList{};
        QTest::newRow("guillemets") << "«Ромашка»" << QStringList{"000001"};
    }

    void typedTextMatchesLiterally() {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        auto dialog = counterpartiesSearch(transaction());
        // The name has to be chosen before typing, because a change of the radio button alone does
        // not start a search.
        dialog->searchButton(1)->setChecked(true);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        test::typeText(dialog->findEdit(), typed);
        QCOMPARE(column(*dialog, 0), codes);
        // A quote or backslash that upset the query would have shown up here as a recorded
        // message.
        QVERIFY(messages_.shown().isEmpty());
        QCOMPARE(dialog->okButton()->isEnabled(), !codes.isEmpty());
    }

    void emptyTextListsAllButNullValues() {
        auto dialog = counterpartiesSearch(transaction());
        dialog->searchButton(1)->setChecked(true);
        // Clearing an edit that is already empty signals no change, so some text goes in first to
        // make clear() start a search. Row 000006 has a null name and is missing from the result.
        dialog->findEdit()->setText(QStringLiteral("x"));
        dialog->findEdit()->clear();
        QCOMPARE(column(*dialog, 0),
                 (QStringList{"000001", "000002", "000003", "000004", "000005", "000007"}));
    }

    // The quantity is compared as text, so "12" may stand anywhere among its digits, also across
    // none but the fraction as in 0.125.
    void numbersAreSearchedAsTextWithinThePeriod() {
        auto dialog = receiptsSearch(transaction());
        dialog->searchButton(1)->setChecked(true);
        test::typeText(dialog->findEdit(), QStringLiteral("12"));
        // 12.5, 112, 0.125 and the other warehouse's 12; not April's 12.
        QCOMPARE(column(*dialog, 0), (QStringList{"П-1", "П-2", "П-3", "П-6"}));
        QCOMPARE(column(*dialog, 1), (QStringList{"000001", "000001", "000001", "000002"}));
    }

    void anotherColumnTakesEffectWithTheNextText() {
        auto dialog = receiptsSearch(transaction());
        test::typeText(dialog->findEdit(), QStringLiteral("П-"));
        QCOMPARE(column(*dialog, 0).size(), 5);
        dialog->searchButton(1)->setChecked(true);
        // Still the five documents found by number: the new choice waits until the text changes.
        QCOMPARE(column(*dialog, 0).size(), 5);
        // Leaves "П", which is now looked for in the quantity column.
        QTest::keyClick(dialog->findEdit(), Qt::Key_Backspace);
        QCOMPARE(column(*dialog, 0), QStringList{}); // "П" is in no quantity
    }

    void okAnswersWithTheCurrentRow() {
        auto dialog = counterpartiesSearch(transaction());
        // exec() blocks until the dialog closes, so the input is queued beforehand and runs inside
        // the dialog's own event loop.
        QTimer::singleShot(0, dialog.get(), [&] {
            test::typeText(dialog->findEdit(), QStringLiteral("00000"));
            const QAbstractItemView* grid = dialog->grid();
            // Item views take mouse events on their viewport, and visualRect() is in viewport
            // coordinates. Row 2 is the third match, code 000003, so the answer cannot come from
            // the first row by default.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(2, 1)).center());
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        QCOMPARE(dialog->exec(), int(QDialog::Accepted));
        // The values are read after exec() has returned, so the result must stay open and keep its
        // current row once the dialog is closed.
        QCOMPARE(dialog->value(QStringLiteral("SKLAD")).toString(), QStringLiteral("000003"));
        QCOMPARE(dialog->value(QStringLiteral("NAIM")).toString(),
                 QStringLiteral("Скидка 50% на всё"));
    }

    void enterAnswersAndEscCancels() {
        auto dialog = counterpartiesSearch(transaction());
        QTimer::singleShot(0, dialog.get(), [&] {
            test::typeText(dialog->findEdit(), QStringLiteral("000002"));
            // Return in the edit field accepts without a click in the grid; the single match is
            // already the current row.
            QTest::keyClick(dialog->findEdit(), Qt::Key_Return);
        });
        QCOMPARE(dialog->exec(), int(QDialog::Accepted));
        QCOMPARE(dialog->value(QStringLiteral("SKLAD")).toString(), QStringLiteral("000002"));

        // The same dialog is run a second time, and the row it still holds must not turn Esc into
        // an answer.
        QTimer::singleShot(0, dialog.get(),
                           [&] { QTest::keyClick(dialog->findEdit(), Qt::Key_Escape); });
        QCOMPARE(dialog->exec(), int(QDialog::Rejected));
    }

    void enterWithoutRowsDoesNotAnswer() {
        auto dialog = counterpartiesSearch(transaction());
        QTimer::singleShot(0, dialog.get(), [&] {
            test::typeText(dialog->findEdit(), QStringLiteral("zzz"));
            QTest::keyClick(dialog->findEdit(), Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            // Return left the dialog open, so it has to be closed here for exec() to come back.
            dialog->reject();
        });
        QCOMPARE(dialog->exec(), int(QDialog::Rejected));
    }

    void anOrderedMemberOpensWithAllRowsAndRestoresItsOrder() {
        auto dialog = counterpartiesSearch(transaction());
        // Set before openAll() so that the first listing is already sorted by name. Row 000006,
        // whose name is null, comes first.
        dialog->setOrder(QStringLiteral("NAIM"));
        dialog->openAll();
        QCOMPARE(column(*dialog, 0), (QStringList{"000006", "000002", "000001", "000003", "000005",
                                                  "000007", "000004"}));
        // The dialog does not sort on a title click by itself here; the test wires the clicked
        // title to the result's order.
        connect(dialog->grid(), &widgets::DbGrid::titleClicked, &dialog->result(),
                &dataset::Dataset::setOrderBy);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QHeaderView* titles = dialog->grid()->horizontalHeader();
        // Aims 5 pixels inside the first title, at half its height, which needs the laid-out
        // header of a shown window. This title is the code, so the list then begins with 000001.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(0) + 5, titles->height() / 2));
        QCOMPARE(column(*dialog, 0).first(), QStringLiteral("000001"));
        dialog->searchButton(1)->setChecked(true);
        test::typeText(dialog->findEdit(), QStringLiteral("Склад"));
        // The new search drops the order by code and returns to the one from setOrder(). By code
        // these rows would read 000004, 000005, 000007.
        QCOMPARE(column(*dialog, 0), (QStringList{"000005", "000007", "000004"}));
    }
};

QTEST_MAIN(TestWidgetsSearchDialog)
#include "test_widgets_search_dialog.moc"
