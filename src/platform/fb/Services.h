#pragma once

#include <QString>
#include <QStringList>

namespace Firebird {
class IService;
}

namespace torvek::fb {

// The server's attachment and database counts from its service manager.
struct ServerDatabaseInfo {
    int attachments = 0;
    int databases = 0;
    QStringList databaseNames;
};

// A connection to a server's service manager (`host`, `host/port`, or empty
// for the embedded engine).
class Services {
public:
    Services(const QString& server, const QString& user, const QString& password);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    ServerDatabaseInfo databaseInfo();

    // The server part of a database path as the client library takes it:
    // "host:path" and "host/port:path" give "host" and "host/port"; a local
    // path (including a Windows drive letter) gives an empty text.
    static QString serverOf(const QString& databasePath);

private:
    Firebird::IService* handle_ = nullptr;
};

} // namespace torvek::fb
