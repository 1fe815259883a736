#pragma once

#include "widgets/SearchDialog.h"

namespace torvek::data {
class TdmMain;
}

namespace torvek::catalogues {

// Finds a counterparty by code or name; callers read SKLAD and NAIM.
class TfmFindPolPost : public widgets::SearchDialog {
    Q_OBJECT

public:
    explicit TfmFindPolPost(data::TdmMain& dm, QWidget* parent = nullptr);
};

} // namespace torvek::catalogues
