// The settings dialog's OK against the private server, where the password
// counts: a wrong one leaves the window unconnected, the right one connects.
#include "StartupFixture.h"

#include "support/TestDatabase.h"

#include "app/TfmSetup.h"
#include "widgets/DefaultErrorBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace torvek;

namespace {

// Compared character for character with the message the program shows, so both texts have to be
// changed together.
const QString connectionError = QStringLiteral(
    "Подключение к серверу закончилость неудачей. Проверьте имя и пароль пользователя в меню "
    "Справочники->настройки АРМа->пользователь");
const QString user = QStringLiteral("KLADOVSHIK");
const QString password = QStringLiteral("Sklad-2026");

// Turns a label name into its settings key: "laDBRole" becomes "laDBRole_Caption".
QString key(const char* label) {
    return QString::fromLatin1(label) + QStringLiteral("_Caption");
}

} // namespace

// One server database with one ordinary user serves the whole class. The test connects through the
// settings first, then sends a wrong and a right password through the dialog, and after each OK
// looks at the messages, the window and the data module.
class TestSetupDialogServer : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;

    // Types a password into the settings dialog and presses OK.
    static void okWithPassword(test::StartupFixture& fixture, const QString& typed) {
        // The two callbacks lead to the window's handlers for a successful and a failed
        // connection. They capture the fixture by reference, so the dialog must not outlive it; as
        // a local it ends with this helper.
        app::TfmSetup dialog(
            fixture.dm(),
            {[&] { fixture.window().OkToConnect(); }, [&] { fixture.window().ErrNoConnect(); }},
            &fixture.window());
        dialog.show();
        QLineEdit* edit = dialog.edit(QStringLiteral("edDBPassUser"));
        edit->setFocus();
        edit->selectAll();
        // The stored password is selected and removed first, otherwise the typed text would be
        // mixed with it.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed);
        QTest::mouseClick(dialog.btnOk(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Server, false, true});
        database_->createServerUser(user, password);
        // The user name is spelled out in the statement, so it has to change together with the
        // constant above. The user must exist before the role is granted.
        database_->execute({QStringLiteral("GRANT TORVEK_USER TO KLADOVSHIK")});
    }
    void cleanupTestCase() { database_.reset(); }

    void wrongThenRightPassword() {
        test::StartupFixture fixture;
        fixture.settings(
            {{key("laDatabaseName"), database_->database()},
             {key("laDBNameUser"), user},
             {key("laDBPassUser"), password},
             {key("laDBRole"), QStringLiteral("TORVEK_USER")},
             {key("laFromDate"), QDate::currentDate().toString(QStringLiteral("01.MM.yyyy"))}});
        fixture.window().FormShow();
        // Starting from a working connection makes the unconnected view below a result of the
        // dialog.
        QVERIFY(fixture.window().isConnectedView());
        widgets::DefaultErrorBox::setMessages(&fixture.messages());

        // "sklad-2026" differs from the real password in one capital letter, so this also shows
        // that case counts.
        okWithPassword(fixture, password.toLower());
        QCOMPARE(fixture.messages().texts(), QStringList{connectionError});
        QVERIFY(!fixture.window().isConnectedView());
        QVERIFY(!fixture.dm().connected());
        // The session keeps the password that was typed even though the server refused it.
        QCOMPARE(data::Session::current().password, password.toLower());

        fixture.messages().clear();
        okWithPassword(fixture, password);
        // The list was cleared after the first attempt, so a text found here belongs to the second
        // one and is printed on failure.
        QVERIFY2(fixture.messages().texts().isEmpty(),
                 qPrintable(fixture.messages().texts().join(u'|')));
        QVERIFY(fixture.window().isConnectedView());
        QVERIFY(fixture.dm().quPrihod.isOpen());
        // The fixture ends with this method, so the error box has to let go of its messages first.
        widgets::DefaultErrorBox::setMessages(nullptr);
    }
};

QTEST_MAIN(TestSetupDialogServer)
#include "test_setup_dialog_server.moc"
