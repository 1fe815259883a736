#pragma once

#include "widgets/SearchDialog.h"

namespace torvek::data {
class TdmMain;
}

namespace torvek::catalogues {

// Finds a write-off object by code or name; callers read KOD. It opens with
// every object, ordered by name; a column title re-orders them until the
// next change of the text brings the order by name back.
class TfmFindObjects : public widgets::SearchDialog {
    Q_OBJECT

public:
    explicit TfmFindObjects(data::TdmMain& dm, QWidget* parent = nullptr);

    void dbgrPostTitleBtnClick(const QString& fieldName);

private:
    void FormCreate();

    data::TdmMain& dm_;
};

} // namespace torvek::catalogues
