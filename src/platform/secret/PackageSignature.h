#pragma once

#include <QByteArray>
#include <QString>

namespace torvek::secret {

// Signed packages: an administrator signs a script or update archive with an
// Ed25519 secret key, and workstations verify the detached signature against
// the administrator's public key from their settings before they unpack
// anything. The public key travels as base64 text (it fits a settings line),
// the signature as the 64 raw bytes in a file beside the archive.
class PackageSignature {
public:
    struct KeyPair {
        QString publicKey; // base64 of the 32-byte public key
        QByteArray secretKey;
    };

    static constexpr const char* suffix = ".sig";

    static KeyPair generate();
    // Throws std::invalid_argument for a secret key of the wrong length.
    static QByteArray sign(const QByteArray& message, const QByteArray& secretKey);
    // False for a forged or damaged signature and for a public key text that
    // is not a key; never throws.
    static bool verify(const QByteArray& message, const QByteArray& signature,
                       const QString& publicKey);

    // Writes the secret key to a new file only its owner may read (mode 0600);
    // an existing file is never overwritten. Throws std::runtime_error.
    static void writeSecretKeyFile(const QString& path, const QByteArray& secretKey);
    // The text is the base64 of a 32-byte key.
    static bool isPublicKey(const QString& text);

    // Throws std::runtime_error when the file is open to other users, has the
    // wrong length or cannot be read.
    static QByteArray readSecretKeyFile(const QString& path);

    // Signs a file into the file of the same name with ".sig" appended and
    // returns that name. Throws std::runtime_error.
    static QString signFile(const QString& path, const QString& secretKeyPath);
    // True only when both files can be read and the signature verifies; a
    // file larger than `maxBytes` is refused unread.
    static bool verifyFile(const QString& path, const QString& signaturePath,
                           const QString& publicKey, qint64 maxBytes = 256 * 1024 * 1024);
};

} // namespace torvek::secret
