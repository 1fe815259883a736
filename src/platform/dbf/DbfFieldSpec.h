#pragma once

#include <QString>

namespace torvek::dbf {

// One field of a dBASE table: a name of at most ten characters, a type letter
// (C character, N numeric, D date, L logical), a width in bytes and the
// decimals of a numeric field.
struct DbfFieldSpec {
    QString name;
    char type = 'C';
    int width = 0;
    int decimals = 0;

    // Reads the written form "NAME;T;W;D" ("MEC;N;2;0"); a date takes width
    // 8 and a logical width 1 whatever is written. Throws DbfError for a
    // form that does not read or a field dBASE cannot hold.
    static DbfFieldSpec parse(const QString& spec);
    // Throws DbfError when the field cannot be written into a table.
    void validate() const;

    bool operator==(const DbfFieldSpec&) const = default;
};

} // namespace torvek::dbf
