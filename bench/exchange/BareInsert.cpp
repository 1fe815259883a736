/*
 * Times plain inserts of the daily report files through the Firebird OO API. The constructor does
 * the costly preparation: for each file it prepares an INSERT, reads the file and converts its
 * records into messages in the layout the server expects. run() then only executes those messages
 * and commits, so file reading and conversion stay out of the measured time.
 */
#include "BareInsert.h"

#include "exchange/package/DailyReportFiles.h"
#include "exchange/package/RawRecordLayout.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Client.h"
#include "platform/fb/TextCodec.h"
#include "platform/fb/Transaction.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <chrono>
#include <cstring>

namespace torvek::bench {

// One report file's statement and its rows, stored as messages back to back: row i starts at i *
// messageLength. The struct has no destructor, so moving it into tables_ just hands the raw
// pointers on, and ~BareInsert() is the place that gives them up.
struct BareInsert::Table {
    Firebird::IStatement* statement = nullptr;
    Firebird::IMessageMetadata* metadata = nullptr;
    unsigned messageLength = 0;
    std::vector<unsigned char> messages;
    qint64 rows = 0;
};

BareInsert::BareInsert(fb::Transaction& transaction, const QString& folder)
    : transaction_(transaction) {
    fb::Status status;
    for (const exchange::DailyReportFile& file : exchange::DailyReportFiles::importOrder()) {
        // Tables whose file names a delete procedure get KOD_PART as an extra last column, which
        // the file itself does not carry. A stock file of 3 columns therefore needs 4 parameter
        // marks.
        const bool stock = !file.deleteProcedure.isEmpty();
        QStringList marks;
        for (int i = 0; i < file.columnCount() + (stock ? 1 : 0); ++i)
            marks << QStringLiteral("?");
        const QByteArray sql = fb::TextCodec::encodeOrThrow(
            QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4)")
                .arg(file.table, file.columns, stock ? QStringLiteral(", KOD_PART") : QString(),
                     marks.join(u", ")));
        Table table;
        table.statement = transaction.attachment().handle()->prepare(
            &status, transaction.handle(), static_cast<unsigned>(sql.size()), sql.constData(),
            fb::Attachment::dialect, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        status.check();
        table.metadata = table.statement->getInputMetadata(&status);
        status.check();
        table.messageLength = table.metadata->getMessageLength(&status);
        status.check();

        const exchange::RawRecordLayout layout =
            exchange::RawRecordLayout::fromMetadata(table.metadata, file.columnCount());
        QFile input(QDir(folder).filePath(file.fileName));
        if (input.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = input.readAll();
            // Whole records only, as the division drops a remainder: 100 bytes with a row length
            // of 40 give 2 rows.
            table.rows = bytes.size() / layout.rowLength();
            table.messages.assign(static_cast<size_t>(table.rows) * table.messageLength, 0);
            for (qint64 i = 0; i < table.rows; ++i) {
                unsigned char* message = table.messages.data() + i * table.messageLength;
                layout.fromRecord(reinterpret_cast<const unsigned char*>(bytes.constData()) +
                                      i * layout.rowLength(),
                                  message);
                if (stock) {
                    // Message fields count from 0, so the index after the file's own columns is
                    // KOD_PART: with 3 columns it is 3. It is set to part 0, and a null indicator
                    // of 0 marks the value as present.
                    const unsigned part = static_cast<unsigned>(file.columnCount());
                    const int value = 0;
                    const short notNull = 0;
                    std::memcpy(message + table.metadata->getOffset(&status, part), &value,
                                sizeof value);
                    std::memcpy(message + table.metadata->getNullOffset(&status, part), &notNull,
                                sizeof notNull);
                }
            }
        }
        tables_.push_back(std::move(table));
    }
}

// Errors from free() are cleared and not raised, since a destructor must not throw, and the next
// table then starts with an empty status.
BareInsert::~BareInsert() {
    fb::Status status;
    for (Table& table : tables_) {
        table.metadata->release();
        table.statement->free(&status);
        status.clear();
    }
}

qint64 BareInsert::rows() const {
    qint64 total = 0;
    for (const Table& table : tables_)
        total += table.rows;
    return total;
}

double BareInsert::run() {
    const auto start = std::chrono::steady_clock::now();
    fb::Status status;
    for (Table& table : tables_) {
        for (qint64 i = 0; i < table.rows; ++i) {
            // An INSERT returns no row, hence no output metadata or buffer.
            table.statement->execute(&status, transaction_.handle(), table.metadata,
                                     table.messages.data() + i * table.messageLength, nullptr,
                                     nullptr);
            status.check();
        }
    }
    transaction_.commit();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace torvek::bench
