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

    // Writes the bytes into `folder` under the attachment's bare name and
    // returns the file's path. A name that leaves no bare name is refused
    // with std::runtime_error, so nothing is written outside the folder.
    QString saveInto(const QString& folder) const;

    // The name reduced to a bare file name that is safe to create inside a
    // folder: everything up to the last "/" or "\" removed; empty when
    // nothing usable is left ("", ".", "..").
    static QString bareName(const QString& name);
};

} // namespace torvek::mail
