/*
 * Packs files into a zip archive through libzip in two stages: addEntry only registers each file
 * as a source, and zip_close then reads, deflates, encrypts and writes them all. A failure in
 * either stage becomes a ZipError, and an opened handle ends in zip_close on success or in
 * zip_discard on failure.
 */
#include "ZipWriter.h"

#include "ZipError.h"

#include <QFile>

#include <zip.h>

namespace torvek::zip {

namespace {

// Copies the error's text, so it has to run before that error is finished or its archive
// discarded.
ZipError archiveError(zip_error_t* error, const QString& what) {
    return ZipError(
        ZipError::Kind::CannotWrite, zip_error_code_zip(error),
        QStringLiteral("%1: %2").arg(what, QString::fromUtf8(zip_error_strerror(error))));
}

// Adds one file, deflated and, with a password, encrypted. The file itself is
// read only when the archive is closed.
void addEntry(zip_t* archive, const ZipEntrySource& entry, const QByteArray& password) {
    const QByteArray path = QFile::encodeName(entry.path);
    // Offset 0 and length -1 take the file from its start to its end.
    zip_source_t* source = zip_source_file(archive, path.constData(), 0, -1);
    if (!source)
        throw archiveError(zip_get_error(archive), entry.path);
    const QByteArray name = entry.name.toUtf8();
    // With ZIP_FL_OVERWRITE a second entry of the same name replaces the first instead of failing.
    const zip_int64_t index =
        zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        // The archive takes over the source only when the add succeeds; until then it has to be
        // freed here.
        zip_source_free(source);
        throw archiveError(zip_get_error(archive), entry.name);
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // The fastest level: record files are mostly blank padding, which it
    // already shrinks twentyfold, at a tenth of the default level's time.
    if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 1) != 0)
        throw archiveError(zip_get_error(archive), entry.name);
    if (!password.isEmpty() &&
        zip_file_set_encryption(archive, at, ZIP_EM_TRAD_PKWARE, password.constData()) != 0)
        throw archiveError(zip_get_error(archive), entry.name);
}

} // namespace

void ZipWriter::write(const QString& archivePath, const std::vector<ZipEntrySource>& entries,
                      const QString& password) {
    QFile::remove(archivePath);
    int code = 0;
    const QByteArray path = QFile::encodeName(archivePath);
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        // There is no archive to ask for its error yet, so one is made from the code zip_open
        // gave.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const ZipError failure = archiveError(&error, archivePath);
        zip_error_fini(&error);
        throw failure;
    }
    try {
        const QByteArray secret = password.toUtf8();
        for (const ZipEntrySource& entry : entries)
            addEntry(archive, entry, secret);
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open. The error belongs to it and is read before
        // zip_discard frees both.
        const ZipError failure = archiveError(zip_get_error(archive), archivePath);
        zip_discard(archive);
        QFile::remove(archivePath);
        throw failure;
    }
}

} // namespace torvek::zip
