/*
 * Unpacks an archive into an existing folder in three passes. First the names and declared sizes
 * of the entries are checked, then each entry is unpacked into a temporary file in the target
 * folder, and last the files are renamed to their final names. Only the last pass touches files
 * already in the folder; a failure before it leaves just temporary files, which their owners
 * delete. Failures of libzip and of the checks here alike are thrown as ZipError.
 */
#include "ZipExtractor.h"

#include "ZipEntryName.h"
#include "ZipError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <zip.h>

#include <sys/stat.h>

#include <memory>
#include <vector>

namespace torvek::zip {

namespace {

using Kind = ZipError::Kind;

// Codes not listed, such as a failed checksum or an inconsistent directory, count as a corrupt
// archive.
Kind kindOf(int code) {
    switch (code) {
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD:
        return Kind::WrongPassword;
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_NOZIP:
        return Kind::CannotOpen;
    default:
        return Kind::Corrupt;
    }
}

QString describe(int code) {
    switch (kindOf(code)) {
    case Kind::WrongPassword:
        return QStringLiteral("Неверный пароль архива");
    case Kind::CannotOpen:
        return code == ZIP_ER_NOZIP ? QStringLiteral("Файл не является zip-архивом")
                                    : QStringLiteral("Архив не найден или не читается");
    default:
        return QStringLiteral("Архив повреждён");
    }
}

// The texts are copied into the result, so the libzip error may be released afterwards. `where` is
// the archive's path, an entry's name or its number.
ZipError libzipError(zip_error_t* error, const QString& where) {
    const int code = zip_error_code_zip(error);
    return ZipError(kindOf(code), code,
                    QStringLiteral("%1 (%2): %3")
                        .arg(describe(code), where, QString::fromUtf8(zip_error_strerror(error))));
}

struct ArchiveCloser {
    // Discarding closes the archive without writing anything back, which suits one opened for
    // reading.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using EntryFile = std::unique_ptr<zip_file_t, EntryCloser>;

// The index finds the entry in the archive, the decoded name is for the target file and for
// messages.
struct Entry {
    zip_uint64_t index = 0;
    QString name;
};

Archive openArchive(const QString& archivePath, const QString& password) {
    int code = 0;
    const QByteArray path = QFile::encodeName(archivePath);
    // ZIP_CHECKCONS makes libzip compare the archive's headers on opening, so inconsistent ones
    // fail here and not halfway through unpacking.
    zip_t* archive = zip_open(path.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        // zip_open returns only a number, so an error object is set up to get its text. The
        // exception is built before zip_error_fini frees that text.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const ZipError failure = libzipError(&error, archivePath);
        zip_error_fini(&error);
        throw failure;
    }
    Archive owned(archive);
    const QByteArray secret = password.toUtf8();
    // Applies to the entries opened later. With no password set, an encrypted entry fails with
    // ZIP_ER_NOPASSWD, which is reported as a wrong password.
    zip_set_default_password(archive, secret.isEmpty() ? nullptr : secret.constData());
    return owned;
}

bool isLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    // Archives made on Unix keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF,
    // whose type bits 0xA000 mean a symbolic link.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Every entry is checked before anything is written.
std::vector<Entry> checkedEntries(zip_t* archive, qint64 maxEntrySize) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<Entry> entries;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        // Asks for the name's bytes as stored, to be compared with libzip's own reading below. A
        // failed entry has no name yet, so the message gives its number counted from 1.
        if (zip_stat_index(archive, i, ZIP_FL_ENC_RAW, &stat) != 0)
            throw libzipError(zip_get_error(archive), QString::number(i + 1));
        const QByteArray raw(stat.name);
        const QByteArray strict(zip_get_name(archive, i, ZIP_FL_ENC_STRICT));
        const QString name = ZipEntryName::decode(raw, strict);
        if (!ZipEntryName::isBare(name) || isLink(archive, i))
            throw ZipError(Kind::UnsafeName, 0,
                           QStringLiteral("Недопустимое имя файла в архиве: %1").arg(name));
        // This is the size the archive declares, and it may be absent; unpack() counts the real
        // bytes as well.
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(maxEntrySize))
            throw ZipError(Kind::TooLarge, 0,
                           QStringLiteral("Файл %1 в архиве больше допустимых %2 байт")
                               .arg(name)
                               .arg(maxEntrySize));
        entries.push_back({i, name});
    }
    return entries;
}

