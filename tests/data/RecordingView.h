/*
 * Keeps the last text, width or visibility set by the data module in plain public members, which a
 * test compares directly or, as with visible, changes beforehand to steer what the getters report;
 * earlier values are overwritten.
 */
#pragma once

#include "data/MainView.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace torvek::test {

// The main window as the data module sees it, remembering what it was told.
class RecordingView : public data::MainView {
public:
    void setStatusText(int panel, const QString& text) override { panels[panel] = text; }
    bool viewVisible() const override { return visible; }
    // Any label other than laCurrPrihod ends up in rashodTotals.
    void setTotalsText(TotalsLabel label, const QString& text) override {
        (label == TotalsLabel::laCurrPrihod ? prihodTotals : rashodTotals) = text;
    }
    int warehousePaneWidth() const override { return paneWidth; }
    void setWarehousePaneWidth(int width) override { paneWidth = width; }
    void setWarehouseSplitterVisible(bool shown) override { splitterVisible = shown; }

    QMap<int, QString> panels;
    QString prihodTotals;
    QString rashodTotals;
    bool visible = true;
    int paneWidth = 265;
    bool splitterVisible = true;
};

} // namespace torvek::test
