// The print commands of the main window on the demo database: the
// supplementary-information dialog and its stored text, the waybill and the
// receipt order of the current issue and receipt in the preview, the
// refusals for a document without lines, and the menu items that run them.
#include "DemoPrintSession.h"

#include "app/MainMenu.h"
#include "documents/print/TfmDopInfo.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace torvek;
using Session = test::DemoPrintSession;
using Shown = Session::Shown;

namespace {

const QString dopInfoKey = QStringLiteral("edDopInfo_Text");

} // namespace

// One Session, and so one demo database, serves the whole run, while init() and cleanup() give
// each test function and data row its own fixture. Changes a test makes to the database are
// therefore seen by later tests, but its settings file and window are not.
class TestPrintCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<Session> session_;

private Q_SLOTS:
    void initTestCase() { session_ = std::make_unique<Session>(); }
    void init() { session_->open(); }
    // Qt Test calls this after a failed test too, so a window left by an early return is still
    // closed.
    void cleanup() { session_->close(); }

    void dopInfoKeepsItsText_data();
    void dopInfoKeepsItsText();
    void waybillOfTheCurrentIssue();
    void receiptOrderOfTheCurrentReceipt();
    void documentOfAnotherPartIsRefused_data();
    void documentOfAnotherPartIsRefused();
    void menuItemsAreWired();
};

// Both rows expect the same stored text; they differ only in how the dialog is closed.
void TestPrintCommands::dopInfoKeepsItsText_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Закрыть") << false;
    QTest::newRow("Esc") << true;
}

