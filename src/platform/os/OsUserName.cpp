#include "OsUserName.h"

#include <pwd.h>
#include <unistd.h>

namespace torvek::os {

QString OsUserName::fit(const QByteArray& loginName) {
    if (loginName.isEmpty() || loginName.size() >= bufferSize)
        return QStringLiteral(" нет");
    return QString::fromLocal8Bit(loginName);
}

QString OsUserName::current() {
    char buffer[bufferSize] = {};
    if (getlogin_r(buffer, sizeof buffer) == 0)
        return fit(QByteArray(buffer));
    // Without a controlling terminal there is no login record; the account
    // name of the process's user is the same name.
    if (const passwd* entry = getpwuid(geteuid()))
        return fit(QByteArray(entry->pw_name));
    return fit({});
}

} // namespace torvek::os
