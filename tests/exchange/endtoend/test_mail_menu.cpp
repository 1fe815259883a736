/*
 * Starts the main window on a prepared settings file and checks what the mail exchange does at
 * start-up and from the menu's mail dialog. Each test first chooses through prepare() whether
 * start-up sends or receives, then shows the window and looks at the start result, the messages,
 * the station's files and the mailbox. The tests share one database and one work folder, while the
 * mailbox is cleared before each of them. A signed update is put into the mailbox by
 * deliverSignedPatch(), before start-up or after it, depending on which receive is to find it.
 */
#include "ExchangeStation.h"
#include "MailboxFiles.h"

#include "MailServers.h"
#include "app/StartupFixture.h"

#include "app/MainMenu.h"
#include "exchange/settings/MailSettingsFile.h"
#include "platform/secret/PackageSignature.h"
#include "platform/secret/SecretBox.h"
#include "tools/Tfmmail.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace torvek;
using test::ExchangeStation;
using test::MailboxFiles;
using test::MailServers;

namespace {

// Looked up as a whole entry in the list of messages, so it has to match letter for letter; part
// of the text would not be found.
const QString arrived = QStringLiteral(
    "Поступило обновление иcполняемого файла АРМа. Сейчас будет запущен процесс обновления");

} // namespace

class MailMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One database serves all tests of the class; it is made here and dropped in cleanupTestCase,
    // so its lifetime does not depend on the test object's.
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>();
        QVERIFY(work_.isValid());
    }
    void cleanupTestCase() { database_.reset(); }
    void init() { MailServers::clearMailbox(); }

    // At start-up the receive brings a signed update, and the start ends in
    // the updater.
    void startUpReceivesAnUpdateAndHandsOver() {
        test::StartupFixture fixture;
        // Sending is off and receiving on. Both the settings and the mail must be in place before
        // FormShow, because the receive happens inside it.
        prepare(fixture, false, true);
        deliverSignedPatch();
        QCOMPARE(fixture.window().FormShow(), app::TfmMain::StartResult::UpdaterStarted);
        QVERIFY(fixture.messages().texts().contains(arrived));
        QVERIFY(QFile::exists(fixture.stationPath("UpdExe/patch.rtp")));
        QCOMPARE(MailboxFiles::subjects(), QStringList());
    }

    // The daily report goes once at start-up and the day is stored.
    void startUpSendsTheDailyReportOnce() {
        test::StartupFixture fixture;
        prepare(fixture, true, false);
        QCOMPARE(fixture.window().FormShow(), app::TfmMain::StartResult::Running);
        QCOMPARE(MailboxFiles::subjects(), QStringList{"KESTRAVON.Daylireport"});
        settings::IniFile ini(fixture.iniPath());
        QVERIFY(ini.load());
        QCOMPARE(ini.value("Tfmmail", "deLastSend_Text"),
                 QDate::currentDate().toString("dd.MM.yyyy"));
        // The second start finds today's date in the settings and sends nothing, so the mailbox
        // still shows a single report.
        fixture.restart();
        QCOMPARE(fixture.window().FormShow(), app::TfmMain::StartResult::Running);
        QCOMPARE(MailboxFiles::subjects(), QStringList{"KESTRAVON.Daylireport"});
    }

    // "П&ринять" of the dialog opened from the menu: the update is
    // announced and waits for the next start; the program goes on.
    void menuDialogReceivesAnUpdate() {
        test::StartupFixture fixture;
        // Both switches are off, so start-up leaves the mailbox alone; the update is delivered
        // afterwards and only the dialog can fetch it.
        prepare(fixture, false, false);
        QCOMPARE(fixture.window().FormShow(), app::TfmMain::StartResult::Running);
        deliverSignedPatch();
        QAction* item = fixture.window().menu().action("С&ервис/Электронная почта");
        QVERIFY(app::MainMenu::available(item));
        bool opened = false;
        // Queued before the trigger because trigger() does not return while the modal dialog is
        // open; the timer fires inside the dialog's own event loop. done() then closes the dialog
        // and lets trigger() return. If another window or none is active, opened stays false and
        // the check below fails.
        QTimer::singleShot(0, [&opened] {
            auto* dialog = qobject_cast<tools::Tfmmail*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            opened = true;
            dialog->button("btnRecNow")->click();
            dialog->done(QDialog::Accepted);
        });
        item->trigger();
        QVERIFY(opened);
        QVERIFY(fixture.messages().texts().contains(arrived));
        QVERIFY(QFile::exists(fixture.stationPath("UpdExe/patch.rtp")));
        QVERIFY(fixture.window().isConnectedView());
    }

private:
    // Writes the database settings first, with the period starting on the first of the current
    // month (on 17 March that is 01.03), then loads the file again so that the mail settings are
    // added to what is already there.
    void prepare(test::StartupFixture& fixture, bool send, bool receive) {
        const QDate today = QDate::currentDate();
        fixture.settings({{test::captionKey("laDatabaseName"), database_->path()},
                          {test::captionKey("laDBNameUser"), QStringLiteral("SYSDBA")},
                          {test::captionKey("laFromDate"),
                           QDate(today.year(), today.month(), 1).toString("dd.MM.yyyy")},
                          {test::captionKey("laKod_Part"), QStringLiteral("0")}});
        settings::IniFile ini(fixture.iniPath());
        ini.load();
        secret::SecretBox box;
        exchange::MailSettings mail = ExchangeStation::testServerSettings();
        mail.cbEnSend = send;
        mail.cbEnRec = receive;
        exchange::MailSettingsFile(ini, box).write(mail);
    }

    // Order matters: the signature covers the finished archive, so the zip has to be written
    // before it is signed and left unchanged afterwards. Archive and signature travel as two
    // attachments of one message from the administrator's address.
    void deliverSignedPatch() {
        const QString rtp = work_.filePath("patch.rtp");
        QFile file(rtp);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("version 4\r\n");
        file.close();
        const QString archive = work_.filePath("patch.zip");
        MailboxFiles::zip(archive, {rtp}, ExchangeStation::exchangePassword);
        const QString signature =
            secret::PackageSignature::signFile(archive, ExchangeStation::adminKeys().secretKeyFile);
        mail::MailMessage message;
        message.senderAddress = ExchangeStation::adminAddress();
        message.to = ExchangeStation::mailboxAddress();
        message.subject = QStringLiteral("KESTRAVON.Patch");
        message.lines = {QStringLiteral("Обновление")};
        message.attachments = {ExchangeStation::file(archive), ExchangeStation::file(signature)};
        ExchangeStation::deliver(message);
    }

    std::unique_ptr<test::TestDatabase> database_;
    QTemporaryDir work_;
};

// The menu and the dialog are widgets, so this test needs a QApplication and not the guiless main
// of the other exchange tests.
QTEST_MAIN(MailMenuTest)
#include "test_mail_menu.moc"
