#pragma once

#include "Formula.h"

#include <QByteArray>
#include <QVariant>

#include <optional>
#include <vector>

namespace torvek::xlsx {

class SharedStrings;
class XlsxRows;

// One template cell ready to be written again and again: under another row
// number, with the values of a record, with its formula moved.
class CellTemplate {
public:
    // A piece of a cell's text: fixed text, a fixed value, or a column of
    // the range's records.
    struct Part {
        QString text;
        QVariant value;
        int column = -1;
    };

    // The record a cell is written for; no rows (an empty range) reads null.
    struct Record {
        const XlsxRows* rows = nullptr;
        int row = -1;
        QVariant value(int column) const;
    };

    // A cell written as the template has it; `afterReference` is its XML
    // after the r attribute's value.
    static CellTemplate unchanged(int column, QByteArray afterReference);
    // A cell showing its parts: one part without text keeps its value's
    // type (a number stays a number, a date a date), more are joined as text.
    static CellTemplate filled(int column, QByteArray style, std::vector<Part> parts);
    // `attributes` are the cell's own but r and t, `formulaAttributes` those
    // of its <f> element.
    static CellTemplate formula(int column, QByteArray attributes, QByteArray formulaAttributes,
                                Formula formula);

    int column() const { return column_; }

    // Writes the cell at `row`, its formula moved `rowOffset` rows.
    void write(QByteArray& out, int row, int rowOffset, const Record& record,
               SharedStrings& strings, bool date1904) const;

    // The text a value shows inside other text.
    static QString displayText(const QVariant& value);

private:
    enum class Kind { Unchanged, Filled, Formula };

    CellTemplate(Kind kind, int column);
    QVariant valueOf(const Part& part, const Record& record) const;

    Kind kind_;
    int column_;
    QByteArray head_; // <c r="B
    QByteArray rest_; // an unchanged cell's rest, or the attributes kept
    QByteArray formulaAttributes_;
    std::vector<Part> parts_;
    std::optional<Formula> formula_;
};

} // namespace torvek::xlsx
