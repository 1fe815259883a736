#pragma once

#include "platform/secret/KeyFile.h"

#include <QString>

#include <string>

namespace torvek::secret {

// Stored passwords in protected form: authenticated encryption (XSalsa20 and
// Poly1305) under a random key of the user's own, kept in a key file that only
// the user may read. The protected text is "{sb1}" followed by the base64 of
// the nonce and the cipher text, so it fits on one line of the settings file.
class SecretBox {
public:
    // TORVEK_KEY_FILE when set, else secret.key in the user's configuration folder.
    static QString defaultKeyFilePath();

    // The key file is read, or created, on first use.
    explicit SecretBox(QString keyFilePath = defaultKeyFilePath());
    ~SecretBox();
    SecretBox(const SecretBox&) = delete;
    SecretBox& operator=(const SecretBox&) = delete;

    const QString& keyFilePath() const { return keyFilePath_; }

    static bool isProtected(const QString& stored);

    QString protect(const QString& clear);

    // A value without the protected prefix is a clear value from an older file
    // and comes back as it is. A protected value that does not open under this
    // key throws std::runtime_error; the message never holds the value.
    QString unprotect(const QString& stored);

private:
    const unsigned char* key();
    std::string unreadableMessage() const;

    QString keyFilePath_;
    KeyFile::Key key_{};
    bool keyLoaded_ = false;
};

} // namespace torvek::secret