void TestPrintCommands::dopInfoKeepsItsText() {
    QFETCH(bool, escape);
    // The old text has to be in the file before the IniFile below loads it, since the dialog takes
    // its first text from there.
    session_->fixture().settings({{dopInfoKey, QStringLiteral("Иванов И. И., дов. № 1")}});
    settings::IniFile ini(session_->fixture().iniPath());
    QVERIFY(ini.load());
    {
        // The dialog lives in an inner scope, so it is closed and destroyed before the file is
        // read again.
        documents::TfmDopInfo dialog(ini);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Дополнительная информация"));
        QCOMPARE(dialog.btnClose()->text(), QStringLiteral("&Закрыть"));
        QVERIFY(dialog.findChild<QLabel*>()->text() ==
                QStringLiteral("ФИО получателя, № доверенности и т.д."));
        QCOMPARE(dialog.edDopInfo()->objectName(), QStringLiteral("edDopInfo"));
        QCOMPARE(dialog.text(), QStringLiteral("Иванов И. И., дов. № 1"));
        dialog.show();
        // The window must be on screen before key and mouse events are sent to it.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.edDopInfo()->setText(QStringLiteral("Петров П. П., дов. № 2"));
        // setText() leaves the cursor at the end, so the typed digit is appended: "№ 2" becomes "№
        // 22". The check thus covers text set by code as well as text typed by hand.
        QTest::keyClicks(dialog.edDopInfo(), QStringLiteral("2"));
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.btnClose(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }
    // A second IniFile reads the file from disk, so the check cannot be met by a value that only
    // the first object holds in memory.
    settings::IniFile stored(session_->fixture().iniPath());
    QVERIFY(stored.load());
    QCOMPARE(stored.value(QStringLiteral("Main"), dopInfoKey),
             QStringLiteral("Петров П. П., дов. № 22"));
    documents::TfmDopInfo again(stored);
    QCOMPARE(again.text(), QStringLiteral("Петров П. П., дов. № 22"));
}

void TestPrintCommands::waybillOfTheCurrentIssue() {
    session_->start();
    // The number comes from the row that is current before the command runs, which is the document
    // the waybill must show.
    const QString number = Session::current(session_->dm().quRashod, "NUM_DOK");
    Shown shown;
    session_->click(&app::DocumentMenu::RasNakladnClick,
                    session_->answer(shown, QStringLiteral("Петров П. П., дов. № 22")));
    // The order matters: the supplementary information is asked first, then the preview opens. The
    // preview has no object name, so it is recorded as an empty string.
    QCOMPARE(shown.dialogs, (QStringList{QStringLiteral("fmDopInfo"), QString()}));
    QVERIFY(session_->messages().texts().isEmpty());
    QVERIFY(shown.maximised);
    // The pages read back from the saved PDF must be as many as the preview reported.
    QCOMPARE(shown.pages.size(), shown.previewPages);
    // value(0) yields an empty string when there are no pages, so the next check fails with a
    // message instead of reading past the list. The const reference keeps the returned temporary
    // alive.
    const QString& first = shown.pages.value(0);
    QVERIFY2(first.contains(QStringLiteral("Накладная № ") + number), qPrintable(first));
    QVERIFY(first.contains(QStringLiteral("Через кого: ") +
                           Session::current(session_->dm().quRashod, "NAIM_OTPR")));
    // The recipient's name is followed by one space and then the text typed into the dialog, on
    // the same line.
    QVERIFY(first.contains(QStringLiteral("Кому: ") +
                           Session::current(session_->dm().quRashod, "NAIM_POLUCH") +
                           QStringLiteral(" Петров П. П., дов. № 22")));
    QVERIFY(
        first.contains(QStringLiteral("Организация: Отдел материально-технического снабжения")));
    // last() needs a non-empty list, which the checks on the first page have already established.
    QVERIFY(shown.pages.last().contains(QStringLiteral("Ковалев Андрей Михайлович")));
}

void TestPrintCommands::receiptOrderOfTheCurrentReceipt() {
    session_->start();
    const QString number = Session::current(session_->dm().quPrihod, "NUM_DOK");
    Shown shown;
    session_->click(&app::DocumentMenu::PrihOrderClick, session_->answer(shown, QString()));
    // A receipt order asks for no supplementary information, so the preview, with its empty name,
    // is the only dialog and the text given to answer() is never used.
    QCOMPARE(shown.dialogs, QStringList{QString()});
    QVERIFY(session_->messages().texts().isEmpty());
    const QString& first = shown.pages.value(0);
    QVERIFY2(first.contains(QStringLiteral("Приходный ордер № ") + number), qPrintable(first));
    QVERIFY(first.contains(Session::current(session_->dm().quPrihod, "NAIM_POST")));
    // The name and position are the ones start() wrote to the settings; they are looked for on the
    // last page, where the document ends.
    QVERIFY(shown.pages.last().contains(QStringLiteral("Смирнова Т.П.")));
    QVERIFY(shown.pages.last().contains(QStringLiteral("Кладовщик")));
}

void TestPrintCommands::documentOfAnotherPartIsRefused_data() {
    QTest::addColumn<bool>("waybill");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("dialogs");
    // The waybill asks for its information before it finds that there are no lines, so one dialog
    // is expected here and none for the receipt order. The trailing space belongs to the message,
    // which is compared exactly.
    QTest::newRow("waybill") << true << QStringLiteral("Нет объектов расхода ")
                             << QStringList{QStringLiteral("fmDopInfo")};
    QTest::newRow("receipt order")
        << false << QStringLiteral("Нет объектов прихода ") << QStringList();
}

void TestPrintCommands::documentOfAnotherPartIsRefused() {
    QFETCH(bool, waybill);
    QFETCH(QString, refusal);
    QFETCH(QStringList, dialogs);
    // The start has to come first: it runs with part "0" from the settings, and the part is
    // changed only once the panes are filled.
    session_->start();
    // The current document stays in the panes; the session now names a part
    // it does not belong to.
    data::Session::current().partCode = 7;
    Shown shown;
    // Both commands have the same signature, so a single pointer can hold either and be passed to
    // click().
    const auto click =
        waybill ? &app::DocumentMenu::RasNakladnClick : &app::DocumentMenu::PrihOrderClick;
    session_->click(click, session_->answer(shown, QString()));
    // An empty name in this list would mean that the preview had opened in spite of the refusal.
    QCOMPARE(shown.dialogs, dialogs);
    QCOMPARE(session_->messages().texts(), QStringList{refusal});
    // first() is valid because the line above has just proved that exactly one message was shown.
    QCOMPARE(session_->messages().shown().first().kind, data::Messages::Kind::Error);
}

void TestPrintCommands::menuItemsAreWired() {
    session_->start();
    for (const QString& caption : {QStringLiteral("Накладная на отпуск материалов на сторону"),
                                   QStringLiteral("Приходный ордер")}) {
        // The item is looked up by menu title and caption joined with a slash, and the ampersand
        // of the title is part of the key.
        QAction* action = session_->window().menu().action(QStringLiteral("&Формы/") + caption);
        // A missing item ends the test here, before the pointer is used below.
        QVERIFY2(action, qPrintable(caption));
        QVERIFY(app::MainMenu::available(action));
        QVERIFY(action->isEnabled());
    }
}

// The Q_OBJECT class is defined in a .cpp, so its generated moc code has to be included after the
// class, as the last line does.
QTEST_MAIN(TestPrintCommands)
#include "test_print_commands.moc"
