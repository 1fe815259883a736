#pragma once

#include <QByteArray>
#include <QString>

namespace torvek::mail {

// One file carried by a message: its bare name and its bytes.
struct MailAttachment {
    QString fileName;
    QByteArray data;

    // Reads the file; the attachment takes the file's bare name. Throws
    // std::runtime_error naming the file when it cannot be read.
    static MailAttachment fromFile(const QString& path);

    // Writes the bytes to `path`, replacing a file of that name. Throws
    // std::runtime_error naming the file when it cannot be written.
    void saveAs(const QString& path) const;

    // The name reduced to a bare file name that is safe to create inside a
    // folder: everything up to the last "/" or "\" removed; empty when
    // nothing usable is left ("", ".", "..").
    static QString bareName(const QString& name);
};

} // namespace torvek::mail
