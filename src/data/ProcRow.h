#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace torvek::data {

// The first row of a server call: the result columns by name (letter case
// does not matter) and their values. A call that returned no row keeps the
// column names and answers null for each.
class ProcRow {
public:
    ProcRow() = default;
    ProcRow(QString source, QStringList columns, QVariantList values);

    bool isEmpty() const { return values_.isEmpty(); }
    bool hasColumn(QStringView column) const { return indexOf(column) >= 0; }

    // A column the call does not return throws fb::Error naming it.
    QVariant value(QStringView column) const;
    // Null reads as 0 and as empty text.
    double number(QStringView column) const { return value(column).toDouble(); }
    qint64 integer(QStringView column) const { return value(column).toLongLong(); }
    QString text(QStringView column) const { return value(column).toString(); }

private:
    qsizetype indexOf(QStringView column) const;

    QString source_;
    QStringList columns_;
    QVariantList values_;
};

} // namespace torvek::data
