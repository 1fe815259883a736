/*
 * Sets up the list of receipts on top of the common list window. The constructor hands the base
 * the receipts dataset and fills the base's grid with columns, and btnFindClick gives the base a
 * search dialog together with the fields to search by.
 */
#include "TfmPrihod.h"

#include "catalogues/TfmFindPrih.h"
#include "data/TdmMain.h"
#include "widgets/DbGrid.h"

namespace torvek::documents {

TfmPrihod::TfmPrihod(data::TdmMain& dm, settings::IniFile& settings, QWidget* parent)
    : DocumentListWindow(dm, settings, DocumentKind::Prihod, dm.dsPrihod,
                         QStringLiteral("Корректировка прихода"), parent) {
    // The base constructor has already run here, so grid() can be used at once.
    setObjectName(QStringLiteral("fmPrihod"));
    grid()->setObjectName(QStringLiteral("dbgrPrihod"));
    // Prices and amounts are left to the entry dialog.
    grid()->setColumns({{"IDNUM", "№ п.п."},
                        {"NUM_DOK", "№ док."},
                        {"DATE_DOK", "Дата док."},
                        {"NUM_DOK_POR", "№ док. пл. поручения"},
                        {"POLUCH", "Код получателя"},
                        {"NAIM_POLUCH", "Получатель"},
                        {"POST", "Код поставщика"},
                        {"NAIM_POST", "Поставщик"},
                        {"KOD_MAT", "Код материала"},
                        {"NAIM_MAT", "Наимен. материала"},
                        {"KOL_VO", "Кол-во"},
                        {"OPER", "Вид операции"},
                        {"STR_COMP", "Страховая компания"},
                        {"KOD_A_UCHET", "Код аналитич. учета"},
                        {"COR_CH", "Корр. счет"},
                        {"NUM_SOPR_DOK", "№ сопр. док."},
                        {"NUM_PLAT_DOK", "№ плат. док."},
                        {"KOL_VO_FIKTIV", "Кол-во по док."},
                        {"STAV_NDS", "Ставка НДС"},
                        {"PLACE_STELL", "Стеллаж"},
                        {"PLACE_CELL", "Ячейка"},
                        {"OT_PERIOD", "Отч. период"},
                        {"DATE_M", "Дата модиф."},
                        {"IDUSER", "Пользователь"}});
}

// Made anew on each call, so nothing typed in one search dialog object is carried to the next by
// the object itself.
void TfmPrihod::btnFindClick() {
    catalogues::TfmFindPrih dialog(dm(), this);
    // A receipt is looked up by its receiving side and material; the supplier, POST, is shown in
    // the grid but is not part of this key.
    locateFromSearch(dialog, QStringLiteral("POLUCH; KOD_MAT"));
}

} // namespace torvek::documents
