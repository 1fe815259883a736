#pragma once

#include <QString>

namespace torvek::data {

// What the data module may change on the main window without knowing it.
class MainView {
public:
    enum Panel {
        UserPanel = 0,
        CountsPanel = 1,
        PeriodPanel = 2,
        VersionPanel = 3,
        PartPanel = 4,
        ImportPanel = 5
    };
    // The two document-total labels of the navigation panel.
    enum class TotalsLabel { laCurrPrihod, laCurrRashod };

    virtual ~MainView() = default;
    virtual void setStatusText(int panel, const QString& text) = 0;

    // The totals labels follow the current receipt and issue line while the
    // window is visible.
    virtual bool viewVisible() const { return true; }
    virtual void setTotalsText(TotalsLabel label, const QString& text) {}

    // The warehouse pane: its width (0 hides it) and whether the splitter
    // beside it is shown. Single-warehouse mode hides both.
    virtual int warehousePaneWidth() const { return 0; }
    virtual void setWarehousePaneWidth(int width) {}
    virtual void setWarehouseSplitterVisible(bool visible) {}
};

} // namespace torvek::data
