// Data-aware edits typed into as a user would: the text edit, the date edit
// with its empty mask and calendar, and the lookup drop-down.
#include "TypeText.h"
#include "WidgetFixture.h"
#include "support/ScriptedMessages.h"

#include "widgets/DateEdit.h"
#include "widgets/DbDateEdit.h"
#include "widgets/DbEdit.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DefaultErrorBox.h"

#include "platform/dataset/DataSource.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace torvek;
using dataset::Dataset;

namespace {

// A date as dd.mm.yyyy with a blank for every digit: ten characters, two of them the dots that
// stay in place.
const QString emptyDate = QStringLiteral("  .  .    ");

} // namespace

// The database is built once for the class, while rows, dataset, data source and window are new
// for each test. A typical test adds controls with add(), opens the dataset, calls show(), types,
// and calls leave() to end the editing.
class TestWidgetsEdits : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WidgetFixture> fixture_;
    std::unique_ptr<Dataset> receipts_;
    std::unique_ptr<dataset::DataSource> source_;
    test::ScriptedMessages messages_;
    // A window with a second control to move the focus to.
    std::unique_ptr<QWidget> window_;
    // Owned by window_ through its parent, so it is not deleted here.
    QLineEdit* elsewhere_ = nullptr;

    Dataset& ds() { return *receipts_; }

    // Works for any control that has setDataSource() and setFieldName(). The window owns the
    // control and deletes it. The dataset may still be closed at this point: the controls fill
    // when it opens.
    template <typename Control> Control* add(const QString& field) {
        auto* control = new Control(window_.get());
        window_->layout()->addWidget(control);
        control->setDataSource(source_.get());
        control->setFieldName(field);
        return control;
    }

    // Waits until the window is active, because a control gains and loses the real focus only in
    // an active window, and the end of an edit depends on losing it.
    void show() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    // Moves the focus as the Tab key would. Leaving a control is the moment when its text is
    // finally checked, reformatted or refused.
    void leave() { elsewhere_->setFocus(Qt::TabFocusReason); }

    // Reads the table and not the dataset, on the same transaction, so a posted change is seen
    // without a commit. The column name goes in as text because an SQL parameter cannot stand for
    // a column. The row is given by IDNUM, which is one more than its position in the dataset.
    QVariant stored(const QString& column, int idnum) {
        return fixture_->scalar(QStringLiteral("SELECT %1 FROM PRIHOD WHERE IDNUM = ?").arg(column),
                                {idnum});
    }

    // Clears the old text with real keys before typing, so the control sees the deletion as a
    // user's edit too.
    static void typeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        test::typeText(edit, text);
    }

    // Types from the first place of the mask, and the dots are skipped: "0503" gives "05.03.". It
    // clears nothing, so digits of an old date have to be removed beforehand.
    static void typeIntoMask(QLineEdit* edit, const QString& digits) {
        edit->setFocus(Qt::TabFocusReason);
        edit->setCursorPosition(0);
        test::typeText(edit, digits);
    }

