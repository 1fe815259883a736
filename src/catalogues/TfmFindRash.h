#pragma once

#include "widgets/SearchDialog.h"

namespace torvek::data {
class TdmMain;
}

namespace torvek::catalogues {

// Finds an issue line of the reporting period in any warehouse; callers read OTPR and KOD_MAT.
class TfmFindRash : public widgets::SearchDialog {
    Q_OBJECT

public:
    explicit TfmFindRash(data::TdmMain& dm, QWidget* parent = nullptr);
};

} // namespace torvek::catalogues
