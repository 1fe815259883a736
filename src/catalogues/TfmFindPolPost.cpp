/*
 * Sets up a search over KART_POST by the code in SKLAD or by name; it sets no condition on the
 * kind, so recipients and suppliers are searched together.
 */
#include "TfmFindPolPost.h"

#include "data/TdmMain.h"

namespace torvek::catalogues {

TfmFindPolPost::TfmFindPolPost(data::TdmMain& dm, QWidget* parent)
    : SearchDialog(dm.Trans, parent) {
    setObjectName(QStringLiteral("fmFindPolPost"));
    setWindowTitle(QStringLiteral("Поиск получателей / поставщиков"));
    setTable(QStringLiteral("KART_POST"));
    setGridColumns({{"SKLAD", "Код"}, {"NAIM", "Наименование"}});
    setSearchItems({{"Коду", "SKLAD"}, {"Наименованию", "NAIM"}});
}

} // namespace torvek::catalogues
