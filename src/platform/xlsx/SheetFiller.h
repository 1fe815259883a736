#pragma once

#include "CellTemplate.h"
#include "RowInsertion.h"
#include "XlsxValues.h"

#include <pugixml.hpp>

#include <QByteArray>
#include <QString>

#include <vector>

namespace torvek::xlsx {

class SharedStrings;
class XlsxRows;

// The rows of a sheet a range covers, repeated once per record of `rows`
// (once, left empty, when there is none); its cells refer to the records'
// columns as #alias.COLUMN.
struct SheetBand {
    QString range;
    int firstRow = 0;
    int lastRow = 0;
    QString alias;
    const XlsxRows* rows = nullptr;
};

// Fills one worksheet of a template: the #alias.NAME cells with the named
// values, the band with the records. Everything below the band moves down
// with it: cells, formulas' references, merged cells, formatting rules,
// validations, page breaks and the used area.
class SheetFiller {
public:
    SheetFiller(QString sheet, SharedStrings& strings, const std::vector<XlsxValues>& values,
                bool date1904);

    // The sheet part filled; `band` may be null. Throws XlsxError naming the
    // cell for a #alias.NAME whose source has no such name.
    QByteArray fill(const QByteArray& xml, const SheetBand* band);
    // How the last fill moved the rows, for the workbook's defined names.
    const RowInsertion& insertion() const { return insertion_; }

    struct SheetInsertion {
        QString sheet;
        RowInsertion insertion;
    };
    // The sheet part with its formulas' references to other sheets moved
    // by the rows inserted there.
    QByteArray moveReferences(const QByteArray& xml,
                              const std::vector<SheetInsertion>& insertions) const;

private:
    struct RowTemplate {
        int row = 0;
        QByteArray attributes;
        std::vector<CellTemplate> cells;
    };

    void expandSharedFormulas(pugi::xml_node sheetData) const;
    RowTemplate rowTemplate(pugi::xml_node row, int number);
    CellTemplate cellTemplate(pugi::xml_node cell, int row, int column, bool inBand);
    std::vector<CellTemplate::Part> parts(const QString& text, const QString& cell,
                                          bool inBand) const;
    void writeRow(QByteArray& out, const RowTemplate& row, int number, int rowOffset,
                  const CellTemplate::Record& record);
    QByteArray rows(const std::vector<RowTemplate>& rows);
    void moveAreas(pugi::xml_node worksheet) const;
    // Cells a rule or validation applies to (a space-separated list).
    void moveCellList(pugi::xml_attribute attribute) const;

    QString sheet_;
    SharedStrings& strings_;
    const std::vector<XlsxValues>& values_;
    bool date1904_;
    const SheetBand* band_ = nullptr;
    RowInsertion insertion_;
    int copies_ = 1;
};

} // namespace torvek::xlsx
