#pragma once

#include "reports/engine/conventions/ColumnGrid.h"

#include <QString>

namespace torvek::reports {

class Band;
class ReportSection;

// One column of a form's table: its caption (lines split by '\n'), its width
// in millimetres, and the heading it shares with its neighbours ("Единица
// измерения" over "Код" and "наимено-вание"); no heading: the caption takes
// the whole height.
struct TableColumn {
    TableColumn(QString caption, qreal width, QString heading = {})
        : caption(std::move(caption)), width(width), heading(std::move(heading)) {}

    QString caption;
    qreal width;
    QString heading;
};

// The framed multi-line captions of a table, headings spanning the
// consecutive columns that share them, and the grid of the table's lines.
class TableCaptions {
public:
    explicit TableCaptions(QList<TableColumn> columns, qreal left = 0);

    const ColumnGrid& grid() const { return grid_; }

    // Returns the captions' bottom.
    qreal addTo(Band& band, qreal top, qreal pointSize) const;
    // The captions in small print over the section's lines, and the row of
    // column numbers repeated at the top of every page.
    void addTableHead(ReportSection& section, qreal top) const;

private:
    static int lineCount(const QString& text);

    QList<TableColumn> columns_;
    ColumnGrid grid_;
};

} // namespace torvek::reports