private Q_SLOTS:
    void initTestCase() {
        fixture_ = std::make_unique<test::WidgetFixture>();
        // Sends the widgets' error reports to messages_, where the tests read them.
        // cleanupTestCase() takes the pointer back before messages_ is destroyed.
        widgets::DefaultErrorBox::setMessages(&messages_);
    }

    void init() {
        // Comes before the dataset is made, because reset() rolls back the transaction that the
        // dataset works on.
        fixture_->reset();
        messages_.clear();
        receipts_ = fixture_->makeReceipts();
        source_ = std::make_unique<dataset::DataSource>(receipts_.get());
        window_ = std::make_unique<QWidget>();
        // The layout installs itself in the window, which then owns it. add() relies on
        // window_->layout(), so this has to be done first.
        new QVBoxLayout(window_.get());
        elsewhere_ = new QLineEdit(window_.get());
        window_->layout()->addWidget(elsewhere_);
    }

    void cleanup() {
        // From user to used: the controls in the window refer to the data source, and the source
        // to the dataset.
        window_.reset();
        source_.reset();
        receipts_.reset();
    }

    void cleanupTestCase() {
        widgets::DefaultErrorBox::setMessages(nullptr);
        fixture_.reset();
    }

    void editShowsTheFieldAndFollowsTheRow() {
        auto* quantity = add<widgets::DbEdit>(QStringLiteral("KOL_VO"));
        auto* number = add<widgets::DbEdit>(QStringLiteral("NUM_DOK"));
        QCOMPARE(quantity->text(), QString()); // closed
        QVERIFY(quantity->isReadOnly());
        QVERIFY(ds().open());
        // 12.5 through the field's display format "0.000".
        QCOMPARE(quantity->text(), QStringLiteral("12.500"));
        QCOMPARE(number->text(), QStringLiteral("П-1"));
        // The limit comes from the column, which is VARCHAR(15).
        QCOMPARE(number->maxLength(), 15);
        QVERIFY(!number->isReadOnly());
        // Positions count from 0, so this is receipt 3, with the quantity 0.125.
        QVERIFY(ds().moveTo(2));
        QCOMPARE(quantity->text(), QStringLiteral("0.125"));
        QVERIFY(ds().edit());
        // A value set by the program, not typed, has to appear in the edit at once.
        ds().setValue(u"NUM_DOK", QStringLiteral("П-33"));
        QCOMPARE(number->text(), QStringLiteral("П-33"));
        // The row is still being edited here; closing empties the control all the same.
        ds().close();
        QCOMPARE(number->text(), QString());
    }

    void typingEditsTheFieldAndPosts() {
        auto* name = add<widgets::DbEdit>(QStringLiteral("NAIM_MAT"));
        auto* quantity = add<widgets::DbEdit>(QStringLiteral("KOL_VO"));
        QVERIFY(ds().open());
        show();
        QVERIFY(ds().moveTo(1));
        typeInto(name, QStringLiteral("Болт «М10»"));
        QCOMPARE(ds().state(), Dataset::State::Edit); // typing started the edit
        QCOMPARE(ds().value(u"NAIM_MAT").toString(), QStringLiteral("Болт «М10»"));
        // A comma is accepted as the decimal sign. The text is converted while it is typed, so the
        // field holds 2.5 before the edit is left.
        typeInto(quantity, QStringLiteral("2,5"));
        QCOMPARE(ds().value(u"KOL_VO").toDouble(), 2.5);
        QCOMPARE(quantity->text(), QStringLiteral("2,5")); // as typed while typing
        // Reformatting waits for this moment: doing it while typing would change the text under
        // the cursor.
        leave();
        QCOMPARE(quantity->text(), QStringLiteral("2.500"));
        QVERIFY(ds().post());
        // The dataset stands at position 1, which is IDNUM 2.
        QCOMPARE(stored(QStringLiteral("NAIM_MAT"), 2).toString(), QStringLiteral("Болт «М10»"));
        QCOMPARE(stored(QStringLiteral("KOL_VO"), 2).toDouble(), 2.5);
        QVERIFY(messages_.shown().isEmpty());
    }

    void textThatNeverConvertsIsRefusedOnLeaving() {
        auto* quantity = add<widgets::DbEdit>(QStringLiteral("KOL_VO"));
        QVERIFY(ds().open());
        show();
        // Converted key by key: "1" gives 1, "12" gives 12, and "12x" does not convert, so the
        // field keeps 12.
        typeInto(quantity, QStringLiteral("12x"));
        QCOMPARE(ds().value(u"KOL_VO").toDouble(), 12.0); // "12" was taken, "12x" not
        // The refusal comes once, on leaving. It quotes the text as typed, and the edit then
        // returns to the last value that converted.
        leave();
        QCOMPARE(messages_.texts(),
                 QStringList{QStringLiteral("Значение «12x» не подходит для поля «KOL_VO»")});
        QCOMPARE(messages_.shown().first().kind, data::Messages::Kind::Error);
        QCOMPARE(quantity->text(), QStringLiteral("12.000"));
    }

    void readOnlyDatasetsAndDisplaysTakeNoTyping() {
        // The two edits refuse typing for different reasons: the first because its dataset has no
        // modify statements, the second because it is display only, although its dataset can be
        // edited.
        std::unique_ptr<Dataset> readOnly = fixture_->makeReadOnlyReceipts();
        dataset::DataSource readOnlySource(readOnly.get());
        auto* name = new widgets::DbEdit(window_.get());
        name->setDataSource(&readOnlySource);
        name->setFieldName(QStringLiteral("NAIM_MAT"));
        auto* number = add<widgets::DbEdit>(QStringLiteral("NUM_DOK"));
        number->setDisplayOnly(true);
        window_->layout()->addWidget(name);
        QVERIFY(readOnly->open());
        QVERIFY(ds().open());
        show();
        QVERIFY(name->isReadOnly());
        QVERIFY(number->isReadOnly());
        typeInto(name, QStringLiteral("Другое"));
        typeInto(number, QStringLiteral("Другое"));
        // Typing must not even start an edit, so both datasets stay in Browse.
        QCOMPARE(readOnly->state(), Dataset::State::Browse);
        QCOMPARE(ds().state(), Dataset::State::Browse);
        QCOMPARE(name->text(), QStringLiteral("Кабель медный"));
        // A display still follows its field.
        QVERIFY(ds().edit());
        // The row is in the Edit state now, which would open an ordinary edit for typing; the
        // display stays locked.
        QVERIFY(number->isReadOnly());
        ds().setValue(u"NUM_DOK", QStringLiteral("П-9"));
        QCOMPARE(number->text(), QStringLiteral("П-9"));
    }

    void dateEditShowsTheEmptyMask() {
        widgets::DateEdit edit;
        QCOMPARE(edit.text(), emptyDate);
        QVERIFY(edit.isEmpty());
        // An empty edit stands for an invalid QDate in both directions: date() returns one, and
        // setDate(QDate()) brings the blank mask back.
        QVERIFY(!edit.date().isValid());
        edit.setDate(QDate(2001, 3, 5));
        QCOMPARE(edit.text(), QStringLiteral("05.03.2001"));
        QCOMPARE(edit.date(), QDate(2001, 3, 5));
        edit.setDate(QDate());
        QCOMPARE(edit.text(), emptyDate);
    }

    // A date edit destroyed while it has the focus must not report the end of
    // editing from inside its destruction: whoever listens may be gone.
    void dateEditDestroyedWithTheFocusReportsNothing() {
        auto* date = add<widgets::DbDateEdit>(QStringLiteral("DATE_DOK"));
        show();
        date->lineEdit()->setFocus(Qt::TabFocusReason);
        // The focus must really have arrived; otherwise the edit would have nothing to report and
        // the test would prove nothing.
        QTRY_VERIFY(date->lineEdit()->hasFocus());
        int finished = 0;
        connect(date, &widgets::DateEdit::editingFinished, this, [&finished] { ++finished; });
        // Deleting the control also takes it off the window's list of children, so window_ does
        // not delete it a second time.
        delete date;
        QCOMPARE(finished, 0);
    }

    // A refusal names the field by the label the user reads beside the edit,
    // and a character the database cannot store by the whole character.
    void refusalsNameTheFieldByItsCaption_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The "&" that marks the shortcut letter and the closing ":" belong to the label, not to
        // the name, and are left out of the message.
        QTest::newRow("a word for a quantity")
            << "KOL_VO"
            << "Фактич. &кол-во:"
            << "abc"
            << "Значение «abc» не подходит для поля «Фактич. кол-во»";
        // The emoji takes two QChars, D83D and DE00. The message has to show them as one character
        // with the code U+1F600, not as two halves.
        QTest::newRow("an emoji in a name")
            << "NAIM_MAT"
            << "Наименование"
            << "Болт 😀"
            << "Символ «😀» (U+1F600) нельзя сохранить в поле «Наименование»";
    }

    void refusalsNameTheFieldByItsCaption() {
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        auto* label = new QLabel(caption, window_.get());
        window_->layout()->addWidget(label);
        auto* edit = add<widgets::DbEdit>(field);
        // The buddy link ties the caption to the edit. Without a label the message falls back on
        // the field's name, as with «KOL_VO» in the earlier test.
        label->setBuddy(edit);
        QVERIFY(ds().open());
        show();
        typeInto(edit, typed);
        leave();
        QCOMPARE(messages_.texts(), QStringList{message});
        // Matters for the second case: the refused character must not have reached the field while
        // it was being typed.
        QVERIFY(!ds().value(field).toString().contains(QStringLiteral("😀")));
    }

    void dateTypedIntoTheField_data() {
        QTest::addColumn<QString>("digits");
        // An empty QVariant stands for a field that ends up null.
        QTest::addColumn<QVariant>("field");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("whole date")
            << "24122001" << QVariant(QDate(2001, 12, 24)) << "24.12.2001" << QStringList();
        // The message quotes the typed part without the blanks of the year that was never entered.
        QTest::newRow("half typed")
            << "0503" << QVariant() << emptyDate
            << QStringList{"Значение «05.03.» не подходит для поля «DATE_DOK»"};
        // All eight digits are there, yet February has no day 31, so a full mask alone is not
        // enough.
        QTest::newRow("no such day")
            << "31022001" << QVariant() << emptyDate
            << QStringList{"Значение «31.02.2001» не подходит для поля «DATE_DOK»"};
    }

    void dateTypedIntoTheField() {
        QFETCH(QString, digits);
        QFETCH(QVariant, field);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        auto* date = add<widgets::DbDateEdit>(QStringLiteral("DATE_DOK"));
        QVERIFY(ds().open());
        show();
        QCOMPARE(date->text(), QStringLiteral("05.03.2001"));
        // typeIntoMask() does not clear, so the old date is removed here. That already makes the
        // field null, which is why a refused date leaves null behind and not 5 March.
        date->lineEdit()->selectAll();
        QTest::keyClick(date->lineEdit(), Qt::Key_Delete);
        typeIntoMask(date->lineEdit(), digits);
        leave();
        QCOMPARE(messages_.texts(), messages);
        QCOMPARE(ds().value(u"DATE_DOK").toDate(), field.toDate());
        // Checked apart from the date, since toDate() gives the same invalid QDate for a null and
        // for a value that is no date.
        QCOMPARE(ds().value(u"DATE_DOK").isNull(), field.isNull());
        QCOMPARE(date->text(), shown);
    }

    void emptyingTheDateMakesTheFieldNull() {
        auto* date = add<widgets::DbDateEdit>(QStringLiteral("DATE_DOK"));
        QVERIFY(ds().open());
        show();
        date->lineEdit()->setFocus();
        date->lineEdit()->selectAll();
        QTest::keyClick(date->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(date->text(), emptyDate);
        // The field becomes null with the key itself, before the edit is left.
        QCOMPARE(ds().state(), Dataset::State::Edit);
        QVERIFY(ds().value(u"DATE_DOK").isNull());
        leave();
        // An entirely empty mask is a valid answer, unlike a half-typed date, so leaving it brings
        // no message.
        QVERIFY(messages_.shown().isEmpty());
        QVERIFY(ds().post());
        QVERIFY(stored(QStringLiteral("DATE_DOK"), 1).isNull());
        // A null date shows the empty mask, and the empty edit stays empty.
        QVERIFY(ds().moveTo(1));
        // Going to another row and back makes the edit read the null from the dataset instead of
        // keeping the text left by the typing.
        QVERIFY(ds().moveTo(0));
        QCOMPARE(date->text(), emptyDate);
    }

    void dateChosenFromTheCalendar() {
        auto* date = add<widgets::DbDateEdit>(QStringLiteral("DATE_DOK"));
        QVERIFY(ds().open());
        // Position 3 is receipt 4 of 8 March. Using a row other than the first shows that the
        // calendar opens at the current row's date.
        QVERIFY(ds().moveTo(3));
        show();
        QTest::mouseClick(date->calendarButton(), Qt::LeftButton);
        QTRY_VERIFY(date->calendar()->isVisible());
        QCOMPARE(date->calendar()->selectedDate(), QDate(2001, 3, 8));
        // This only marks the day; the Return key below chooses it and closes the calendar.
        date->calendar()->setSelectedDate(QDate(2001, 3, 20));
        // The key goes to the part of the calendar that has the focus, because QCalendarWidget
        // keeps its grid of days in a child widget.
        QTest::keyClick(date->calendar()->focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!date->calendar()->isVisible());
        QCOMPARE(date->text(), QStringLiteral("20.03.2001"));
        // Choosing a day starts the edit just as typing does.
        QCOMPARE(ds().state(), Dataset::State::Edit);
        QCOMPARE(ds().value(u"DATE_DOK").toDate(), QDate(2001, 3, 20));
    }

    void readOnlyDateEditHasNoCalendar() {
        std::unique_ptr<Dataset> readOnly = fixture_->makeReadOnlyReceipts();
        dataset::DataSource readOnlySource(readOnly.get());
        // Declared after the dataset and the source and so destroyed before them, which keeps what
        // it refers to alive.
        widgets::DbDateEdit date;
        date.setDataSource(&readOnlySource);
        date.setFieldName(QStringLiteral("DATE_DOK"));
        QVERIFY(readOnly->open());
        QCOMPARE(date.text(), QStringLiteral("05.03.2001"));
        QVERIFY(date.lineEdit()->isReadOnly());
        QVERIFY(!date.calendarButton()->isEnabled());
    }

    void lookupShowsNamesAndWritesTheKey() {
        std::unique_ptr<Dataset> units = fixture_->makeUnits();
        auto* unit = add<widgets::DbLookupCombo>(QStringLiteral("KOD_EDM"));
        // KOD is the key matched with the receipt's KOD_EDM, and NAIM is the text shown: the first
        // receipt's "796" appears as "шт".
        unit->setLookup(units.get(), QStringLiteral("KOD"), QStringLiteral("NAIM"));
        QVERIFY(units->open());
        QVERIFY(ds().open());
        show();
        QCOMPARE(unit->maxVisibleItems(), 8);
        QCOMPARE(unit->count(), 3);
        QCOMPARE(unit->itemText(0), QStringLiteral("м")); // by KOD: 006, 166, 796
        QCOMPARE(unit->currentText(), QStringLiteral("шт"));
        QVERIFY(ds().moveTo(3));
        QCOMPARE(unit->currentIndex(), -1); // no unit

        QSignalSpy changed(unit, &widgets::DbLookupCombo::lookupChanged);
        unit->setFocus();
        // Nothing is selected, so Down goes to the first entry. That one step writes the key into
        // the receipt and emits the signal once.
        QTest::keyClick(unit, Qt::Key_Down);
        QCOMPARE(unit->currentText(), QStringLiteral("м"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ds().state(), Dataset::State::Edit);
        QCOMPARE(ds().value(u"KOD_EDM").toString(), QStringLiteral("006"));
        // The list's dataset moves to the chosen unit as well, so its other fields can be read
        // from there.
        QCOMPARE(units->recNo(), 0);
        QTest::keyClick(unit, Qt::Key_Down);
        QCOMPARE(ds().value(u"KOD_EDM").toString(), QStringLiteral("166"));
        QCOMPARE(units->value(u"NAIM").toString(), QStringLiteral("кг"));
        QVERIFY(ds().post());
        // The dataset stands at position 3, which is IDNUM 4, the receipt that had no unit.
        QCOMPARE(stored(QStringLiteral("KOD_EDM"), 4).toString(), QStringLiteral("166"));
    }

    void lookupFollowsItsListAndIsDisabledWithoutEditing() {
        std::unique_ptr<Dataset> units = fixture_->makeUnits();
        std::unique_ptr<Dataset> readOnly = fixture_->makeReadOnlyReceipts();
        dataset::DataSource readOnlySource(readOnly.get());
        widgets::DbLookupCombo unit;
        unit.setDataSource(&readOnlySource);
        unit.setFieldName(QStringLiteral("KOD_EDM"));
        unit.setLookup(units.get(), QStringLiteral("KOD"), QStringLiteral("NAIM"));
        // Both datasets are still closed, so there is nothing to list.
        QCOMPARE(unit.count(), 0);
        QVERIFY(readOnly->open());
        // The receipts cannot be modified, so the drop-down is disabled, though it goes on showing
        // the current unit.
        QVERIFY(!unit.isEnabled());
        // Opened after the receipts here and before them in the previous test: the name is found
        // in either order.
        QVERIFY(units->open());
        QCOMPARE(unit.count(), 3);
        QCOMPARE(unit.currentText(), QStringLiteral("шт"));
        units->close();
        QCOMPARE(unit.count(), 0);
    }
};

QTEST_MAIN(TestWidgetsEdits)
#include "test_widgets_edits.moc"
