/*
 * Attaches to a server's service manager, asks it for its attachment and database counts, and
 * decodes the tagged reply. The constructor opens the connection and throws on failure,
 * databaseInfo queries it, and the destructor detaches without throwing. serverOf extracts from a
 * database path the server name that the constructor expects.
 */
#include "Services.h"

#include "Client.h"
#include "Error.h"
#include "TextCodec.h"

#include <QRegularExpression>

namespace torvek::fb {

namespace {

// Reads four bytes, lowest first, and moves the caller's pointer past them: 16, 1, 0, 0 gives 16 +
// 256 = 272.
int readInt(const unsigned char*& p) {
    const int value = static_cast<int>(p[0] | (p[1] << 8) | (p[2] << 16) | (p[3] << 24));
    p += 4;
    return value;
}

// The text follows a two-byte length, lowest byte first, so the pointer advances by 2 + length.
QString readString(const unsigned char*& p) {
    const unsigned length = p[0] | (p[1] << 8);
    QString value = TextCodec::decode(reinterpret_cast<const char*>(p + 2), length);
    p += 2 + length;
    return value;
}

} // namespace

Services::Services(const QString& server, const QString& user, const QString& password) {
    Status status;
    Firebird::IXpbBuilder* spb =
        Client::util()->getXpbBuilder(&status, Firebird::IXpbBuilder::SPB_ATTACH, nullptr, 0);
    status.check();
    spb->insertTag(&status, isc_spb_utf8_filename);
    const QByteArray userBytes = user.toUtf8();
    const QByteArray passwordBytes = password.toUtf8();
    spb->insertString(&status, isc_spb_user_name, userBytes.constData());
    spb->insertString(&status, isc_spb_password, passwordBytes.constData());
    status.check();
    const QByteArray name =
        (server.isEmpty() ? QStringLiteral("service_mgr") : server + QStringLiteral(":service_mgr"))
            .toUtf8();
    handle_ = Client::provider()->attachServiceManager(
        &status, name.constData(), spb->getBufferLength(&status), spb->getBuffer(&status));
    spb->dispose();
    status.check();
}

Services::~Services() {
    if (!handle_)
        return;
    Status status;
    handle_->detach(&status);
    // A failed detach does not free the interface, so it is released here.
    if (status.failed())
        handle_->release();
}

ServerDatabaseInfo Services::databaseInfo() {
    Status status;
    const unsigned char items[] = {isc_info_svc_svr_db_info};
    unsigned char buffer[16 * 1024] = {};
    handle_->query(&status, 0, nullptr, sizeof items, items, sizeof buffer, buffer);
    status.check();

    ServerDatabaseInfo info;
    const unsigned char* p = buffer;
    if (*p++ != isc_info_svc_svr_db_info)
        throw Error::client(QStringLiteral("Сервер не сообщил сведений о базах данных"));
    while (*p != isc_info_flag_end && *p != isc_info_end && p < buffer + sizeof buffer) {
        switch (*p++) {
        case isc_spb_num_att:
            info.attachments = readInt(p);
            break;
        case isc_spb_num_db:
            info.databases = readInt(p);
            break;
        case isc_spb_dbname:
            info.databaseNames << readString(p);
            break;
        // An unknown tag has an unknown length, so the scan cannot step over it and has to stop.
        default:
            throw Error::client(QStringLiteral("Непонятный ответ сервиса сервера"));
        }
    }
    return info;
}

QString Services::serverOf(const QString& databasePath) {
    // A colon after a single letter is a Windows drive, not a server.
    static const QRegularExpression serverPrefix(QStringLiteral("^([^:\\\\/]{2,}(?:/[^:]+)?):"));
    // `srv/3050:C:\db.fdb` gives `srv/3050`, while `C:\db.fdb` has one character before the colon
    // and does not match.
    const auto match = serverPrefix.match(databasePath);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace torvek::fb
