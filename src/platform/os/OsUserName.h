#pragma once

#include <QByteArray>
#include <QString>

namespace torvek::os {

// The login name of the current user as the status bar shows it. The name is
// read into a buffer of 30 characters including the terminator; a name that
// does not fit, or none at all, reads " нет".
class OsUserName {
public:
    static constexpr int bufferSize = 30;

    static QString current();
    static QString fit(const QByteArray& loginName);
};

} // namespace torvek::os
