#pragma once

#include "widgets/SearchDialog.h"

namespace torvek::data {
class TdmMain;
}

namespace torvek::catalogues {

// Finds a material by code, name or price; callers read KOD_MAT, NAIM and CENA.
class TfmFindMat : public widgets::SearchDialog {
    Q_OBJECT

public:
    explicit TfmFindMat(data::TdmMain& dm, QWidget* parent = nullptr);
};

} // namespace torvek::catalogues
