/*
 * Opens, creates and drops Firebird databases through the client library's provider and keeps the
 * resulting connection handle. The functions that open a connection first pack the login,
 * character set and dialect into a parameter block, then pass it with the UTF-8 path to the
 * provider. An object owns the handle it holds: a move leaves the source detached, and the
 * destructor detaches what is left. Failures surface as fb::Error through Status::check, except in
 * the destructor and the move assignment, which swallow them.
 */
#include "Attachment.h"

#include "Client.h"
#include "Error.h"
#include "TextCodec.h"

#include <utility>

namespace torvek::fb {

namespace {

// The caller owns the returned builder and must dispose it once the library has read its buffer.
// Further tags may be added before that, as create and setForcedWrites do.
Firebird::IXpbBuilder* connectionBuilder(Status& status, const ConnectParams& params) {
    Firebird::IXpbBuilder* dpb =
        Client::util()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
    status.check();
    // The login, the role and the file name travel as UTF-8 whatever the
    // locale of the process, so that non-ASCII values reach the server intact.
    dpb->insertTag(&status, isc_dpb_utf8_filename);
    status.check();
    // An empty value adds no tag, so a blank role or login is left out of the block instead of
    // being sent as an empty string.
    const auto add = [&](unsigned char tag, const QString& value) {
        if (value.isEmpty())
            return;
        const QByteArray bytes = value.toUtf8();
        dpb->insertBytes(&status, tag, bytes.constData(), static_cast<unsigned>(bytes.size()));
        status.check();
    };
    add(isc_dpb_user_name, params.user);
    add(isc_dpb_password, params.password);
    add(isc_dpb_sql_role_name, params.role);
    dpb->insertString(&status, isc_dpb_lc_ctype, Attachment::charset);
    status.check();
    dpb->insertInt(&status, isc_dpb_sql_dialect, Attachment::dialect);
    status.check();
    return dpb;
}

QByteArray databasePath(const ConnectParams& params) {
    return params.database.toUtf8();
}

} // namespace

Attachment::~Attachment() {
    try {
        detach();
    } catch (const Error&) {
        // A connection that is already broken cannot be detached more cleanly.
    }
}

Attachment::Attachment(Attachment&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

Attachment& Attachment::operator=(Attachment&& other) noexcept {
    // The current connection is closed first, since taking over the other handle would lose the
    // pointer to it. On self-assignment this would detach the very handle being kept.
    if (this != &other) {
        try {
            detach();
        } catch (const Error&) {
        }
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Attachment Attachment::attach(const ConnectParams& params) {
    Status status;
    Firebird::IXpbBuilder* dpb = connectionBuilder(status, params);
    const QByteArray path = databasePath(params);
    Firebird::IAttachment* handle = Client::provider()->attachDatabase(
        &status, path.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
    // The block is disposed before the check, because a failed attach throws there and would
    // otherwise leak it.
    dpb->dispose();
    status.check();
    return Attachment(handle);
}

Attachment Attachment::create(const ConnectParams& params, int pageSize) {
    Status status;
    Firebird::IXpbBuilder* dpb = connectionBuilder(status, params);
    dpb->insertString(&status, isc_dpb_set_db_charset, charset);
    dpb->insertInt(&status, isc_dpb_page_size, pageSize);
    // Asynchronous writes while the scripts make the schema; the creator
    // switches the finished database to synchronous writes.
    dpb->insertInt(&status, isc_dpb_force_write, 0);
    status.check();
    const QByteArray path = databasePath(params);
    Firebird::IAttachment* handle = Client::provider()->createDatabase(
        &status, path.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
    dpb->dispose();
    status.check();
    return Attachment(handle);
}

void Attachment::setForcedWrites(const ConnectParams& params, bool forced) {
    Status status;
    Firebird::IXpbBuilder* dpb = connectionBuilder(status, params);
    dpb->insertInt(&status, isc_dpb_force_write, forced ? 1 : 0);
    status.check();
    const QByteArray path = databasePath(params);
    Firebird::IAttachment* handle = Client::provider()->attachDatabase(
        &status, path.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
    dpb->dispose();
    status.check();
    // Attaching with the tag applies the setting, so the connection is closed at once. The
    // explicit detach lets an error reach the caller, where the destructor would hide it.
    Attachment(handle).detach();
}

void Attachment::detach() {
    if (!handle_)
        return;
    Status status;
    handle_->detach(&status);
    if (status.failed()) {
        // The server may be gone; the handle is released either way.
        handle_->release();
        handle_ = nullptr;
        status.check();
    }
    handle_ = nullptr;
}

void Attachment::dropDatabase() {
    if (!handle_)
        return;
    Status status;
    handle_->dropDatabase(&status);
    status.check();
    // The handle is cleared after the check, so a refused drop throws and leaves this object
    // attached.
    handle_ = nullptr;
}

QStringList Attachment::attachedUserNames() {
    Status status;
    const unsigned char items[] = {isc_info_user_names, isc_info_end};
    // The remote protocol carries the buffer length in 16 bits.
    QByteArray buffer(32000, '\0');
    auto* out = reinterpret_cast<unsigned char*>(buffer.data());
    handle_->getInfo(&status, sizeof items, items, static_cast<unsigned>(buffer.size()), out);
    status.check();

    QStringList names;
    const unsigned char* p = out;
    const unsigned char* end = out + buffer.size();
    while (p < end && *p == isc_info_user_names) {
        // A two-byte little-endian length precedes the value: bytes 5 and 0 give 5, which covers a
        // count byte of 4 and a four-letter name, so the next item starts at value + 5.
        const unsigned length = p[1] | (p[2] << 8);
        const unsigned char* value = p + 3;
        // The value is a counted string: one length byte, then the name.
        names << TextCodec::decode(reinterpret_cast<const char*>(value + 1), value[0]);
        p = value + length;
    }
    return names;
}

} // namespace torvek::fb
