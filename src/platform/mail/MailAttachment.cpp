/*
 * Carries whole files between disk and memory. Names are cut to their last path component both on
 * reading a file and in saveInto(), because fileName is a public field that callers can set to
 * anything.
 */
#include "platform/mail/MailAttachment.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace torvek::mail {

MailAttachment MailAttachment::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Не удаётся прочитать файл %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    return MailAttachment{bareName(path), file.readAll()};
}

void MailAttachment::saveAs(const QString& path) const {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // or short write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("Не удаётся записать файл %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
}

QString MailAttachment::saveInto(const QString& folder) const {
    const QString bare = bareName(fileName);
    if (bare.isEmpty())
        throw std::runtime_error(
            QStringLiteral("Вложение «%1» не имеет имени файла").arg(fileName).toStdString());
    const QString path = QDir(folder).filePath(bare);
    saveAs(path);
    return path;
}

QString MailAttachment::bareName(const QString& name) {
    // Without a separator both searches give -1 and mid(0) keeps the whole name; "a/b\c.txt" cuts
    // at 3 and leaves "c.txt".
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    QString bare = name.mid(cut + 1).trimmed();
    if (bare == QLatin1String(".") || bare == QLatin1String(".."))
        return {};
    return bare;
}

} // namespace torvek::mail
