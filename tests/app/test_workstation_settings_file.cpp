// The settings file of the subcommands: a missing one is refused with the
// options that name one, captions read with their fallbacks and the stored
// database password opened, whether protected or left clear by an old file.
#include "app/WorkstationSettingsFile.h"

#include "platform/secret/SecretBox.h"
#include "platform/settings/ProtectedValue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

using namespace torvek;

// All tests share one temporary folder and one settings path in it; init() removes the file, so a
// test sees only what it wrote itself.
class TestWorkstationSettingsFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path() const { return dir_.filePath(QStringLiteral("torvek.ini")); }

    // Replaces the whole file. The local QFile closes on return, so the bytes are on disk before
    // the settings are read.
    void writeFile(const QByteArray& bytes) {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Points the key file into the temporary folder before a SecretBox is made, so the tests
        // do not depend on a key belonging to the person running them.
        qputenv("TORVEK_KEY_FILE", QFile::encodeName(dir_.filePath("key/secret.key")));
    }
    // Runs before each data row as well as each test, which is what makes the file missing for
    // both rows of the refusal test.
    void init() { QFile::remove(path()); }

    void missingFileIsRefusedNamingTheWayOut_data() {
        QTest::addColumn<QString>("howToNameOne");
        QTest::newRow("exchange") << "--ini ФАЙЛ";
        QTest::newRow("print") << "--ini ФАЙЛ или --database ПУТЬ";
    }
    void missingFileIsRefusedNamingTheWayOut() {
        QFETCH(QString, howToNameOne);
        // Constructing the object for a missing file is allowed and path() still answers.
        // loadExisting() throws with the caller's option text inserted, while load() reports the
        // same condition by returning false.
        app::WorkstationSettingsFile file(path());
        QCOMPARE(file.path(), path());
        try {
            file.loadExisting(howToNameOne);
            QFAIL("a missing settings file was accepted");
        } catch (const std::invalid_argument& error) {
            QCOMPARE(QString::fromLocal8Bit(error.what()),
                     QStringLiteral("нет файла настроек %1; укажите %2").arg(path(), howToNameOne));
        }
        QVERIFY(!file.load());
    }

    void captionsAndTheirFallbacks() {
        writeFile("[Main]\nlaDBNameUser_Caption=KLADOVSHIK\nlaDBRole_Caption=\n");
        app::WorkstationSettingsFile file(path());
        file.loadExisting(QStringLiteral("--ini ФАЙЛ"));
        // A key that is present but empty counts as an answer and gives an empty string, not the
        // fallback. The fallback is used only for an absent key, and without one the result is
        // empty.
        QCOMPARE(file.caption("laDBNameUser", QStringLiteral("laDBNameUser")),
                 QStringLiteral("KLADOVSHIK"));
        QCOMPARE(file.caption("laDBRole", QStringLiteral("laDBRole")), QString());
        QCOMPARE(file.caption("laSelSklad", QStringLiteral("laSelSklad")),
                 QStringLiteral("laSelSklad"));
        QCOMPARE(file.caption("laSelSklad"), QString());
    }

    void passwordIsOpened_data() {
        QTest::addColumn<bool>("protect");
        QTest::newRow("protected") << true;
        QTest::newRow("clear, from an old file") << false;
    }
    void passwordIsOpened() {
        QFETCH(bool, protect);
        // Cyrillic letters and a space make the round trip sensitive to encoding, both through the
        // protected value and through the UTF-8 bytes of the clear one.
        const QString password = QStringLiteral("Пароль-Склад 7");
        if (protect) {
            secret::SecretBox box;
            settings::IniFile ini(path());
            settings::ProtectedValue(box).writeSecret(
                ini, QStringLiteral("Main"), QStringLiteral("laDBPassUser_Caption"), password);
            // The value has to be saved here, because the settings object below reads the file and
            // not this IniFile.
            ini.save();
        } else {
            writeFile("[Main]\nlaDBPassUser_Caption=" + password.toUtf8() + "\n");
        }
        app::WorkstationSettingsFile file(path());
        QVERIFY(file.load());
        // This box is separate from the one that protected the value, so opening it cannot rely on
        // anything held in the first box's memory.
        secret::SecretBox box;
        QCOMPARE(file.password(box, QStringLiteral("laDBPassUser")), password);
    }

    void missingPasswordTakesTheFallback() {
        writeFile("[Main]\nlaDBNameUser_Caption=SYSDBA\n");
        app::WorkstationSettingsFile file(path());
        QVERIFY(file.load());
        secret::SecretBox box;
        // The password follows the same rule as captions: an absent key gives the fallback, or an
        // empty string if none is passed.
        QCOMPARE(file.password(box, QStringLiteral("laDBPassUser")),
                 QStringLiteral("laDBPassUser"));
        QCOMPARE(file.password(box), QString());
    }
};

// No windows are involved, so the tests run on a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(TestWorkstationSettingsFile)
#include "test_workstation_settings_file.moc"
