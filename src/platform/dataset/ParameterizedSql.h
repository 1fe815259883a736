#pragma once

#include <QString>
#include <QStringList>

namespace torvek::dataset {

// SQL text with named parameters (`:PAR_FROM_PERIOD`) turned into the
// positional `?` the server takes. Names are found outside string literals
// (single or double quoted: both are literals in dialect 1) and comments, and
// come back upper-cased; a name may occur several times.
class ParameterizedSql {
public:
    static ParameterizedSql parse(const QString& text);

    const QString& positionalText() const { return positional_; }
    // The parameter name of each `?`, in order.
    const QStringList& positionNames() const { return positionNames_; }
    // Every name once, in order of first appearance.
    QStringList names() const;
    bool hasName(const QString& name) const;

private:
    QString positional_;
    QStringList positionNames_;
};

} // namespace torvek::dataset
