#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace torvek::test {

// The built `torvek` program, run as a child in a station's start directory.
class TorvekProcess {
public:
    struct Result {
        int exitCode = -1; // -1 when it crashed or did not end
        QString out;
        QString err;
    };

    static QString binary();
    static Result run(const QString& folder, const QStringList& args, const QByteArray& input = {});
};

} // namespace torvek::test
