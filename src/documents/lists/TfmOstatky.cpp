/*
 * Sets up the list of stock balances. The constructor joins the base list window to the balances
 * dataset and gives its grid columns; the find button passes a search dialog to the same base
 * window.
 */
#include "TfmOstatky.h"

#include "catalogues/TfmFindOst.h"
#include "data/TdmMain.h"
#include "widgets/DbGrid.h"

namespace torvek::documents {

TfmOstatky::TfmOstatky(data::TdmMain& dm, settings::IniFile& settings, QWidget* parent)
    : DocumentListWindow(dm, settings, DocumentKind::Ostatky, dm.dsOstatky,
                         QStringLiteral("Корректировка остатков"), parent) {
    setObjectName(QStringLiteral("fmOstatky"));
    grid()->setObjectName(QStringLiteral("dbgrKart_Ostat"));
    // Each pair is a dataset field and its heading. SKLAD and NAIM_POST share the heading "Склад",
    // so only the field name tells them apart.
    grid()->setColumns({{"IDNUM", "№ п.п."},
                        {"SKLAD", "Склад"},
                        {"NAIM_POST", "Склад"},
                        {"KOD_MAT", "Код материала"},
                        {"NAIM_MAT", "Материал"},
                        {"BLS", "Балансовый счет"},
                        {"CENA", "Цена"},
                        {"KOL_VO", "Кол-во"},
                        {"PLACE_STELL", "Стеллаж"},
                        {"PLACE_CELL", "Ячейка"},
                        {"SUMMA", "Сумма"},
                        {"OT_PERIOD", "Отч. период"},
                        {"DATE_M", "Дата модиф."},
                        {"IDUSER", "Пользователь"}});
}

void TfmOstatky::btnFindClick() {
    // The dialog is a local object, so locateFromSearch has to be finished with it before this
    // method returns.
    catalogues::TfmFindOst dialog(dm(), this);
    locateFromSearch(dialog, QStringLiteral("SKLAD; KOD_MAT"));
}

} // namespace torvek::documents
