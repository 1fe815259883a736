/*
 * Checks how the mail settings travel between a MailSettings object, the Tfmmail section of an INI
 * file and the mail messages and server options built from them. The tests either write a full set
 * of values through MailSettingsFile or put raw lines into the file, then read it back with fresh
 * objects as a new start would. They also fix the key names and their order, the protected form of
 * the passwords and the defaults that replace missing or unreadable values. All of them work on
 * one INI path in a temporary directory, which is cleared of the file before each test.
 */
#include "exchange/settings/MailSettingsFile.h"
#include "platform/secret/SecretBox.h"
#include "platform/settings/IniFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using torvek::exchange::MailSettings;
using torvek::exchange::MailSettingsFile;
using torvek::secret::SecretBox;
using torvek::settings::IniFile;

namespace {

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed QVERIFY returns from this helper only; the calling test goes on and has to find the
    // failure by its own checks.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Values for the round trip, chosen to differ from the defaults that the tests below spell out, so
// that a setting dropped by write or read shows up as its default. A new setting has to be added
// both here and in compareAll, or the round trip will not cover it.
MailSettings changedSettings() {
    MailSettings values;
    values.edAddrSrv = "mail.sklad.test";
    values.edPortSrv = "2525";
    values.edMailBox = "sklad3";
    values.edPass = "Пароль ящика";
    values.edName = "Кладовщик Иванов";
    values.edEmail = "sklad3@sklad.test";
    values.edTo = "office@sklad.test";
    values.edCopy = "copy@sklad.test";
    values.edShadow = "hidden@sklad.test";
    values.edAdmin = "admin@sklad.test";
    values.deLastSend = QDate(2001, 3, 5);
    values.cbEnSend = true;
    values.cbEnRec = true;
    values.edccTO = "Office at HQ";
    values.edccCC = "Copy at HQ";
    values.edccBCC = "Hidden at HQ";
    values.edccAdmin = "Admin at HQ";
    values.cbccEnRec = true;
    // The string itself is \\server\ccmail; its backslashes have to come back from the INI file
    // unchanged.
    values.edccpo = "\\\\server\\ccmail";
    values.edccpass = "пароль cc";
    values.edccLoginName = "Sklad3";
    values.cbccmailReceipt = true;
    // High is stored in the file as index 2 but goes into a message as priority 1; both numbers
    // are checked below.
    values.rgPriority = MailSettings::Priority::High;
    values.popPort = 1110;
    values.requireTls = true;
    values.trustedCertificates = "/etc/torvek/ca.pem";
    values.exchangePassword = "BRUMO-KETIX";
    values.adminPublicKey = "b64:AAAA";
    // Differs from edAdmin on purpose: restoreDefaults copies it there, and equal addresses would
    // hide a missing copy.
    values.defaultAdmin = "root@sklad.test";
    return values;
}

// Compares field by field so that a failure names the setting. QCOMPARE leaves this function at
// the first difference, so later fields stay unchecked, while the calling test continues.
void compareAll(const MailSettings& actual, const MailSettings& expected) {
    QCOMPARE(actual.edAddrSrv, expected.edAddrSrv);
    QCOMPARE(actual.edPortSrv, expected.edPortSrv);
    QCOMPARE(actual.edMailBox, expected.edMailBox);
    QCOMPARE(actual.edPass, expected.edPass);
    QCOMPARE(actual.edName, expected.edName);
    QCOMPARE(actual.edEmail, expected.edEmail);
    QCOMPARE(actual.edTo, expected.edTo);
    QCOMPARE(actual.edCopy, expected.edCopy);
    QCOMPARE(actual.edShadow, expected.edShadow);
    QCOMPARE(actual.edAdmin, expected.edAdmin);
    QCOMPARE(actual.deLastSend, expected.deLastSend);
    QCOMPARE(actual.cbEnSend, expected.cbEnSend);
    QCOMPARE(actual.cbEnRec, expected.cbEnRec);
    QCOMPARE(actual.edccTO, expected.edccTO);
    QCOMPARE(actual.edccCC, expected.edccCC);
    QCOMPARE(actual.edccBCC, expected.edccBCC);
    QCOMPARE(actual.edccAdmin, expected.edccAdmin);
    QCOMPARE(actual.cbccEnRec, expected.cbccEnRec);
    QCOMPARE(actual.edccpo, expected.edccpo);
    QCOMPARE(actual.edccpass, expected.edccpass);
    QCOMPARE(actual.edccLoginName, expected.edccLoginName);
    QCOMPARE(actual.cbccmailReceipt, expected.cbccmailReceipt);
    QCOMPARE(actual.rgPriority, expected.rgPriority);
    QCOMPARE(actual.popPort, expected.popPort);
    QCOMPARE(actual.requireTls, expected.requireTls);
    QCOMPARE(actual.trustedCertificates, expected.trustedCertificates);
    QCOMPARE(actual.exchangePassword, expected.exchangePassword);
    QCOMPARE(actual.adminPublicKey, expected.adminPublicKey);
    QCOMPARE(actual.defaultAdmin, expected.defaultAdmin);
}

} // namespace

class MailSettingsFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Has to be set before the first SecretBox is built without a path, so that the key
        // belongs to this temporary directory. The key file stays for the whole run, which lets
        // one box open what an earlier one protected.
        qputenv("TORVEK_KEY_FILE", QFile::encodeName(dir_.filePath("keys/secret.key")));
    }
    // Runs before every test and every data row, so no row sees the settings of the previous one.
    // A file that does not exist yet is no error here.
    void init() { QFile::remove(path()); }

    // With no file load() returns false, yet read() still has to deliver a complete set, equal to
    // a default-constructed MailSettings.
    void firstUseShowsTheDesignValues() {
        SecretBox box;
        IniFile ini(path());
        QVERIFY(!ini.load());
        const MailSettings values = MailSettingsFile(ini, box).read();
        compareAll(values, MailSettings());
        QCOMPARE(values.edAddrSrv, QStringLiteral("edAddrSrv"));
        QCOMPARE(values.edPortSrv, QStringLiteral("25"));
        QCOMPARE(values.edPass, QStringLiteral("edPass"));
        // These two defaults are not the fields' own names: edccBCC starts as "edCopy" and
        // edccAdmin as "edAdmin".
        QCOMPARE(values.edccBCC, QStringLiteral("edCopy"));
        QCOMPARE(values.edccAdmin, QStringLiteral("edAdmin"));
        QVERIFY(!values.cbEnSend);
        QVERIFY(!values.cbEnRec);
        QVERIFY(!values.deLastSend.isValid());
        QCOMPARE(values.rgPriority, MailSettings::Priority::Normal);
        // The port is kept as text in edPortSrv, and smtpPort() turns "25" into the number 25.
        QCOMPARE(values.smtpPort(), 25);
        QCOMPARE(values.popPort, 110);
        QVERIFY(values.exchangePassword.isEmpty());
        QVERIFY(values.adminPublicKey.isEmpty());
    }

    void everySettingReadsBack() {
        {
            // The inner scope destroys the box and the INI object before the file is read again,
            // so the values can only come from disk. There is no separate save call: write()
            // itself has to store the file.
            SecretBox box;
            IniFile ini(path());
            MailSettingsFile(ini, box).write(changedSettings());
        }
        compareAll(readStored(), changedSettings());
    }

    // Reads the file with Python's configparser, so that a mistake shared by our own reader and
    // writer cannot cancel itself out. The test needs /usr/bin/python3. Setting optionxform to str
    // keeps the case of the keys, which configparser would otherwise turn to lower case, and the
    // raw parser leaves percent signs alone.
    void keysAndValuesAsAnotherReaderSeesThem() {
        SecretBox box;
        IniFile ini(path());
        MailSettingsFile(ini, box).write(changedSettings());
        QProcess python;
        python.start("/usr/bin/python3",
                     {"-c",
                      "import configparser,sys\n"
                      "c=configparser.RawConfigParser(); c.optionxform=str\n"
                      "c.read(sys.argv[1], encoding='utf-8')\n"
                      "print(','.join(c['Tfmmail'].keys()))\n"
                      "s=c['Tfmmail']\n"
                      "print(s['edName_Text'], s['deLastSend_Text'], s['cbEnSend_Checked'],"
                      " s['cbEnRec_State'], s['rgPriority_ItemIndex'], sep='|')",
                      path()});
        QVERIFY(python.waitForFinished());
        // The first output line holds the keys in file order, the second the sample values. If the
        // script fails, value() gives an empty string instead of asserting, and the comparison
        // reports it.
        const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n');
        QCOMPARE(lines.value(0),
                 QStringLiteral(
                     "edAddrSrv_Text,edPortSrv_Text,edMailBox_Text,edName_Text,edEmail_Text,"
                     "deLastSend_Text,cbEnSend_Checked,edPass_Text,edTo_Text,edShadow_Text,"
                     "edCopy_Text,edAdmin_Text,cbEnRec_State,edccTO_Text,edccCC_Text,"
                     "edccBCC_Text,edccAdmin_Text,rgPriority_ItemIndex,cbccmailReceipt_Checked,"
                     "edccpo_Text,edccLoginName_Text,edccpass_Text,cbccEnRec_Checked,"
                     "ExchangePassword,AdminPublicKey,PopPort,RequireTls,TrustedCertificates,"
                     "DefaultAdmin"));
        // Two switches, two spellings: cbEnSend is stored as True, cbEnRec as cbChecked. The date
        // is written as dd.MM.yyyy.
        QCOMPARE(lines.value(1), QStringLiteral("Кладовщик Иванов|05.03.2001|True|cbChecked|2"));
    }

    void passwordsAreNeverStoredInClear() {
        SecretBox box;
        IniFile ini(path());
        MailSettingsFile(ini, box).write(changedSettings());
        const QByteArray bytes = readBytes(path());
        // Searches the whole file and not just the password keys, so a password written under some
        // other key is found too.
        for (const QString& password : {changedSettings().edPass, changedSettings().edccpass,
                                        changedSettings().exchangePassword})
            QVERIFY(!bytes.contains(password.toUtf8()));
        for (const char* key : {"edPass_Text", "edccpass_Text", "ExchangePassword"})
            QVERIFY(SecretBox::isProtected(ini.value("Tfmmail", key)));
    }

    // Files may hold passwords in clear: read() hands them over as they stand, and the next
    // write() replaces them with the protected form.
    void clearPasswordsAreAcceptedAndRewrittenProtected() {
        writeBytes(path(), "[Tfmmail]\nedPass_Text=old-mailbox\nedccpass_Text=old-cc\n"
                           "ExchangePassword=BRUMO-KETIX\n");
        SecretBox box;
        IniFile ini(path());
        // The caller loads the file; MailSettingsFile then reads from and writes to this same
        // IniFile.
        QVERIFY(ini.load());
        MailSettingsFile file(ini, box);
        const MailSettings values = file.read();
        QCOMPARE(values.edPass, QStringLiteral("old-mailbox"));
        QCOMPARE(values.edccpass, QStringLiteral("old-cc"));
        QCOMPARE(values.exchangePassword, QStringLiteral("BRUMO-KETIX"));
        file.write(values);
        const QByteArray bytes = readBytes(path());
        QVERIFY(!bytes.contains("old-mailbox"));
        QVERIFY(!bytes.contains("old-cc"));
        QVERIFY(!bytes.contains("BRUMO-KETIX"));
    }

    void passwordOfAnotherKeyFallsBackToTheDesignValue() {
        {
            // This box gets its own key path, so the box in readStored() cannot open what it
            // protected. read() must then fall back to "edPass" for the password alone and keep
            // the other settings, such as the server address.
            SecretBox other(dir_.filePath("other/secret.key"));
            IniFile ini(path());
            MailSettingsFile(ini, other).write(changedSettings());
        }
        const MailSettings values = readStored();
        QCOMPARE(values.edPass, QStringLiteral("edPass"));
        QCOMPARE(values.edAddrSrv, QStringLiteral("mail.sklad.test"));
    }

    // Each row gives raw lines and the switches expected from them. Names and the digit 1 both
    // turn a switch on.
    void storedSwitches_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<bool>("send");
        QTest::addColumn<bool>("receive");
        QTest::newRow("names") << QByteArray("cbEnSend_Checked=True\ncbEnRec_State=cbChecked\n")
                               << true << true;
        QTest::newRow("digits") << QByteArray("cbEnSend_Checked=1\ncbEnRec_State=1\n") << true
                                << true;
        QTest::newRow("off") << QByteArray("cbEnSend_Checked=False\ncbEnRec_State=cbUnchecked\n")
                             << false << false;
        // The third checkbox state counts as off. cbEnSend_Checked is absent in this row, and a
        // missing switch is off as well.
        QTest::newRow("grayed") << QByteArray("cbEnRec_State=cbGrayed\n") << false << false;
        QTest::newRow("unreadable")
            << QByteArray("cbEnSend_Checked=maybe\ncbEnRec_State=?\n") << false << false;
    }
    void storedSwitches() {
        QFETCH(QByteArray, lines);
        QFETCH(bool, send);
        QFETCH(bool, receive);
        writeBytes(path(), "[Tfmmail]\n" + lines);
        const MailSettings values = readStored();
        QCOMPARE(values.cbEnSend, send);
        QCOMPARE(values.cbEnRec, receive);
    }

    // Text that is no number and numbers out of range both give the default: 25 for SMTP, 110 for
    // POP3 and index 1, Normal, for the priority.
    void unreadableNumbersKeepTheirDefaults_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("smtpPort");
        QTest::addColumn<int>("popPort");
        QTest::addColumn<int>("priority");
        QTest::newRow("numbers") << QByteArray("edPortSrv_Text=587\nPopPort=995\n"
                                               "rgPriority_ItemIndex=0\n")
                                 << 587 << 995 << 0;
        QTest::newRow("text") << QByteArray("edPortSrv_Text=smtp\nPopPort=pop\n"
                                            "rgPriority_ItemIndex=x\n")
                              << 25 << 110 << 1;
        // 70000 exceeds the highest port 65535, 0 is refused as a POP3 port, and index 3 lies just
        // past High, which is 2.
        QTest::newRow("out of range") << QByteArray("edPortSrv_Text=70000\nPopPort=0\n"
                                                    "rgPriority_ItemIndex=3\n")
                                      << 25 << 110 << 1;
        // A date mask with no digits must read as an invalid date; the three numbers are absent
        // here and so take their defaults.
        QTest::newRow("date") << QByteArray("deLastSend_Text=  .  .    \n") << 25 << 110 << 1;
    }
    void unreadableNumbersKeepTheirDefaults() {
        QFETCH(QByteArray, lines);
        QFETCH(int, smtpPort);
        QFETCH(int, popPort);
        QFETCH(int, priority);
        writeBytes(path(), "[Tfmmail]\n" + lines);
        const MailSettings values = readStored();
        // Checked through the options handed to the mail clients, so the fallback is proved where
        // the port is used.
        QCOMPARE(values.smtpOptions().port, smtpPort);
        QCOMPARE(values.pop3Options().port, popPort);
        QCOMPARE(int(values.rgPriority), priority);
        QVERIFY(!values.deLastSend.isValid());
    }

    // restoreDefaults() touches four fields: the SMTP port becomes "25", both copy addresses are
    // emptied and edAdmin takes defaultAdmin. Comparing the full set proves that the rest,
    // passwords included, stays.
    void defaultsResetPortCopiesAndAdministratorOnly() {
        MailSettings values = changedSettings();
        values.restoreDefaults();
        MailSettings expected = changedSettings();
        expected.edPortSrv = "25";
        expected.edCopy.clear();
        expected.edShadow.clear();
        expected.edAdmin = "root@sklad.test";
        compareAll(values, expected);
    }

    void messagesFromTheSettings() {
        const MailSettings values = changedSettings();
        const torvek::mail::MailMessage report = values.reportMessage();
        QCOMPARE(report.senderName, values.edName);
        QCOMPARE(report.senderAddress, values.edEmail);
        QCOMPARE(report.to, values.edTo);
        QCOMPARE(report.cc, values.edCopy);
        QCOMPARE(report.bcc, values.edShadow);
        QCOMPARE(report.charset, QStringLiteral("windows-1251"));
        QCOMPARE(report.priority, 1);
        // The reply goes to the administrator instead of edTo but keeps the same copy and hidden
        // copy addresses.
        const torvek::mail::MailMessage reply = values.PrepareMailMess();
        QCOMPARE(reply.to, values.edAdmin);
        QCOMPARE(reply.cc, values.edCopy);
        QCOMPARE(reply.bcc, values.edShadow);
        const torvek::mail::ServerOptions pop = values.pop3Options();
        QCOMPARE(pop.host, values.edAddrSrv);
        // The sample ports 1110 and 2525 differ from each other and from the defaults, so a mix-up
        // of POP3 and SMTP would show.
        QCOMPARE(pop.port, 1110);
        QCOMPARE(pop.account, values.edMailBox);
        QCOMPARE(pop.password, values.edPass);
        QVERIFY(pop.requireTls);
        QCOMPARE(values.smtpOptions().port, 2525);
    }

private:
    QString path() const { return dir_.filePath("Torvek.ini"); }

    // The settings as the next start reads them from the file.
    MailSettings readStored() const {
        SecretBox box;
        IniFile ini(path());
        // QVERIFY cannot be used in a function that returns a value. qFail records the failure
        // without leaving the function, so read() still runs and returns defaults.
        if (!ini.load())
            QTest::qFail("the settings file is missing", __FILE__, __LINE__);
        return MailSettingsFile(ini, box).read();
    }

    // Holds the key files and the INI file; the directory is deleted with the test object.
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(MailSettingsFileTest)
#include "MailSettingsFileTest.moc"
