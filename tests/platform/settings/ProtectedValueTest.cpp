/*
 * Checks that ProtectedValue lets passwords reach an IniFile only in the form made by SecretBox,
 * and gives them back in clear when read. A password found in clear is accepted, and the entry in
 * the IniFile is replaced in memory, so the next save writes it protected. Boxes built without a
 * path share the key file set in initTestCase, which is why one box can read what another has
 * written.
 */
#include "platform/settings/ProtectedValue.h"
#include "platform/secret/SecretBox.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using torvek::secret::SecretBox;
using torvek::settings::IniFile;
using torvek::settings::ProtectedValue;

namespace {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ProtectedValueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        qputenv("TORVEK_KEY_FILE", QFile::encodeName(dir_.filePath("keys/secret.key")));
    }

    void writtenFileNeverHoldsTheClearPassword_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("Cyrillic") << "Пароль-Иванова 2024";
        QTest::newRow("Latin") << "masterkey";
    }
    void writtenFileNeverHoldsTheClearPassword() {
        QFETCH(QString, password);
        const QString path = dir_.filePath("Torvek.ini");
        {
            SecretBox box;
            IniFile ini(path);
            ProtectedValue(box).writeSecret(ini, "Tfmmail", "edPass_Text", password);
            ini.save();
        }
        const QByteArray bytes = readBytes(path);
        // This also proves that the file was read: empty bytes would pass the next check, which
        // only looks for the absence of the password.
        QVERIFY(bytes.startsWith("[Tfmmail]\nedPass_Text={sb1}"));
        QVERIFY(!bytes.contains(password.toUtf8()));

        SecretBox box;
        IniFile ini(path);
        QVERIFY(ini.load());
        QCOMPARE(ProtectedValue(box).readSecret(ini, "Tfmmail", "edPass_Text"), password);
    }

    void clearValueIsAcceptedAndSavedProtected() {
        const QString path = dir_.filePath("old.ini");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[Main]\nlaDBNameUser_Caption=SYSDBA\nlaDBPassUser_Caption=masterkey\n");
        old.close();

        SecretBox box;
        ProtectedValue secrets(box);
        IniFile ini(path);
        QVERIFY(ini.load());
        // Reading is what replaces the clear entry in ini. Without this call, save would write the
        // masterkey line back as it was.
        QCOMPARE(secrets.readSecret(ini, "Main", "laDBPassUser_Caption"), QString("masterkey"));
        ini.save();

        const QByteArray bytes = readBytes(path);
        QVERIFY(!bytes.contains("masterkey"));
        // The protected value takes the place of the clear one, and the line with the user name
        // before it stays unchanged.
        QVERIFY(
            bytes.startsWith("[Main]\nlaDBNameUser_Caption=SYSDBA\nlaDBPassUser_Caption={sb1}"));
        IniFile reread(path);
        QVERIFY(reread.load());
        QCOMPARE(secrets.readSecret(reread, "Main", "laDBPassUser_Caption"), QString("masterkey"));
    }

    void missingKeyGivesTheDefault() {
        SecretBox box;
        IniFile ini(dir_.filePath("empty.ini"));
        QCOMPARE(
            ProtectedValue(box).readSecret(ini, "Main", "laDBPassUser_Caption", "laDBPassUser"),
            QString("laDBPassUser"));
        // The default is only returned and not stored; otherwise the next save would write the
        // placeholder as if it were a real password.
        QVERIFY(!ini.contains("Main", "laDBPassUser_Caption"));
    }

    void unreadableValueNamesTheSetting() {
        // A box with its own key file makes a value that is intact but cannot be opened with the
        // default key.
        SecretBox other(dir_.filePath("other/secret.key"));
        IniFile ini(dir_.filePath("foreign.ini"));
        ProtectedValue(other).writeSecret(ini, "Tfmmail", "edccpass_Text", "чужой");
        const QString stored = ini.value("Tfmmail", "edccpass_Text");

        SecretBox box;
        try {
            ProtectedValue(box).readSecret(ini, "Tfmmail", "edccpass_Text");
            QFAIL("a value protected under another key was read");
        } catch (const std::runtime_error& error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.startsWith("Сохранённый пароль не удаётся расшифровать"),
                     qPrintable(message));
            // SecretBox receives only the value, so the key and section names have to be added by
            // ProtectedValue; they tell the user which entry to enter again.
            QVERIFY2(message.contains("edccpass_Text") && message.contains("[Tfmmail]"),
                     qPrintable(message));
            QVERIFY(!message.contains("чужой"));
            // Skips the five characters of the prefix, which alone would reveal nothing, and looks
            // for the next 20 of the sealed text.
            QVERIFY(!message.contains(stored.mid(5, 20)));
        }
        // A failed read must leave the entry as it is, so that it can still be opened with the key
        // it was protected under.
        QCOMPARE(ini.value("Tfmmail", "edccpass_Text"), stored);
    }

private:
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(ProtectedValueTest)
#include "ProtectedValueTest.moc"
