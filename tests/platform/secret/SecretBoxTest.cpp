/*
 * Checks how SecretBox turns a clear password into a marked string and back, and how it treats its
 * key file. One temporary directory serves all the tests: initTestCase points TORVEK_KEY_FILE into
 * it, so boxes built without a path share that key, while boxes built with a path keep a key of
 * their own. Qt runs the slots in the order they are declared, and keyFileIsCreatedPrivate has to
 * come first because it expects no key file yet. Damaged values and unsuitable key files must end
 * in std::runtime_error.
 */
#include "platform/secret/SecretBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>
#include <sys/stat.h>

using torvek::secret::SecretBox;

namespace {

// The mask drops the file type and keeps the mode bits, so a private regular file gives 0600. A
// failed stat gives 0, which equals none of the modes expected below.
mode_t permissions(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Flips one bit of the cipher text while keeping the base64 well formed.
QString tampered(const QString& stored) {
    // Skips the five characters of the prefix; sliced needs at least that many, so only a
    // protected value may be passed in.
    QByteArray sealed = QByteArray::fromBase64(stored.sliced(5).toLatin1());
    // The length stays the same and the text decodes normally, so a refusal has to come from
    // checking the content. XOR with 1 changes whatever byte stands there, for example 0x40
    // becomes 0x41.
    sealed[sealed.size() - 1] = char(sealed[sealed.size() - 1] ^ 1);
    return "{sb1}" + QString::fromLatin1(sealed.toBase64());
}

} // namespace

class SecretBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        keyFile_ = dir_.filePath("config/Torvek/secret.key");
        qputenv("TORVEK_KEY_FILE", QFile::encodeName(keyFile_));
    }

    void keyFileIsCreatedPrivate() {
        QVERIFY(!QFile::exists(keyFile_));
        SecretBox box;
        QCOMPARE(box.keyFilePath(), keyFile_);
        QVERIFY(!QFile::exists(keyFile_)); // nothing is written before the key is needed
        box.protect("x");
        QCOMPARE(permissions(keyFile_), mode_t(0600));
        QCOMPARE(QFileInfo(keyFile_).size(), 32);
        QCOMPARE(permissions(dir_.filePath("config/Torvek")), mode_t(0700));
        // Both missing parent folders are created private, not just the innermost one.
        QCOMPARE(permissions(dir_.filePath("config")), mode_t(0700));
        // Hidden entries are listed too, so a leftover temporary file would make this fail.
        QCOMPARE(QDir(dir_.filePath("config/Torvek"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"secret.key"});
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("clear");
        QTest::newRow("Cyrillic") << "Пароль №1 Иванова";
        QTest::newRow("empty") << "";
        QTest::newRow("spaces and equals signs") << " p=ss word ";
        QTest::newRow("long") << QString(2000, u'ж');
    }
    void roundTrip() {
        QFETCH(QString, clear);
        QString stored;
        {
            SecretBox box;
            stored = box.protect(clear);
        }
        QVERIFY(SecretBox::isProtected(stored));
        QVERIFY(!stored.contains(u'\n'));
        // An empty string is contained in every string, so the empty row would fail without this
        // condition.
        if (!clear.isEmpty())
            QVERIFY(!stored.contains(clear));
        SecretBox again; // a later run of the program, reading the same key file
        QCOMPARE(again.unprotect(stored), clear);
    }

    void eachProtectionDiffers() {
        SecretBox box;
        const QString first = box.protect("masterkey");
        const QString second = box.protect("masterkey");
        // Equal passwords must not show as equal stored values, yet both have to open to the same
        // text.
        QVERIFY(first != second);
        QCOMPARE(box.unprotect(first), box.unprotect(second));
    }

    void clearValuePassesThrough_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("password") << "masterkey";
        QTest::newRow("empty") << "";
        QTest::newRow("placeholder") << "laDBPassUser";
        // The prefix counts only in lower case and at the very start, so this row and the next are
        // clear text and come back unchanged.
        QTest::newRow("prefix in other case") << "{SB1}abc";
        QTest::newRow("prefix not at the start") << " {sb1}abc";
    }
    void clearValuePassesThrough() {
        QFETCH(QString, stored);
        SecretBox box;
        QVERIFY(!SecretBox::isProtected(stored));
        QCOMPARE(box.unprotect(stored), stored);
    }

    void damagedValueIsRefused_data() {
        QTest::addColumn<QString>("stored");
        // Uses the key file that the test's own box reads, so the rows made from this value fail
        // because of the damage and not because of the key.
        SecretBox box;
        const QString good = box.protect("секретный пароль");
        SecretBox other(dir_.filePath("other/secret.key"));
        QTest::newRow("tampered") << tampered(good);
        QTest::newRow("truncated") << good.left(good.size() - 8);
        QTest::newRow("other key") << other.protect("секретный пароль");
        QTest::newRow("not base64") << "{sb1}секретный пароль";
        // AAAA is valid base64 but decodes to just three bytes.
        QTest::newRow("too short") << "{sb1}AAAA";
        QTest::newRow("prefix only") << "{sb1}";
    }
    void damagedValueIsRefused() {
        QFETCH(QString, stored);
        SecretBox box;
        try {
            box.unprotect(stored);
            QFAIL("a damaged value was accepted");
        } catch (const std::runtime_error& error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.startsWith("Сохранённый пароль не удаётся расшифровать"),
                     qPrintable(message));
            QVERIFY(!message.contains("секретный"));
            // For the row with only the prefix, the remainder would be empty and thus found in any
            // message.
            if (stored.size() > 5)
                QVERIFY(!message.contains(stored.sliced(5)));
        }
    }

    void keyFileOpenToOthersIsRefused_data() {
        QTest::addColumn<int>("mode");
        // Each mode is 0600 plus one extra bit, 0040, 0004 or 0020, so each of these bits must be
        // enough for a refusal.
        QTest::newRow("group readable") << 0640;
        QTest::newRow("world readable") << 0604;
        QTest::newRow("group writable") << 0620;
    }
    void keyFileOpenToOthersIsRefused() {
        QFETCH(int, mode);
        const QString path = dir_.filePath("open/secret.key");
        const QString stored = SecretBox(path).protect("masterkey");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
        SecretBox box(path);
        try {
            box.unprotect(stored);
            QFAIL("a key file open to others was used");
        } catch (const std::runtime_error& error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.contains(path) && message.contains("chmod 600"), qPrintable(message));
        }
        QCOMPARE(permissions(path), mode_t(mode)); // left for the user to look at
        // Restoring 0600 shows that the refusal left the key usable, and lets the next row start
        // from a private file at the same path.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
        QCOMPARE(SecretBox(path).unprotect(stored), QString("masterkey"));
    }

    void damagedKeyFileIsRefused() {
        const QString path = dir_.filePath("short/secret.key");
        QVERIFY(QDir().mkpath(dir_.filePath("short")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("too short");
        file.close();
        // Private permissions make sure the refusal is due to the nine bytes of content and not to
        // the mode.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        SecretBox box(path);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, box.protect("x"));
        QCOMPARE(file.size(), 9); // never replaced: values protected under it would be lost
    }

    void defaultKeyFileFollowsTheEnvironment() {
        QCOMPARE(SecretBox::defaultKeyFilePath(), keyFile_);
        qunsetenv("TORVEK_KEY_FILE");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
        const QString path = SecretBox::defaultKeyFilePath();
        // Set again before the comparison, since a failing QCOMPARE leaves the function and the
        // variable would stay unset.
        qputenv("TORVEK_KEY_FILE", QFile::encodeName(keyFile_));
        QCOMPARE(path, dir_.path() + "/Torvek/secret.key");
    }

private:
    QTemporaryDir dir_;
    QString keyFile_;
};

QTEST_GUILESS_MAIN(SecretBoxTest)
#include "SecretBoxTest.moc"
