/*
 * Makes Ed25519 key pairs and signs and verifies byte arrays, with file operations built round the
 * in-memory ones. signFile loads the secret key, signs the file's whole contents and writes the
 * signature beside it. verifyFile reads the signature and the message under size limits and hands
 * both to verify. Failures to read or write key files throw, while unreadable or malformed input
 * to verification gives false.
 */
#include "platform/secret/PackageSignature.h"

#include "platform/secret/Sodium.h"

#include <QFile>

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace torvek::secret {

namespace {

[[noreturn]] void fail(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

QString systemError() {
    return qt_error_string(errno);
}

// An empty result stands for "not a key", which cannot be confused with a real one of 32 bytes.
// White space around the text is accepted, but a character foreign to base64 inside it makes the
// decoding fail.
QByteArray decodePublicKey(const QString& text) {
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_PUBLICKEYBYTES)
        return {};
    return decoded.decoded;
}

// Reads at most `maxBytes`; false when the file is missing, unreadable or larger.
bool readBounded(const QString& path, qint64 maxBytes, QByteArray& out) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return false;
    // One byte more than the limit is asked for, so a file that grew after size() was read is
    // still noticed: with a limit of 64, a result of 65 bytes is refused.
    out = file.read(maxBytes + 1);
    return out.size() <= maxBytes && file.error() == QFileDevice::NoError;
}

} // namespace

PackageSignature::KeyPair PackageSignature::generate() {
    Sodium::initialise();
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    QByteArray secretKey(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized);
    crypto_sign_keypair(publicKey, reinterpret_cast<unsigned char*>(secretKey.data()));
    // The length is passed because a key may contain zero bytes, at which a plain C string would
    // end.
    const QByteArray publicBytes(reinterpret_cast<const char*>(publicKey), sizeof publicKey);
    return {QString::fromLatin1(publicBytes.toBase64()), secretKey};
}

QByteArray PackageSignature::sign(const QByteArray& message, const QByteArray& secretKey) {
    Sodium::initialise();
    // libsodium gets a bare pointer without a length and would read past the end of a shorter key.
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES)
        throw std::invalid_argument("Секретный ключ подписи имеет неверную длину");
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    // The null pointer skips the length output, as a detached signature has a fixed size.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()),
                         static_cast<unsigned long long>(message.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return signature;
}

bool PackageSignature::verify(const QByteArray& message, const QByteArray& signature,
                              const QString& publicKey) {
    Sodium::initialise();
    const QByteArray key = decodePublicKey(publicKey);
    // Both sizes are checked first because the call below takes the key and the signature as
    // pointers without lengths.
    if (key.isEmpty() || signature.size() != crypto_sign_BYTES)
        return false;
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(signature.constData()),
               reinterpret_cast<const unsigned char*>(message.constData()),
               static_cast<unsigned long long>(message.size()),
               reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}

// Shares verify's decoder, so a text accepted here is not refused there for its form.
bool PackageSignature::isPublicKey(const QString& text) {
    return !decodePublicKey(text).isEmpty();
}

void PackageSignature::writeSecretKeyFile(const QString& path, const QByteArray& secretKey) {
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL makes open fail when the name is taken, and the mode applies from the moment the file
    // exists.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(QStringLiteral("Не удаётся создать файл секретного ключа %1: %2")
                 .arg(path, systemError()));
    const char* data = secretKey.constData();
    qsizetype left = secretKey.size();
    // The umask can take bits away from the mode given to open; fchmod sets exactly 0600.
    bool written = ::fchmod(fd, 0600) == 0;
    while (written && left > 0) {
        // write may accept part of the data, so the loop moves on by what was taken: 40 of 64
        // bytes leaves 24 for the next round.
        const ssize_t put = ::write(fd, data, size_t(left));
        if (put < 0 && errno == EINTR)
            continue;
        written = put > 0;
        data += put;
        left -= put;
    }
    written = written && ::fsync(fd) == 0;
    // close and unlink may overwrite errno, so the cause of the failure is kept for the message.
    const int error = errno;
    ::close(fd);
    // An incomplete file is removed; left in place, it would also make a second attempt fail on
    // O_EXCL.
    if (!written) {
        ::unlink(name.constData());
        errno = error;
        fail(QStringLiteral("Не удаётся записать файл секретного ключа %1: %2")
                 .arg(path, systemError()));
    }
}

QByteArray PackageSignature::readSecretKeyFile(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        fail(QStringLiteral("Не удаётся прочитать файл секретного ключа %1: %2")
                 .arg(path, systemError()));
    // Mode 0644 leaves 044 here, so the key is refused before its bytes are read.
    if ((info.st_mode & 077) != 0)
        fail(QStringLiteral("Файл секретного ключа %1 доступен не только владельцу; ключ не "
                            "используется. Оставьте доступ только владельцу: chmod 600 %1")
                 .arg(path));
    QByteArray key;
    // The limit catches files that are too long, the size test those too short: 63 bytes pass the
    // first and fail the second.
    if (!readBounded(path, crypto_sign_SECRETKEYBYTES, key) ||
        key.size() != crypto_sign_SECRETKEYBYTES)
        fail(QStringLiteral("Файл секретного ключа %1 повреждён или не читается").arg(path));
    return key;
}

QString PackageSignature::signFile(const QString& path, const QString& secretKeyPath) {
    // The key is loaded first, so a bad key file ends the call before a signature file is touched.
    const QByteArray secretKey = readSecretKeyFile(secretKeyPath);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Не удаётся прочитать %1: %2").arg(path, file.errorString()));
    const QByteArray signature = sign(file.readAll(), secretKey);
    const QString signaturePath = path + QLatin1String(suffix);
    QFile out(signaturePath);
    // Truncate replaces an earlier signature. write may do no more than fill QFile's buffer, so
    // flush is needed to bring a full disk to light.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(signature) != signature.size() || !out.flush())
        fail(QStringLiteral("Не удаётся записать %1: %2").arg(signaturePath, out.errorString()));
    return signaturePath;
}

bool PackageSignature::verifyFile(const QString& path, const QString& signaturePath,
                                  const QString& publicKey, qint64 maxBytes) {
    QByteArray message;
    QByteArray signature;
    // The small signature file goes first: if it is missing or over its limit, the message, which
    // is held in memory whole, is not loaded.
    return readBounded(signaturePath, crypto_sign_BYTES, signature) &&
           readBounded(path, maxBytes, message) && verify(message, signature, publicKey);
}

} // namespace torvek::secret
