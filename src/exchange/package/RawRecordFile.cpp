/*
 * Copies rows between a Firebird statement and a headerless file of fixed-length rows. Both
 * directions take the row layout from the statement's own metadata, so the writing select and the
 * reading insert must agree on column types, lengths and order; the file has nothing to check this
 * against. Rows pass through a block buffer that holds a whole number of them, and every failure
 * raised here leaves as fb::Error.
 */
#include "RawRecordFile.h"

#include "RawRecordLayout.h"

#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"

#include <QFile>

#include <vector>

namespace torvek::exchange {

namespace {

// Rows move through blocks of about this size, so the file is read and
// written in few calls and never held whole.
constexpr unsigned blockBytes = 256 * 1024;
// How many rows pass between two calls that let window messages run.
constexpr qint64 rowsBetweenIdle = 2000;

unsigned rowsPerBlock(unsigned rowLength) {
    // Rows of 100 bytes give 262144 / 100 = 2621 to a block, a buffer of 262100 bytes. A row
    // longer than the target size still gets a block of its own. The row length must not be 0.
    return rowLength >= blockBytes ? 1 : blockBytes / rowLength;
}

fb::Error fileError(const QFile& file, const QString& what) {
    return fb::Error::client(
        QStringLiteral("%1 %2: %3").arg(what, file.fileName(), file.errorString()));
}

void writeBlock(QFile& file, const std::vector<unsigned char>& block, size_t length) {
    if (file.write(reinterpret_cast<const char*>(block.data()), static_cast<qint64>(length)) !=
        static_cast<qint64>(length))
        throw fileError(file, QStringLiteral("Не удалось записать файл"));
}

} // namespace

qint64 RawRecordFile::write(fb::Statement& select, const QString& path,
                            const PackageProgress& progress) {
    const RawRecordLayout layout = RawRecordLayout::fromMetadata(select.outputMetadata());
    const unsigned rowLength = layout.rowLength();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileError(file, QStringLiteral("Не удалось создать файл"));

    std::vector<unsigned char> block(static_cast<size_t>(rowsPerBlock(rowLength)) * rowLength);
    size_t used = 0;
    qint64 rows = 0;
    select.execute();
    while (select.fetch()) {
        layout.toRecord(select.outputMessage(), block.data() + used);
        used += rowLength;
        // The buffer size is a multiple of the row length, so it fills exactly and no row is split
        // between two writes.
        if (used == block.size()) {
            writeBlock(file, block, used);
            used = 0;
        }
        if (++rows % rowsBetweenIdle == 0)
            progress.idle();
    }
    select.close();
    // Writes the rows of the last, partly filled block; with none left this is a write of 0 bytes.
    writeBlock(file, block, used);
    // QFile buffers its output, so a full disk may show only here. Left to the destructor, that
    // error would be lost.
    if (!file.flush())
        throw fileError(file, QStringLiteral("Не удалось записать файл"));
    return rows;
}

qint64 RawRecordFile::load(const QString& path, fb::Statement& insert, int columnCount,
                           const PackageProgress& progress) {
    QFile file(path);
    if (!file.exists())
        return 0;
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(file, QStringLiteral("Не удалось прочитать файл"));
    const RawRecordLayout layout =
        RawRecordLayout::fromMetadata(insert.inputMetadata(), columnCount);
    const unsigned rowLength = layout.rowLength();
    // Must come before the buffer is sized, which divides by the row length.
    if (rowLength == 0)
        throw fb::Error::client(QStringLiteral("Нет столбцов для файла %1").arg(path));

    std::vector<unsigned char> block(static_cast<size_t>(rowsPerBlock(rowLength)) * rowLength);
    qint64 rows = 0;
    for (;;) {
        const qint64 got =
            file.read(reinterpret_cast<char*>(block.data()), static_cast<qint64>(block.size()));
        if (got < 0)
            throw fileError(file, QStringLiteral("Не удалось прочитать файл"));
        const qint64 whole = got / rowLength;
        for (qint64 i = 0; i < whole; ++i) {
            try {
                // Fills only the leading columns of the insert's message, so a parameter bound
                // after them keeps its value from row to row.
                layout.fromRecord(block.data() + i * rowLength, insert.inputMessage());
            } catch (const fb::Error& error) {
                // Adds the file and the row number counted from 1; rows still holds the number of
                // rows already inserted.
                throw fb::Error::client(QStringLiteral("Файл %1, строка %2: %3")
                                            .arg(path)
                                            .arg(rows + 1)
                                            .arg(error.message()));
            }
            insert.execute();
            if (++rows % rowsBetweenIdle == 0)
                progress.idle();
        }
        // With 100-byte rows, a file of 250 bytes inserts two rows and then fails here on row 3
        // with 50 bytes of 100.
        if (got % rowLength != 0)
            throw fb::Error::client(
                QStringLiteral("Файл %1 обрывается внутри строки %2: %3 байт из %4")
                    .arg(path)
                    .arg(rows + 1)
                    .arg(got % rowLength)
                    .arg(rowLength));
        // A short read means the end of the file. When the file ends exactly with a block, the
        // next read returns 0 bytes, passes the check above and finishes here.
        if (got < static_cast<qint64>(block.size()))
            return rows;
    }
}

} // namespace torvek::exchange
