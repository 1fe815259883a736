#pragma once

#include "widgets/SearchDialog.h"

namespace torvek::data {
class TdmMain;
}

namespace torvek::catalogues {

// Finds a balance row of the reporting period in any warehouse; callers read SKLAD and KOD_MAT.
class TfmFindOst : public widgets::SearchDialog {
    Q_OBJECT

public:
    explicit TfmFindOst(data::TdmMain& dm, QWidget* parent = nullptr);
};

} // namespace torvek::catalogues
