#pragma once

#include "widgets/ListWindow.h"

class QComboBox;
class QLabel;

namespace torvek::data {
class TdmMain;
}

namespace torvek::catalogues {

// The materials catalogue: every material in a list window, the material
// card for adding and correcting, the material search, and a filter by
// balance account ("Все" lists every material) that the main menu shows.
// Once closed, the materials dataset is open for account "0000" again, as
// after start-up.
class TfmKartMat : public widgets::ListWindow {
    Q_OBJECT

public:
    TfmKartMat(data::TdmMain& dm, settings::IniFile& settings, QWidget* parent = nullptr);

    // The balance-account filter is hidden unless the opener shows it.
    void setBalanceFilterVisible(bool visible);
    QComboBox* balanceFilter() const { return cbBLS_; }
    QLabel* balanceFilterLabel() const { return laBLS_; }

    void cbBLSChange();
    void btnFindClick() override;

protected:
    void showEntryDialog() override;
    void formClosed() override;

private:
    void FormCreate();
    void fillBalanceAccounts();

    data::TdmMain& dm_;
    QLabel* laBLS_;
    QComboBox* cbBLS_;
};

} // namespace torvek::catalogues
