/*
 * Drives the mail settings dialog through its named controls and checks what it writes to the
 * Tfmmail section of the ini file, how its buttons and status line follow a connection, and which
 * messages it shows. init() gives each test an empty station folder, no ini file and an empty
 * message list. One SecretBox serves all tests, so a password protected by one dialog can be read
 * by the next. The SMTP tests connect to what MailServers supplies, while cc:Mail is played by a
 * fake session.
 */
#include "MailServers.h"

#include "data/Session.h"
#include "exchange/settings/CcMailSession.h"
#include "platform/secret/SecretBox.h"
#include "platform/settings/IniFile.h"
#include "support/ScriptedMessages.h"
#include "tools/Tfmmail.h"
#include "widgets/DateEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace torvek;
using exchange::MailSettings;
using test::MailServers;
using tools::Tfmmail;

namespace {

// Answers open() with whatever accept says and keeps the latest arguments, so a test can choose
// success or refusal and see exactly what the dialog passed.
class FakeCcMail : public exchange::CcMailSession {
public:
    bool accept = false;
    QStringList opened;

    bool open(const QString& postOffice, const QString& login, const QString& password) override {
        opened = {postOffice, login, password};
        // A refused open() also clears the state left by an earlier success, so isOpen() reports
        // the latest attempt.
        open_ = accept;
        return open_;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }

private:
    bool open_ = false;
};

} // namespace

class TfmmailTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // The path is set before the SecretBox is built and points into the temporary folder.
        // encodeName() turns it into the bytes of a local file name, as qputenv() takes bytes and
        // not a QString.
        qputenv("TORVEK_KEY_FILE", QFile::encodeName(dir_.filePath("keys/secret.key")));
        box_ = std::make_unique<secret::SecretBox>();
    }

    void init() {
        // Removes the subfolders a dialog of an earlier test made; otherwise the first-use test
        // could find them there without its own dialog having made them. Before the first test
        // there is no folder, which is no error.
        QDir(dir_.filePath("start")).removeRecursively();
        QDir().mkpath(dir_.filePath("start"));
        // The dialog is not given this folder as an argument but takes it from the session, so it
        // has to be set before a Tfmmail is built.
        data::Session::current().stationFolder = dir_.filePath("start");
        QFile::remove(iniPath());
        ini_ = std::make_unique<settings::IniFile>(iniPath());
        // The file was removed just above, so there is nothing to load and the result is not
        // checked. Tests that need settings put them in with setValue().
        ini_->load();
        messages_.clear();
    }

    void firstUseShowsDesignValuesAndMakesTheFolders() {
        // Starts from a different current folder, so that the last check proves the dialog itself
        // moved to the station folder.
        QDir::setCurrent(dir_.path());
        Tfmmail dialog(*ini_, *box_, messages_);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Электронная почта"));
        QCOMPARE(dialog.tabs()->tabText(0), QStringLiteral("Email"));
        QCOMPARE(dialog.tabs()->tabText(1), QStringLiteral("сс:Mail"));
        // Without an ini file the edits keep their built-in texts, which can be a control's name:
        // edAddrSrv shows its own, edccBCC shows "edCopy".
        QCOMPARE(dialog.edit("edAddrSrv")->text(), QStringLiteral("edAddrSrv"));
        QCOMPARE(dialog.edit("edPortSrv")->text(), QStringLiteral("25"));
        QCOMPARE(dialog.edit("edccBCC")->text(), QStringLiteral("edCopy"));
        QCOMPARE(dialog.edit("edPass")->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.edit("edccpass")->echoMode(), QLineEdit::Password);
        QVERIFY(dialog.deLastSend()->isEmpty());
        QVERIFY(!dialog.checkBox("cbEnSend")->isChecked());
        QVERIFY(!dialog.checkBox("cbEnSend")->isEnabled());
        QVERIFY(!dialog.checkBox("cbEnRec")->isChecked());
        QVERIFY(dialog.priorityButton(MailSettings::Priority::Normal)->isChecked());
        QVERIFY(dialog.button("btnConnect")->isEnabled());
        QVERIFY(!dialog.button("btnDisconnect")->isEnabled());
        QVERIFY(dialog.button("btnccmailConnect")->isEnabled());
        QVERIFY(!dialog.button("btnccmailDisconnect")->isEnabled());
        QCOMPARE(dialog.button("btnDefault")->toolTip(), QStringLiteral("Настройки по умолчанию"));
        QCOMPARE(dialog.button("btnClose")->toolTip(), QStringLiteral("Настройки по умолчанию"));
        QCOMPARE(dialog.button("btnSendNow")->toolTip(), QStringLiteral("Передать немедленно"));
        QVERIFY(dialog.TmpMemo()->isHidden());
        for (const char* folder : {"UpdDB", "UpdProc", "UpdExe"})
            QVERIFY(QDir(dir_.filePath("start")).exists(folder));
        // Compared in canonical form, because the temporary folder may be reached through a
        // symbolic link, while currentPath() can give the resolved path.
        QCOMPARE(QDir::currentPath(), QDir(dir_.filePath("start")).canonicalPath());
    }

    void everyCloseStoresTheSettings_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("&Закрыть") << "close button";
        QTest::newRow("released unshown") << "release";
    }
    void everyCloseStoresTheSettings() {
        QFETCH(QString, how);
        {
            // The dialog lives in this inner block so that it is destroyed before the file is read
            // again. For "release" neither branch below runs, so destruction alone has to store
            // the settings.
            auto dialog = std::make_unique<Tfmmail>(*ini_, *box_, messages_);
            dialog->edit("edAddrSrv")->setText("mail.sklad.test");
            dialog->edit("edPass")->setText("секретный пароль");
            dialog->deLastSend()->setDate(QDate(2001, 3, 5));
            dialog->priorityButton(MailSettings::Priority::High)->setChecked(true);
            if (how == "Esc") {
                dialog->show();
                // The key goes to an edit inside the dialog, not to the dialog: a line edit leaves
                // Esc unhandled, and it has to travel up to the parent to close the window.
                QTest::keyClick(dialog->edit("edTo"), Qt::Key_Escape);
                QVERIFY(!dialog->isVisible());
            } else if (how == "close button") {
                dialog->show();
                dialog->button("btnClose")->click();
                QCOMPARE(dialog->result(), int(QDialog::Accepted));
            }
        }
        // A second IniFile reads from disk, so the checks see what reached the file and not what
        // ini_ holds in memory.
        settings::IniFile reread(iniPath());
        QVERIFY(reread.load());
        QCOMPARE(reread.value("Tfmmail", "edAddrSrv_Text"), QStringLiteral("mail.sklad.test"));
        QCOMPARE(reread.value("Tfmmail", "deLastSend_Text"), QStringLiteral("05.03.2001"));
        // The group is stored as the index of its checked button; High is stored as 2.
        QCOMPARE(reread.value("Tfmmail", "rgPriority_ItemIndex"), QStringLiteral("2"));
        // The password must not stand in the file as typed. The dialog built next opens it with
        // the same box_ and shows the plain text again.
        QVERIFY(secret::SecretBox::isProtected(reread.value("Tfmmail", "edPass_Text")));

        Tfmmail again(reread, *box_, messages_);
        QCOMPARE(again.edit("edPass")->text(), QStringLiteral("секретный пароль"));
        QCOMPARE(again.deLastSend()->date(), QDate(2001, 3, 5));
        QVERIFY(again.priorityButton(MailSettings::Priority::High)->isChecked());
    }

    // Settings are written back by a dialog even when the test touches no control. The first
    // dialog turns the plain password into its protected form, and the second must still read the
    // original password and the port, where the text "1110" becomes the number 1110.
    void settingsWithoutFieldsSurviveTheDialog() {
        ini_->setValue("Tfmmail", "ExchangePassword", "BRUMO-KETIX");
        ini_->setValue("Tfmmail", "PopPort", "1110");
        { Tfmmail dialog(*ini_, *box_, messages_); }
        QVERIFY(secret::SecretBox::isProtected(ini_->value("Tfmmail", "ExchangePassword")));
        Tfmmail dialog(*ini_, *box_, messages_);
        QCOMPARE(dialog.settings().exchangePassword, QStringLiteral("BRUMO-KETIX"));
        QCOMPARE(dialog.settings().popPort, 1110);
    }

    void defaultsButton() {
        // The button takes the administrator's address from this setting and not from a fixed
        // text.
        ini_->setValue("Tfmmail", "DefaultAdmin", "root@sklad.test");
        Tfmmail dialog(*ini_, *box_, messages_);
        const QStringList kept = {"edAddrSrv", "edMailBox", "edPass", "edName", "edEmail", "edTo"};
        // The suffix gives every edit its own value, such as "edName-typed", so a mix-up between
        // two fields would show as well as a reset one.
        for (const QString& name : kept)
            dialog.edit(name)->setText(name + "-typed");
        dialog.edit("edPortSrv")->setText("2525");
        dialog.button("btnDefault")->click();
        QCOMPARE(dialog.edit("edPortSrv")->text(), QStringLiteral("25"));
        QCOMPARE(dialog.edit("edCopy")->text(), QString());
        QCOMPARE(dialog.edit("edShadow")->text(), QString());
        QCOMPARE(dialog.edit("edAdmin")->text(), QStringLiteral("root@sklad.test"));
        for (const QString& name : kept)
            QCOMPARE(dialog.edit(name)->text(), name + "-typed");
    }

    void testConnectionAndDisconnection() {
        Tfmmail dialog(*ini_, *box_, messages_);
        const mail::ServerOptions server = MailServers::smtp();
        // The dialog connects with what stands in the edits at the moment of the click; nothing
        // has to be stored first.
        dialog.edit("edAddrSrv")->setText(server.host);
        dialog.edit("edPortSrv")->setText(QString::number(server.port));
        dialog.button("btnConnect")->click();
        QVERIFY(messages_.texts().isEmpty());
        QVERIFY(dialog.smtp().connected());
        QCOMPARE(dialog.statusText(), QStringLiteral("HELP")); // the last line of the EHLO reply
        QVERIFY(!dialog.button("btnConnect")->isEnabled());
        QVERIFY(dialog.button("btnDisconnect")->isEnabled());

        dialog.button("btnDisconnect")->click();
        QVERIFY(!dialog.smtp().connected());
        // The wording of the farewell is the server's own, so the status line is compared with the
        // client's last reply and not with a fixed text.
        QCOMPARE(dialog.statusText(), dialog.smtp().lastReply());
        QVERIFY(dialog.button("btnConnect")->isEnabled());
        QVERIFY(!dialog.button("btnDisconnect")->isEnabled());
    }

    void failedTestConnection() {
        Tfmmail dialog(*ini_, *box_, messages_);
        dialog.edit("edAddrSrv")->setText(MailServers::smtp().host);
        // The host is the same as in the successful test and the port alone differs, so the
        // failure comes from connecting.
        dialog.edit("edPortSrv")->setText(QString::number(MailServers::closedPort()));
        dialog.button("btnConnect")->click();
        QCOMPARE(messages_.texts(),
                 QStringList{QStringLiteral("Ошибка при соединении с почтовым сервером.")});
        QCOMPARE(messages_.shown().first().kind, data::Messages::Kind::Error);
        // A failed attempt leaves the buttons as they were, and the user can correct the edits and
        // try again.
        QVERIFY(dialog.button("btnConnect")->isEnabled());
        QVERIFY(!dialog.button("btnDisconnect")->isEnabled());
    }

    void statusLineDuringASend() {
        // Emptied first, so that the single file counted at the end is the one sent here.
        MailServers::clearMailbox();
        Tfmmail dialog(*ini_, *box_, messages_);
        mail::MailMessage message = dialog.settings().reportMessage();
        message.senderAddress = "sklad3@torvek.test";
        message.to = "office@torvek.test";
        message.subject = "KESTRAVON.Daylireport";
        message.attachments = {{"daylireport.zip", QByteArray(4096, 'z')}};

        // The client is used directly, without the dialog's buttons, so the status line has to
        // follow the client itself. Sending before connecting fails, and the error text appears
        // behind the prefix "Ошибка: ".
        QVERIFY(!dialog.smtp().send(message));
        QCOMPARE(dialog.statusText(), QStringLiteral("Ошибка: Not connected."));

        QVERIFY(dialog.smtp().connect(MailServers::smtp()));
        QVERIFY(dialog.smtp().send(message));
        QCOMPARE(dialog.statusText(), QStringLiteral("Message accepted for delivery"));
        QCOMPARE(MailServers::deliveredFiles().size(), 1);
    }

    void transferButtonsAnnounceTheirRequests() {
        Tfmmail dialog(*ini_, *box_, messages_);
        // The dialog announces a transfer by signal, one for each click, and the receiver of the
        // signal can lock the buttons through the two setters below.
        QSignalSpy send(&dialog, &Tfmmail::sendRequested);
        QSignalSpy receive(&dialog, &Tfmmail::receiveRequested);
        dialog.button("btnSendNow")->click();
        dialog.button("btnRecNow")->click();
        QCOMPARE(send.count(), 1);
        QCOMPARE(receive.count(), 1);
        dialog.setSendEnabled(false);
        dialog.setReceiveEnabled(false);
        QVERIFY(!dialog.button("btnSendNow")->isEnabled());
        QVERIFY(!dialog.button("btnRecNow")->isEnabled());
        dialog.button("btnccmailRecNow")->click(); // no action
        QVERIFY(messages_.texts().isEmpty());
    }

    void ccMailConnection_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("opened") << true;
        QTest::newRow("refused") << false;
    }
    void ccMailConnection() {
        QFETCH(bool, accept);
        // Declared before the dialog and so destroyed after it: the dialog works on this very
        // object, as the recorded arguments show, and not on a copy.
        FakeCcMail session;
        session.accept = accept;
        Tfmmail dialog(*ini_, *box_, messages_);
        dialog.setccMailSession(session);
        // In C++ escapes this is \\server\po, and the session must receive it unchanged.
        dialog.edit("edccpo")->setText("\\\\server\\po");
        dialog.edit("edccLoginName")->setText("Sklad3");
        dialog.edit("edccpass")->setText("cc-пароль");
        dialog.button("btnccmailConnect")->click();
        QCOMPARE(session.opened, QStringList({"\\\\server\\po", "Sklad3", "cc-пароль"}));
        // Exactly one of the two buttons is enabled: after acceptance it is the disconnect button,
        // after a refusal the connect button, together with one error message.
        QCOMPARE(dialog.button("btnccmailConnect")->isEnabled(), !accept);
        QCOMPARE(dialog.button("btnccmailDisconnect")->isEnabled(), accept);
        QCOMPARE(messages_.texts(),
                 accept ? QStringList()
                        : QStringList{
                              QStringLiteral("Ошибка при соединении с ccMail почтамтом\\ящиком.")});
        if (accept) {
            dialog.button("btnccmailDisconnect")->click();
            QVERIFY(!session.isOpen());
            QVERIFY(dialog.button("btnccmailConnect")->isEnabled());
            QVERIFY(!dialog.button("btnccmailDisconnect")->isEnabled());
        }
    }

private:
    // Lies beside the "start" folder, not in it, so clearing that folder leaves the ini file alone
    // and init() has to remove it separately.
    QString iniPath() const { return dir_.filePath("Torvek.ini"); }

    // Declared first and so destroyed last, after the objects that work with files in it.
    QTemporaryDir dir_;
    std::unique_ptr<secret::SecretBox> box_;
    std::unique_ptr<settings::IniFile> ini_;
    test::ScriptedMessages messages_;
};

QTEST_MAIN(TfmmailTest)
#include "TfmmailTest.moc"
