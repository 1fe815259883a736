#pragma once

#include <QString>

namespace torvek::fb {

// What an attachment needs: the database as the client library takes it (a
// local file path for the embedded engine, `host:path`, `host/port:path` or an
// alias on a server), the login and the SQL role. The connection always speaks
// WIN1251 and SQL dialect 1.
struct ConnectParams {
    QString database;
    QString user;
    QString password;
    QString role;
};

} // namespace torvek::fb
