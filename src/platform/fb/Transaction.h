#pragma once

namespace Firebird {
class ITransaction;
}

namespace torvek::fb {

class Attachment;

// The workstation's one read-committed transaction. It waits for a locked
// row at most `lockTimeoutSeconds`, then the statement fails with a lock
// conflict instead of hanging.
class Transaction {
public:
    struct Options {
        int lockTimeoutSeconds = 10;
        bool readOnly = false;
    };

    explicit Transaction(Attachment& attachment);
    Transaction(Attachment& attachment, Options options);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws fb::Error when the attachment is not attached.
    void start();
    bool isActive() const { return handle_ != nullptr; }
    void commit();
    // The work is durable and the transaction goes on. Done as a hard commit
    // and a fresh start: a real retaining commit keeps the oldest active
    // transaction pinned and stops garbage collection for the whole server.
    void commitRetaining();
    void rollback();

    // Starts the transaction on first use.
    Firebird::ITransaction* handle();
    Attachment& attachment() const { return attachment_; }

private:
    Attachment& attachment_;
    Options options_;
    Firebird::ITransaction* handle_ = nullptr;
};

} // namespace torvek::fb
