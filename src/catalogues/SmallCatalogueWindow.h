#pragma once

#include "widgets/ListWindow.h"

class QToolButton;

namespace torvek::data {
class TdmMain;
}

namespace torvek::catalogues {

// A list window over a small code list: code, name and audit columns, no
// search, and report and report-design buttons beside refresh. The
// spreadsheet report is not available yet, so both stay disabled.
class SmallCatalogueWindow : public widgets::ListWindow {
    Q_OBJECT

public:
    SmallCatalogueWindow(data::TdmMain& dm, settings::IniFile& settings,
                         dataset::DataSource& source, const QString& gridName,
                         QWidget* parent = nullptr);

    QToolButton* reportButton() const { return btnReport_; }
    QToolButton* designButton() const { return btnDesign_; }

protected:
    data::TdmMain& dm() const { return dm_; }
    void setReportShown(bool shown);

private:
    data::TdmMain& dm_;
    QToolButton* btnReport_;
    QToolButton* btnDesign_;
};

} // namespace torvek::catalogues
