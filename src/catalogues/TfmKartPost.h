#pragma once

#include "widgets/ListWindow.h"

namespace torvek::data {
class TdmMain;
}

namespace torvek::catalogues {

// The counterparties catalogue: counterparties of every kind in a list
// window, the counterparty card and the counterparty search. The
// counterparties dataset is the main window's warehouse list, so while the
// catalogue is open the document panes are not re-read as its row moves, and
// on closing it becomes the warehouse list again: kind "001", and the own
// warehouse alone in single-warehouse mode. The re-filtering switch is back
// as it was once the window is gone.
class TfmKartPost : public widgets::ListWindow {
    Q_OBJECT

public:
    TfmKartPost(data::TdmMain& dm, settings::IniFile& settings, QWidget* parent = nullptr);
    ~TfmKartPost() override;

    void btnFindClick() override;

protected:
    void showEntryDialog() override;
    void formClosed() override;

private:
    void FormCreate();

    data::TdmMain& dm_;
    bool paneRefiltering_;
};

} // namespace torvek::catalogues
