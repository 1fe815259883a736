#pragma once

#include <QString>
#include <QTemporaryDir>

namespace torvek::test {

// A copy of the program's database scripts (without the kept releases) in
// which a test may change or add upgrade steps. Laid out as an installed
// prefix: <prefix>/share/torvek/sql, with the program linked in as
// <prefix>/bin/torvek when asked for, so that the program takes the copy.
class ScriptsCopy {
public:
    ScriptsCopy();

    QString folder() const;
    QString prefix() const { return dir_.path(); }
    // Writes a script of the copy (a path inside the sql folder).
    void write(const QString& name, const QByteArray& text);
    // The built program, linked into the prefix; its path.
    QString installProgram();

private:
    QTemporaryDir dir_;
};

} // namespace torvek::test
