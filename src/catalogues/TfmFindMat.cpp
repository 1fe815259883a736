#include "TfmFindMat.h"

#include "data/TdmMain.h"

namespace torvek::catalogues {

TfmFindMat::TfmFindMat(data::TdmMain& dm, QWidget* parent) : SearchDialog(dm.Trans, parent) {
    setObjectName(QStringLiteral("fmFindMat"));
    setWindowTitle(QStringLiteral("Поиск материалов"));
    setTable(QStringLiteral("KART_MAT"));
    setGridColumns({{"KOD_MAT", "Код"}, {"NAIM", "Наименование"}, {"CENA", "Цена"}});
    setSearchItems({{"Коду", "KOD_MAT"}, {"Наименованию", "NAIM"}, {"Цене", "CENA"}});
    // Room for a long name beside the code and the price.
    resize(720, 440);
}

} // namespace torvek::catalogues
