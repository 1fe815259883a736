/*
 * Prepares one SQL statement and runs it on byte buffers laid out by the statement's own metadata.
 * The constructor prepares the text and sizes both buffers; setInt and setDate write into the
 * input one through bindSlot, and execute or open sends it. After open, each fetch writes the next
 * row over the output buffer, so a caller must take what it needs from a row before fetching
 * again. The transaction is held by reference and has to outlive the object.
 */
#include "RawStatement.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Client.h"
#include "platform/fb/Error.h"
#include "platform/fb/TextCodec.h"
#include "platform/fb/Transaction.h"

#include <cstring>

namespace torvek::exchange {

namespace {

// Zero in a null flag means not null, so a parameter that is not set goes to the server as zero
// bytes, not as NULL.
std::vector<unsigned char> bufferFor(Firebird::IMessageMetadata* metadata) {
    fb::Status status;
    const unsigned length = metadata->getMessageLength(&status);
    status.check();
    return std::vector<unsigned char>(length, 0);
}

} // namespace

RawStatement::RawStatement(fb::Transaction& transaction, const QString& sql)
    : transaction_(transaction) {
    fb::Status status;
    const QByteArray text = fb::TextCodec::encodeOrThrow(sql);
    statement_ = transaction_.attachment().handle()->prepare(
        &status, transaction_.handle(), static_cast<unsigned>(text.size()), text.constData(),
        fb::Attachment::dialect, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    status.check();
    inMetadata_ = statement_->getInputMetadata(&status);
    status.check();
    outMetadata_ = statement_->getOutputMetadata(&status);
    status.check();
    inBuffer_ = bufferFor(inMetadata_);
    outBuffer_ = bufferFor(outMetadata_);
}

RawStatement::~RawStatement() {
    // The cursor was opened from the statement, so it is closed before the statement is freed.
    close();
    fb::Status status;
    if (inMetadata_)
        inMetadata_->release();
    if (outMetadata_)
        outMetadata_->release();
    if (statement_)
        statement_->free(&status);
}

unsigned char* RawStatement::bindSlot(int index, unsigned type, const QString& typeName) {
    fb::Status status;
    const auto at = static_cast<unsigned>(index);
    // The lowest bit of a Firebird type code marks a nullable column and is masked off: a nullable
    // INTEGER comes as 497 and compares as 496, which is SQL_LONG.
    const unsigned declared = inMetadata_->getType(&status, at) & ~1u;
    const unsigned offset = inMetadata_->getOffset(&status, at);
    const unsigned nullOffset = inMetadata_->getNullOffset(&status, at);
    status.check();
    if (declared != type)
        throw fb::Error::client(
            QStringLiteral("Параметр %1 не типа %2").arg(index + 1).arg(typeName));
    const short notNull = 0;
    std::memcpy(inBuffer_.data() + nullOffset, &notNull, sizeof notNull);
    return inBuffer_.data() + offset;
}

void RawStatement::setInt(int index, int value) {
    unsigned char* slot = bindSlot(index, SQL_LONG, QStringLiteral("INTEGER"));
    std::memcpy(slot, &value, sizeof value);
}

void RawStatement::setDate(int index, const QDate& value) {
    unsigned char* slot = bindSlot(index, SQL_TIMESTAMP, QStringLiteral("DATE"));
    ISC_TIMESTAMP stamp;
    stamp.timestamp_date = fb::Client::util()->encodeDate(static_cast<unsigned>(value.year()),
                                                          static_cast<unsigned>(value.month()),
                                                          static_cast<unsigned>(value.day()));
    stamp.timestamp_time = 0;
    std::memcpy(slot, &stamp, sizeof stamp);
}

void RawStatement::execute() {
    fb::Status status;
    statement_->execute(&status, transaction_.handle(), inMetadata_, inBuffer_.data(), nullptr,
                        nullptr);
    status.check();
}

void RawStatement::open() {
    close();
    fb::Status status;
    cursor_ = statement_->openCursor(&status, transaction_.handle(), inMetadata_, inBuffer_.data(),
                                     outMetadata_, 0);
    status.check();
}

bool RawStatement::fetch() {
    fb::Status status;
    const int result = cursor_->fetchNext(&status, outBuffer_.data());
    status.check();
    // The end of the rows is a result code and not an error, so the check above passes and false
    // ends the caller's loop.
    return result == Firebird::IStatus::RESULT_OK;
}

void RawStatement::close() {
    if (!cursor_)
        return;
    fb::Status status;
    cursor_->close(&status);
    // A successful close also releases the result set; after a failed one the reference is still
    // held and is dropped here.
    if (status.failed())
        cursor_->release();
    cursor_ = nullptr;
}

} // namespace torvek::exchange
