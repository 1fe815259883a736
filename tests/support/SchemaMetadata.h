#pragma once

#include "platform/fb/ConnectParams.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace torvek::test {

// What a database is made of, read from its system tables as sorted lines of
// text per kind of object: relations and their fields (type, length,
// nullability, default, position), indexes (fields in order, uniqueness,
// direction), constraints with their checks, generators, procedures and
// functions with their parameters and sources, triggers, exceptions, domains,
// roles and grants. Names the server makes up (RDB$PRIMARY12, INTEG_34) are
// left out and the object described by what it is on, so two databases made
// differently compare equal when they hold the same schema.
class SchemaMetadata {
public:
    static QMap<QString, QStringList> read(const fb::ConnectParams& params);

    // The lines of one kind that only one side has, for a readable failure.
    static QString difference(const QMap<QString, QStringList>& expected,
                              const QMap<QString, QStringList>& actual);
};

} // namespace torvek::test
