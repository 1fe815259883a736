/*
 * Describes four report workbooks as plain values and touches no file itself. shippedTemplates()
 * builds the list afresh on each call, and writeTemplate() turns each entry into one workbook. A
 * cell text that begins with = is written there as a formula, while #alias.COLUMN goes in as
 * ordinary text. The two inventory lists share one table from inventoryColumns() and differ in the
 * alias and the counterparty's fields.
 */
#include "TemplateLayout.h"

namespace torvek::templates {

namespace {

const char* const quantity = "0.000";
const char* const money = "0.00";
const char* const date = "dd.mm.yyyy";

// The record number: the range row's own number less the rows above it,
// which stays right in every copy of the row.
TemplateColumn numbered(int rangeRow) {
    // For range row 8 the cell is =ROW()-7, which gives 1 in row 8 and 2 in a copy at row 9. The
    // number counts from 1, as on the sheet, so it is the writer's zero-based rangeRow plus one
    // and must change with it.
    return {"№ п/п", "=ROW()-" + std::to_string(rangeRow - 1), 6, "0", "Итого"};
}

std::vector<TemplateColumn> inventoryColumns(const std::string& alias, const std::string& party,
                                             const std::string& partyName,
                                             const std::string& partyHeading) {
    const std::string at = "#" + alias + ".";
    // With the alias quIncomTMCInv the second cell becomes #quIncomTMCInv.P_NUM_DOK.
    return {numbered(8),
            {"№ документа", at + "P_NUM_DOK", 12},
            {"Дата документа", at + "P_DATE_DOK", 11, date},
            {"Код " + partyHeading, at + party, 9},
            {partyHeading, at + partyName, 28},
            {"Код материала", at + "P_KOD_MAT", 11},
            {"Наименование материала", at + "P_NAIM_MAT", 34},
            {"Ед. изм.", at + "P_NAIM_EDM", 8},
            {"Количество", at + "P_KOL_VO", 11, quantity},
            {"Цена, руб.", at + "P_CENA", 11, money},
            {"Сумма, руб.", at + "P_SUMMA", 13, money, "SUM"}};
}

} // namespace

std::vector<TemplateLayout> shippedTemplates() {
    const std::string commission = "#quServ_Info.PODP_PREDSEDAT_KOM";
    // Members are filled by position, so an empty {} must hold the place of absent notes, and a
    // column with a total needs a number format before it, even an empty one.
    return {
        {"Классификатор объектов списания.xlsx",
         "OrdersRange2",
         false,
         {"Классификатор", "#quServ_Info.TITLE2"},
         {},
         {numbered(8),
          {"Код", "#quKart_Objects.KOD", 8, "", "COUNTA"},
          {"Наименование объекта списания", "#quKart_Objects.NAIM", 60}},
         {commission}},
        {"Опись ТМЦ, поступивших  во время инвентаризации.xlsx",
         "OrdersRange2",
         true,
         {"Опись товарно-материальных ценностей, поступивших во время инвентаризации",
          "#quServ_Info.TITLE3"},
         {},
         inventoryColumns("quIncomTMCInv", "P_POST", "P_NAIM_POST", "Поставщик"),
         {commission}},
        {"Опись ТМЦ, выбывших  во время инвентаризации.xlsx",
         "OrdersRange2",
         true,
         {"Опись товарно-материальных ценностей, выбывших во время инвентаризации",
          "#quServ_Info.TITLE3"},
         {},
         inventoryColumns("quChargeTMCInv", "P_POLUCH", "P_NAIM_POLUCH", "Получатель"),
         {commission}},
        {"Пробег автомобильной техники.xlsx",
         "RecordsRange2",
         false,
         {"Сведения о пробеге", "#quServ_Info.TITLE2"},
         {"Дата составления: #quServ_Info.DATE_DOC"},
         {numbered(8),
          {"Инв. №", "#quRunAuto.NUMBER", 16},
          {"Наименование", "#quRunAuto.NAME", 36},
          {"Пробег, км", "#quRunAuto.PROBEG", 11, "0", "SUM"},
          {"№ шасси", "#quRunAuto.N_SHASI", 17},
          {"№ двигателя", "#quRunAuto.N_DVIGAT", 17}},
         {"#quServ_Info.BOSS", "#quServ_Info.GL_BUH"}},
    };
}

} // namespace torvek::templates
