#include "XlsxPackage.h"

#include "XlsxError.h"

#include <QFile>

#include <zip.h>

namespace torvek::xlsx {

namespace {

QString zipMessage(zip_error_t* error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

QString openMessage(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString message = zipMessage(&error);
    zip_error_fini(&error);
    return message;
}

// Entries of an xlsx are small; a bound keeps a hostile file from
// exhausting memory.
constexpr zip_uint64_t maxPartSize = 512u * 1024u * 1024u;

} // namespace

XlsxPackage XlsxPackage::read(const QString& path) {
    int code = 0;
    const QByteArray native = QFile::encodeName(path);
    zip_t* archive = zip_open(native.constData(), ZIP_RDONLY, &code);
    if (!archive)
        throw XlsxError(
            QStringLiteral("Не удается открыть книгу %1: %2").arg(path, openMessage(code)));
    XlsxPackage package;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        const auto at = static_cast<zip_uint64_t>(index);
        zip_file_t* file = nullptr;
        QByteArray bytes;
        const bool statted = zip_stat_index(archive, at, 0, &stat) == 0 &&
                             (stat.valid & ZIP_STAT_SIZE) && stat.size <= maxPartSize;
        if (statted && (file = zip_fopen_index(archive, at, 0))) {
            bytes.resize(static_cast<qsizetype>(stat.size));
            const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
            zip_fclose(file);
            if (read != static_cast<zip_int64_t>(stat.size))
                file = nullptr;
        }
        if (!file) {
            const QString message = zipMessage(zip_get_error(archive));
            zip_discard(archive);
            throw XlsxError(QStringLiteral("Не удается прочитать книгу %1: %2").arg(path, message));
        }
        package.parts_.push_back({QString::fromUtf8(stat.name), std::move(bytes)});
    }
    zip_discard(archive);
    return package;
}

const XlsxPackage::Part* XlsxPackage::find(const QString& name) const {
    for (const Part& part : parts_)
        if (part.name == name)
            return &part;
    return nullptr;
}

QByteArray XlsxPackage::part(const QString& name) const {
    const Part* found = find(name);
    return found ? found->bytes : QByteArray();
}

void XlsxPackage::setPart(const QString& name, QByteArray bytes) {
    for (Part& part : parts_)
        if (part.name == name) {
            part.bytes = std::move(bytes);
            return;
        }
    parts_.push_back({name, std::move(bytes)});
}

void XlsxPackage::removePart(const QString& name) {
    std::erase_if(parts_, [&name](const Part& part) { return part.name == name; });
}

void XlsxPackage::write(const QString& path) const {
    int code = 0;
    const QByteArray native = QFile::encodeName(path);
    zip_t* archive = zip_open(native.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        throw XlsxError(
            QStringLiteral("Не удается создать файл %1: %2").arg(path, openMessage(code)));
    const auto fail = [&](const QString& what) {
        const QString message = zipMessage(zip_get_error(archive));
        zip_discard(archive);
        throw XlsxError(
            QStringLiteral("Не удается записать файл %1 (%2): %3").arg(path, what, message));
    };
    for (const Part& part : parts_) {
        zip_source_t* source = zip_source_buffer(archive, part.bytes.constData(),
                                                 static_cast<zip_uint64_t>(part.bytes.size()), 0);
        const QByteArray name = part.name.toUtf8();
        const zip_int64_t index =
            source ? zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);
            fail(part.name);
        }
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                     0) != 0)
            fail(part.name);
    }
    if (zip_close(archive) != 0)
        fail(QStringLiteral("zip"));
}

} // namespace torvek::xlsx
