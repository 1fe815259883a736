#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace torvek::xlsx {

// A cell address in A1 form ("B7", "$B$7"), rows and columns counted from 1.
// A whole-row reference ("7:9") has no column, a whole-column one ("B:C")
// no row (0).
struct CellRef {
    int column = 0;
    int row = 0;
    bool columnAbsolute = false;
    bool rowAbsolute = false;

    static std::optional<CellRef> parse(QStringView text);
    QString toString() const;

    static QString columnName(int column);
    // 0 when the text is not a column name.
    static int columnNumber(QStringView letters);
};

// One cell or a rectangle of them ("A1", "A1:J8", "7:9", "B:C").
struct AreaRef {
    CellRef first;
    CellRef last;
    bool single = true;

    static std::optional<AreaRef> parse(QStringView text);
    QString toString() const;
};

} // namespace torvek::xlsx
