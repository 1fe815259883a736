#pragma once

#include <QString>

namespace torvek::dataset {

// The ordering of a select text is its last line, "ORDER BY ...". Re-sorting
// replaces exactly that line; a text without one gets it appended.
class OrderLine {
public:
    // The select text ordered by `column`, which must be a plain identifier
    // (the caller has checked it against the dataset's fields).
    static QString replace(const QString& selectText, const QString& column);
    static bool isPlainIdentifier(const QString& name);
};

} // namespace torvek::dataset
