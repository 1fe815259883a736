#pragma once

#include "ConnectParams.h"

#include <QStringList>

namespace Firebird {
class IAttachment;
}

namespace torvek::fb {

// One connection to a database. Text crosses it as WIN1251 and every
// statement is prepared in SQL dialect 1.
class Attachment {
public:
    static constexpr unsigned dialect = 1;
    static constexpr const char* charset = "WIN1251";

    Attachment() = default;
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    Attachment(Attachment&& other) noexcept;
    Attachment& operator=(Attachment&& other) noexcept;

    static Attachment attach(const ConnectParams& params);
    // Creates a dialect-1 database whose default character set is WIN1251.
    static Attachment create(const ConnectParams& params, int pageSize = 8192);

    // Switches the database between synchronous and asynchronous writes (the
    // owner or SYSDBA only).
    static void setForcedWrites(const ConnectParams& params, bool forced);

    bool isAttached() const { return handle_ != nullptr; }
    void detach();
    void dropDatabase();

    // The users attached to this database now, as the server reports them
    // (one entry per attachment).
    QStringList attachedUserNames();

    Firebird::IAttachment* handle() const { return handle_; }

private:
    explicit Attachment(Firebird::IAttachment* handle) : handle_(handle) {}

    Firebird::IAttachment* handle_ = nullptr;
};

} // namespace torvek::fb
