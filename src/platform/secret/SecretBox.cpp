/*
 * Seals text into one printable line and opens it again. protect and unprotect get the key through
 * key(), which loads it on the first call and keeps it in the object until the destructor wipes
 * it. Text that cannot be decoded and text that fails authentication end in the same error.
 */
#include "platform/secret/SecretBox.h"

#include "platform/secret/Sodium.h"
#include "platform/settings/UserConfigFolder.h"

#include <QByteArray>

#include <sodium.h>

#include <stdexcept>

namespace torvek::secret {

namespace {

constexpr QStringView prefix = u"{sb1}";
constexpr qsizetype nonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype macSize = crypto_secretbox_MACBYTES;

unsigned char* bytes(QByteArray& array) {
    return reinterpret_cast<unsigned char*>(array.data());
}

const unsigned char* bytes(const QByteArray& array) {
    return reinterpret_cast<const unsigned char*>(array.constData());
}

} // namespace

QString SecretBox::defaultKeyFilePath() {
    // A variable that is set but empty counts as not set.
    const QString overridden = qEnvironmentVariable("TORVEK_KEY_FILE");
    return overridden.isEmpty() ? settings::UserConfigFolder::path() + QStringLiteral("/secret.key")
                                : overridden;
}

SecretBox::SecretBox(QString keyFilePath) : keyFilePath_(std::move(keyFilePath)) {}

SecretBox::~SecretBox() {
    // sodium_memzero is used because a compiler may drop a plain memset on memory about to go
    // away.
    sodium_memzero(key_.data(), key_.size());
}

bool SecretBox::isProtected(const QString& stored) {
    return stored.startsWith(prefix);
}

QString SecretBox::protect(const QString& clear) {
    const unsigned char* secretKey = key();
    QByteArray plain = clear.toUtf8();
    // The layout is nonce, MAC, cipher text. A 10-byte password takes 24 + 16 + 10 = 50 bytes,
    // which is 68 characters of base64 after the prefix.
    QByteArray sealed(nonceSize + macSize + plain.size(), Qt::Uninitialized);
    // A nonce must not repeat under one key; a fresh one also makes the same password look
    // different each time.
    randombytes_buf(bytes(sealed), nonceSize);
    crypto_secretbox_easy(bytes(sealed) + nonceSize, bytes(std::as_const(plain)),
                          size_t(plain.size()), bytes(std::as_const(sealed)), secretKey);
    sodium_memzero(plain.data(), size_t(plain.size()));
    return prefix.toString() + QString::fromLatin1(sealed.toBase64());
}

QString SecretBox::unprotect(const QString& stored) {
    // Returns before key() is called, so reading clear values neither needs nor creates a key
    // file.
    if (!isProtected(stored))
        return stored;
    const unsigned char* secretKey = key();
    const auto decoded = QByteArray::fromBase64Encoding(
        stored.sliced(prefix.size()).trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& sealed = decoded.decoded;
    // Sealed empty text is exactly 40 bytes; anything shorter would make the size of `plain` below
    // negative.
    if (!decoded || sealed.size() < nonceSize + macSize)
        throw std::runtime_error(unreadableMessage());
    QByteArray plain(sealed.size() - nonceSize - macSize, Qt::Uninitialized);
    // Nonzero means the MAC did not match, through changed data or another key.
    if (crypto_secretbox_open_easy(bytes(plain), bytes(sealed) + nonceSize,
                                   size_t(sealed.size() - nonceSize), bytes(sealed),
                                   secretKey) != 0)
        throw std::runtime_error(unreadableMessage());
    const QString clear = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), size_t(plain.size()));
    return clear;
}

std::string SecretBox::unreadableMessage() const {
    return QStringLiteral("Сохранённый пароль не удаётся расшифровать: он повреждён или "
                          "записан с другим ключом (файл ключа %1)")
        .arg(keyFilePath_)
        .toStdString();
}

const unsigned char* SecretBox::key() {
    Sodium::initialise();
    if (!keyLoaded_) {
        // If this throws, keyLoaded_ stays false and the next call tries again.
        KeyFile::readOrCreate(keyFilePath_, key_);
        keyLoaded_ = true;
    }
    return key_.data();
}

} // namespace torvek::secret