// Unpacks one entry into a temporary file of the target folder.
std::unique_ptr<QTemporaryFile> unpack(zip_t* archive, const Entry& entry, const QDir& target,
                                       qint64 maxEntrySize) {
    // Being in the target folder, the file can later be renamed without moving to another file
    // system. Until setAutoRemove(false) it is deleted together with its object, also when an
    // exception passes.
    auto file = std::make_unique<QTemporaryFile>(target.filePath(QStringLiteral(".unzip-XXXXXX")));
    if (!file->open())
        throw ZipError(Kind::CannotWrite, 0,
                       QStringLiteral("Не удалось записать файл %1 в %2: %3")
                           .arg(entry.name, target.path(), file->errorString()));
    EntryFile source(zip_fopen_index(archive, entry.index, 0));
    if (!source)
        throw libzipError(zip_get_error(archive), entry.name);
    char buffer[64 * 1024];
    qint64 total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(source.get(), buffer, sizeof buffer);
        if (got < 0)
            throw libzipError(zip_file_get_error(source.get()), entry.name);
        if (got == 0)
            break;
        total += got;
        // Checked before writing, so the file never exceeds the bound: with 100000 bytes allowed,
        // two full reads of 65536 make 131072, and the second is not written.
        if (total > maxEntrySize)
            throw ZipError(Kind::TooLarge, 0,
                           QStringLiteral("Файл %1 в архиве больше допустимых %2 байт")
                               .arg(entry.name)
                               .arg(maxEntrySize));
        if (file->write(buffer, got) != got)
            throw ZipError(Kind::CannotWrite, 0,
                           QStringLiteral("Не удалось записать файл %1: %2")
                               .arg(entry.name, file->errorString()));
    }
    // QFile buffers writes, so a full disk may show up only here.
    if (!file->flush())
        throw ZipError(
            Kind::CannotWrite, 0,
            QStringLiteral("Не удалось записать файл %1: %2").arg(entry.name, file->errorString()));
    file->close();
    return file;
}

} // namespace

QStringList ZipExtractor::extract(const QString& archivePath, const QString& targetFolder,
                                  const Options& options) {
    const QDir target(targetFolder);
    if (!target.exists())
        throw ZipError(Kind::CannotWrite, 0, QStringLiteral("Нет папки %1").arg(targetFolder));
    Archive archive = openArchive(archivePath, options.password);
    // Checking the whole list first means a bad last entry is found before the first one is
    // unpacked.
    const std::vector<Entry> entries = checkedEntries(archive.get(), options.maxEntrySize);

    std::vector<std::unique_ptr<QTemporaryFile>> unpacked;
    for (const Entry& entry : entries)
        unpacked.push_back(unpack(archive.get(), entry, target, options.maxEntrySize));

    QStringList written;
    for (size_t i = 0; i < entries.size(); ++i) {
        const QString path = target.filePath(entries[i].name);
        // rename() does not replace an existing file. The result is not needed: a missing file is
        // the usual case, and one that stays makes the rename fail. Of two entries with the same
        // name the later one remains.
        QFile::remove(path);
        if (!unpacked[i]->rename(path))
            throw ZipError(Kind::CannotWrite, 0,
                           QStringLiteral("Не удалось записать файл %1: %2")
                               .arg(path, unpacked[i]->errorString()));
        // The object follows the renamed file and would otherwise delete it on destruction.
        unpacked[i]->setAutoRemove(false);
        // Temporary files are created for the owner alone; this gives the usual rw-r--r--.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::ReadOther);
        written.append(entries[i].name);
    }
    return written;
}

} // namespace torvek::zip
