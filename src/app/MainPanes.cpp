/*
 * Holds the fixed table that describes the main window's four panes and gives it out by reference.
 * makePanes() builds it, mainPanes() keeps the one copy, and mainPane() picks an entry by using
 * the enum value as an index. The data sources are pointers to members of TdmMain, so the table
 * needs no data module until a caller applies one to an instance.
 */
#include "MainPanes.h"

#include "data/TdmMain.h"

namespace torvek::app {

namespace {

// The entries must stand in the order of the MainPane enumerators, because mainPane() never looks
// at the pane field. The array size is fixed at 4: a fifth entry does not compile, while a missing
// one leaves a last element with null strings and a null source.
std::array<MainPaneSpec, 4> makePanes() {
    return {{
        {MainPane::Sklad,
         "gbSklad",
         "Получатель\\поставщик",
         "dbgrSklad",
         &data::TdmMain::dsKart_Post,
         {{"SKLAD", "Код склада"}, {"NAIM", "Наименование"}},
         "pmKart_Post",
         "получателя / поставщика",
         "&Картотека поставщиков"},
        {MainPane::Rashod,
         "gbRashod",
         "Расход",
         "dbgrRashod",
         &data::TdmMain::dsRashod,
         {{"NUM_DOK", "№ док."},
          {"DATE_DOK", "Дата док."},
          {"NUM_DOK_POR", "№ док. п.п."},
          {"OTPR", "Код отправителя"},
          {"NAIM_OTPR", "Отправитель"},
          {"POLUCH", "Код получателя"},
          {"NAIM_POLUCH", "Получатель"},
          {"OTVET", "Код ответ. за пост."},
          {"NAIM_OTVET", "Ответственный"},
          {"KOD_MAT", "Код материала"},
          {"NAIM_MAT", "Наим. материала"},
          {"KOL_VO_FIKTIV", "Кол-во по докум."},
          {"KOL_VO", "Кол-во"},
          {"CENA", "Цена"},
          {"SUMMA", "Сумма"},
          {"STAV_NDS", "Ставка НДС"},
          {"COR_CH", "Корр. счет"},
          {"OPER", "Вид операции"},
          {"KOD_A_UCHET", "Код аналитич. учета"}},
         "pmRashod",
         "расход",
         "&Расход"},
        {MainPane::Ostatky,
         "gbOstat",
         "Остатки",
         "dbgrOstatky",
         &data::TdmMain::dsOstatky,
         {{"KOD_MAT", "Код материала"},
          {"NAIM_MAT", "Наимен. материала"},
          {"CENA", "Цена, руб. коп."},
          {"KOL_VO", "Кол-во"},
          {"SUMMA", "Сумма"},
          {"PLACE_STELL", "Стеллаж"},
          {"PLACE_CELL", "Ячейка"}},
         "pmOstatky",
         "остатки",
         "&Остатки"},
        {MainPane::Prihod,
         "gbPrihod",
         "Приход",
         "dbgrPrihod",
         &data::TdmMain::dsPrihod,
         {{"NUM_DOK", "№ докум."},
          {"DATE_DOK", "Дата докум."},
          {"NUM_DOK_POR", "№ док. п.п."},
          {"NAIM_POLUCH", "Получатель"},
          {"POLUCH", "Код получателя"},
          {"POST", "Код поставщика"},
          {"NAIM_POST", "Поставщик"},
          {"KOD_MAT", "Код материала"},
          {"NAIM_MAT", "Наим. материала"},
          {"KOL_VO_FIKTIV", "Кол-во по докум."},
          {"KOL_VO", "Кол-во"},
          {"CENA", "Цена"},
          {"SUMMA", "Сумма"},
          {"OPER", "Вид операции"},
          {"STR_COMP", "Страховая компания"},
          {"KOD_A_UCHET", "Код аналитич. учета"},
          {"COR_CH", "Корр. счет"},
          {"NUM_SOPR_DOK", "№ сопр. док."},
          {"NUM_PLAT_DOK", "№ плат. док."},
          {"STAV_NDS", "Ставка НДС, %"}},
         "pmPrihod",
         "приход",
         "&Приход"},
    }};
}

} // namespace

const std::array<MainPaneSpec, 4>& mainPanes() {
    // Built on the first call and kept until the program ends, so references handed out earlier
    // stay valid.
    static const std::array<MainPaneSpec, 4> panes = makePanes();
    return panes;
}

// Takes a named enumerator only, as the index is not checked: MainPane::Ostatky is 2 and gives the
// third entry.
const MainPaneSpec& mainPane(MainPane pane) {
    return mainPanes()[static_cast<size_t>(pane)];
}

} // namespace torvek::app
