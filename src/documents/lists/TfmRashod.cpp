/*
 * Sets up the list of issues on top of the common list window and tidies up after it. The
 * constructor hands the base the issues dataset and the grid's columns, btnFindClick passes it a
 * search dialog with the key fields, and formClosed puts back the materials filter that the data
 * module holds.
 */
#include "TfmRashod.h"

#include "catalogues/TfmFindRash.h"
#include "data/TdmMain.h"
#include "widgets/DbGrid.h"

namespace torvek::documents {

TfmRashod::TfmRashod(data::TdmMain& dm, settings::IniFile& settings, QWidget* parent)
    : DocumentListWindow(dm, settings, DocumentKind::Rashod, dm.dsRashod,
                         QStringLiteral("Корректировка расхода"), parent) {
    setObjectName(QStringLiteral("fmRashod"));
    grid()->setObjectName(QStringLiteral("dbgrRashod"));
    // Prices, amounts and write-off objects are left to the entry dialog.
    grid()->setColumns({{"IDNUM", "№ п.п."},
                        {"NUM_DOK", "№ док."},
                        {"DATE_DOK", "Дата док."},
                        {"NUM_DOK_POR", "№ док. пл. поруч."},
                        {"OTPR", "Код отправителя"},
                        {"NAIM_OTPR", "Отправитель"},
                        {"POLUCH", "Код получателя"},
                        {"NAIM_POLUCH", "Получатель"},
                        {"KOD_MAT", "Код материала"},
                        {"NAIM_MAT", "Наим. материала"},
                        {"KOL_VO", "Кол-во"},
                        {"OPER", "Вид операции"},
                        {"KOD_A_UCHET", "Код аналитич. учета"},
                        {"COR_CH", "Корр. счет"},
                        {"KOL_VO_FIKTIV", "Кол-во по докум."},
                        {"STAV_NDS", "Ставка НДС"},
                        {"OTVET", "Код ответственного за поставку"},
                        {"NAIM_OTVET", "Ответственный"},
                        {"OT_PERIOD", "Отч. период"},
                        {"DATE_M", "Дата модиф."},
                        {"IDUSER", "Пользователь"}});
}

void TfmRashod::btnFindClick() {
    catalogues::TfmFindRash dialog(dm(), this);
    // The key starts with the sending side, OTPR, where the receipts list uses the recipient,
    // POLUCH.
    locateFromSearch(dialog, QStringLiteral("OTPR; KOD_MAT"));
}

// The filter belongs to the data module and not to this window, so without this call a narrowed
// materials list would outlast the window.
void TfmRashod::formClosed() {
    dm().FilterKart_Mat(QStringLiteral("0000"));
}

} // namespace torvek::documents
