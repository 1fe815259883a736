/*
 * Sets up a search over KART_OBJECTS and opens its result at once, with the find button hidden. A
 * click on a column title passes that column to SetMacro as the ORDER of the result dataset.
 */
#include "TfmFindObjects.h"

#include "data/TdmMain.h"
#include "widgets/DefaultErrorBox.h"

namespace torvek::catalogues {

TfmFindObjects::TfmFindObjects(data::TdmMain& dm, QWidget* parent)
    : SearchDialog(dm.Trans, parent), dm_(dm) {
    setObjectName(QStringLiteral("fmFindObjects"));
    setWindowTitle(QStringLiteral("Поиск объектов списания"));
    setTable(QStringLiteral("KART_OBJECTS"));
    setGridColumns({{"KOD", "Код"}, {"NAIM", "Наименование"}});
    setSearchItems({{"Коду", "KOD"}, {"Наименованию", "NAIM"}});
    setOrder(QStringLiteral("NAIM"));
    setFindButtonShown(false);
    connect(grid(), &widgets::DbGrid::titleClicked, this, &TfmFindObjects::dbgrPostTitleBtnClick);
    // Comes last: it opens the result, so the table, the columns and the order must be set by
    // then.
    FormCreate();
}

void TfmFindObjects::FormCreate() {
    openAll();
}

// Changes the macro of the result dataset alone; the order given to setOrder stays NAIM.
void TfmFindObjects::dbgrPostTitleBtnClick(const QString& fieldName) {
    widgets::DefaultErrorBox::run(
        [&] { dm_.SetMacro(QStringLiteral("ORDER"), fieldName, result()); });
}

} // namespace torvek::catalogues
