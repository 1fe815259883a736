/*
 * Holds at most one open transaction on an attachment and opens it lazily, since handle() goes
 * through start(). A null handle_ means none is active and turns commit() and rollback() into
 * no-ops; after either succeeds, the next handle() opens a new one.
 */
#include "Transaction.h"

#include "Attachment.h"
#include "Client.h"
#include "Error.h"

namespace torvek::fb {

Transaction::Transaction(Attachment& attachment) : Transaction(attachment, Options{}) {}

Transaction::Transaction(Attachment& attachment, Options options)
    : attachment_(attachment), options_(options) {}

Transaction::~Transaction() {
    if (!handle_)
        return;
    try {
        rollback();
    } catch (const Error&) {
        // The attachment may already be gone.
    }
}

void Transaction::start() {
    if (handle_)
        return;
    if (!attachment_.isAttached())
        throw Error::client(QStringLiteral("Нет подключения к базе данных"));
    Status status;
    Firebird::IXpbBuilder* tpb =
        Client::util()->getXpbBuilder(&status, Firebird::IXpbBuilder::TPB, nullptr, 0);
    status.check();
    tpb->insertTag(&status, options_.readOnly ? isc_tpb_read : isc_tpb_write);
    tpb->insertTag(&status, isc_tpb_read_committed);
    tpb->insertTag(&status, isc_tpb_rec_version);
    tpb->insertTag(&status, isc_tpb_wait);
    tpb->insertInt(&status, isc_tpb_lock_timeout, options_.lockTimeoutSeconds);
    status.check();
    handle_ = attachment_.handle()->startTransaction(&status, tpb->getBufferLength(&status),
                                                     tpb->getBuffer(&status));
    tpb->dispose();
    status.check();
}

Firebird::ITransaction* Transaction::handle() {
    start();
    return handle_;
}

void Transaction::commit() {
    if (!handle_)
        return;
    Status status;
    handle_->commit(&status);
    // Throws before handle_ is cleared, so after a failed commit the transaction still counts as
    // active and rollback() can end it.
    status.check();
    handle_ = nullptr;
}

void Transaction::commitRetaining() {
    commit();
    start();
}

void Transaction::rollback() {
    if (!handle_)
        return;
    Status status;
    handle_->rollback(&status);
    if (status.failed()) {
        // A successful rollback releases the interface itself, a failed one does not. Release and
        // clear it before check() throws, or isActive() would stay true.
        handle_->release();
        handle_ = nullptr;
        status.check();
    }
    handle_ = nullptr;
}

} // namespace torvek::fb
