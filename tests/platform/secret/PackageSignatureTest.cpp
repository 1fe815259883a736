/*
 * Exercises the creation of Ed25519 key pairs, signing and verifying of byte arrays and files, and
 * the storage of the secret key on disk. One key pair and one temporary directory are set up first
 * and shared by all tests, so each test uses file names of its own. Verification answers true or
 * false for any input, while signing with a bad key or reading an unusable key file throws.
 * OpenSSL serves as a second opinion on the signature format.
 */
#include "platform/secret/PackageSignature.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>
#include <sys/stat.h>

using torvek::secret::PackageSignature;

namespace {

// The mask drops the file type bits that st_mode also carries. A file that cannot be examined
// gives 0, which matches no mode expected here.
mode_t permissions(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Works on a copy and changes the lowest bit of one byte, the smallest possible damage.
// flipped(message, 3) turns the second "E" of "SELECT", 0x45, into "D", 0x44, and keeps the
// length.
QByteArray flipped(QByteArray bytes, qsizetype at) {
    bytes[at] = char(bytes[at] ^ 1);
    return bytes;
}

} // namespace

class PackageSignatureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test and before any _data slot, so the tables can already use
    // keys_.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        keys_ = PackageSignature::generate();
    }

    void publicKeyFitsOneSettingsLine() {
        // A 32-byte key takes 44 base64 characters. Cut to 40 characters it decodes to 30 bytes,
        // and the secret key decodes to 64, so isPublicKey() must refuse both.
        QCOMPARE(QByteArray::fromBase64(keys_.publicKey.toLatin1()).size(), 32);
        QVERIFY(!keys_.publicKey.contains(u'\n'));
        QCOMPARE(keys_.secretKey.size(), 64);
        QVERIFY(PackageSignature::generate().publicKey != keys_.publicKey);
        QVERIFY(PackageSignature::isPublicKey(keys_.publicKey));
        QVERIFY(!PackageSignature::isPublicKey(keys_.publicKey.left(40)));
        QVERIFY(!PackageSignature::isPublicKey(QString::fromLatin1(keys_.secretKey.toBase64())));
    }

    // OpenSSL, which shares no code with libsodium, accepts the signature.
    void anIndependentVerifierAcceptsTheSignature() {
        // Skipped, not failed, where the tool is missing.
        if (QStandardPaths::findExecutable("openssl").isEmpty())
            QSKIP("openssl is not installed");
        // Holds a zero byte, which the literal macro keeps because it takes the length from the
        // array; a signer that stopped at the zero would sign less than OpenSSL checks.
        const QByteArray message = QByteArrayLiteral("script.zip bytes \x00\x01\xff");
        const QString messagePath = dir_.filePath("openssl-message");
        const QString signaturePath = dir_.filePath("openssl-message.sig");
        const QString keyPath = dir_.filePath("admin.pem");
        writeFile(messagePath, message);
        writeFile(signaturePath, PackageSignature::sign(message, keys_.secretKey));
        // The DER prefix of an Ed25519 SubjectPublicKeyInfo, then the raw key.
        const QByteArray der = QByteArray::fromHex("302a300506032b6570032100") +
                               QByteArray::fromBase64(keys_.publicKey.toLatin1());
        writeFile(keyPath,
                  "-----BEGIN PUBLIC KEY-----\n" + der.toBase64() + "\n-----END PUBLIC KEY-----\n");
        QProcess openssl;
        // Ed25519 signs the message itself and not a digest made beforehand, hence -rawin.
        openssl.start("openssl", {"pkeyutl", "-verify", "-pubin", "-inkey", keyPath, "-rawin",
                                  "-in", messagePath, "-sigfile", signaturePath});
        QVERIFY(openssl.waitForFinished());
        QCOMPARE(openssl.exitCode(), 0);
        QVERIFY(openssl.readAllStandardOutput().contains("Signature Verified Successfully"));
    }

    // The first row is valid and the refused ones each spoil one input: message, signature or
    // public key. Blanks around the key text are allowed, as they easily come along when a key is
    // copied. An empty message is valid too, as long as it was signed.
    void verify_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QString>("publicKey");
        QTest::addColumn<bool>("valid");
        const QByteArray message = "SELECT 1 FROM RDB$DATABASE";
        const QByteArray signature = PackageSignature::sign(message, keys_.secretKey);
        const QString other = PackageSignature::generate().publicKey;
        QTest::newRow("genuine") << message << signature << keys_.publicKey << true;
        QTest::newRow("key text with blanks")
            << message << signature << " " + keys_.publicKey + "\n"
            << true;
        QTest::newRow("changed message")
            << flipped(message, 3) << signature << keys_.publicKey << false;
        QTest::newRow("changed signature")
            << message << flipped(signature, 10) << keys_.publicKey << false;
        QTest::newRow("other administrator") << message << signature << other << false;
        // One byte less than the 64 of a full signature.
        QTest::newRow("short signature")
            << message << signature.left(63) << keys_.publicKey << false;
        QTest::newRow("no signature") << message << QByteArray() << keys_.publicKey << false;
        QTest::newRow("no public key") << message << signature << QString() << false;
        QTest::newRow("public key not base64") << message << signature << "не ключ" << false;
        // 20 base64 characters decode to 15 bytes instead of 32.
        QTest::newRow("public key too short")
            << message << signature << keys_.publicKey.left(20) << false;
        QTest::newRow("empty message signed")
            << QByteArray() << PackageSignature::sign({}, keys_.secretKey) << keys_.publicKey
            << true;
    }
    void verify() {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, signature);
        QFETCH(QString, publicKey);
        QFETCH(bool, valid);
        QCOMPARE(PackageSignature::verify(message, signature, publicKey), valid);
    }

    // Half of the 64-byte key is refused before anything is signed. It is an invalid argument
    // here, whereas trouble with a key file is a runtime error.
    void signingWithAWrongKeyLengthThrows() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 PackageSignature::sign("x", keys_.secretKey.left(32)));
    }

    // The second write uses a different key, so reading the first one back shows that the refusal
    // came before the file was touched.
    void secretKeyFileIsPrivateAndNeverOverwritten() {
        const QString path = dir_.filePath("admin.key");
        PackageSignature::writeSecretKeyFile(path, keys_.secretKey);
        QCOMPARE(permissions(path), mode_t(0600));
        QCOMPARE(PackageSignature::readSecretKeyFile(path), keys_.secretKey);
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            PackageSignature::writeSecretKeyFile(path, PackageSignature::generate().secretKey));
        QCOMPARE(PackageSignature::readSecretKeyFile(path), keys_.secretKey);
    }

    // Every row breaks a single rule: the first two hold a proper key with too wide a mode, the
    // last two have mode 0600 but 32 or 65 bytes.
    void unusableSecretKeyFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("mode");
        QTest::newRow("readable by the group") << keys_.secretKey << 0640;
        QTest::newRow("readable by everybody") << keys_.secretKey << 0644;
        QTest::newRow("too short") << keys_.secretKey.left(32) << 0600;
        QTest::newRow("too long") << keys_.secretKey + "x" << 0600;
    }
    void unusableSecretKeyFilesAreRefused() {
        QFETCH(QByteArray, content);
        QFETCH(int, mode);
        const QString path = dir_.filePath(QTest::currentDataTag());
        writeFile(path, content);
        // Set explicitly, because the mode of a newly created file depends on the umask of the
        // process.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PackageSignature::readSecretKeyFile(path));
    }

    void missingSecretKeyFileIsRefused() {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 PackageSignature::readSecretKeyFile(dir_.filePath("none.key")));
    }

    // Signs a file with a stored key, then varies one argument or file at a time. A missing
    // signature or archive gives false and no exception.
    void signedFileVerifies() {
        const QString keyPath = dir_.filePath("signer.key");
        PackageSignature::writeSecretKeyFile(keyPath, keys_.secretKey);
        const QString archive = dir_.filePath("patch.zip");
        writeFile(archive, QByteArray(100000, 'p'));
        const QString signature = PackageSignature::signFile(archive, keyPath);
        QCOMPARE(signature, archive + ".sig");
        QCOMPARE(QFile(signature).size(), 64);
        QVERIFY(PackageSignature::verifyFile(archive, signature, keys_.publicKey));
        // The last argument is a size limit, here one byte below the 100000 of the archive, so a
        // good signature is refused as well.
        QVERIFY(!PackageSignature::verifyFile(archive, signature, keys_.publicKey, 99999));
        QVERIFY(
            !PackageSignature::verifyFile(archive, dir_.filePath("absent.sig"), keys_.publicKey));
        QVERIFY(
            !PackageSignature::verifyFile(dir_.filePath("absent.zip"), signature, keys_.publicKey));
        // Same path and same size, but other content: the old signature must no longer fit.
        writeFile(archive, QByteArray(100000, 'q'));
        QVERIFY(!PackageSignature::verifyFile(archive, signature, keys_.publicKey));
    }

private:
    // Lives as long as the test object and removes its files at the end. Files stay from one test
    // to the next, and a secret key file is never overwritten, hence admin.key in one test and
    // signer.key in another.
    QTemporaryDir dir_;
    PackageSignature::KeyPair keys_;
};

// Runs with a core application only, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(PackageSignatureTest)
#include "PackageSignatureTest.moc"
