#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace torvek::xlsx {

// A one-record source of named values ("quServ_Info" with TITLE2, …) that a
// template refers to as #alias.NAME anywhere in its sheets.
struct XlsxValues {
    QString alias;
    // Keyed by name; names are compared whatever their letter case.
    QHash<QString, QVariant> values;
};

} // namespace torvek::xlsx
