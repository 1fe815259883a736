#pragma once

#include "CellRef.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace torvek::xlsx {

struct RowInsertion;

// A cell formula cut into its cell references and the text between them, so
// that the references can be moved: for rows inserted into a sheet, or for a
// copy of the formula some rows and columns away (relative parts move,
// absolute parts stay, as in a spreadsheet's copy). Text in quotes, function
// names and defined names are left alone.
class Formula {
public:
    explicit Formula(QStringView text);

    struct Reference {
        QString sheet;
        AreaRef area;
    };

    bool hasReferences() const;
    // The first reference, as a defined name holds it ("'Лист 1'!$A$8:$J$8").
    std::optional<Reference> firstReference() const;
    // References to `sheet` (those without a sheet name count as
    // `ownSheet`) follow the insertion; `fromBand` for a formula of the band.
    void insertRows(const RowInsertion& insertion, const QString& sheet, const QString& ownSheet,
                    bool fromBand = false);
    // The formula as written `rows` and `columns` further on.
    QString translated(int rows, int columns) const;
    QString text() const { return translated(0, 0); }

private:
    struct Piece {
        QString text; // the text before the reference, with its sheet prefix
        bool reference = false;
        QString sheet; // the sheet prefix's name, empty without one
        AreaRef area;
    };

    std::vector<Piece> pieces_;
};

} // namespace torvek::xlsx
