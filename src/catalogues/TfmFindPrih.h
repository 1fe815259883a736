#pragma once

#include "widgets/SearchDialog.h"

namespace torvek::data {
class TdmMain;
}

namespace torvek::catalogues {

// Finds a receipt line of the reporting period in any warehouse; callers read POLUCH and KOD_MAT.
class TfmFindPrih : public widgets::SearchDialog {
    Q_OBJECT

public:
    explicit TfmFindPrih(data::TdmMain& dm, QWidget* parent = nullptr);
};

} // namespace torvek::catalogues
