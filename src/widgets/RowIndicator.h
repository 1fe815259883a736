#pragma once

#include <QHeaderView>

#include <functional>

namespace torvek::widgets {

// The narrow column left of a grid's rows that marks the current row: a
// symbol per row, given by the grid, drawn in the header's own style.
class RowIndicator : public QHeaderView {
    Q_OBJECT

public:
    using Symbol = std::function<QString(int row)>;

    RowIndicator(Symbol symbol, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    Symbol symbol_;
};

} // namespace torvek::widgets
