/*
 * Builds the receipt line form and works out the price from what is typed. Typing in the quantity
 * or the amount leads to dbeKOL_VOChange(), which divides one by the other and has the document
 * totals read again. The balance belongs to the recipient, so picking one refreshes it, while
 * picking a supplier does not.
 */
#include "TfmCorrPrihod.h"

#include "data/TdmMain.h"
#include "widgets/DbEdit.h"
#include "widgets/DefaultErrorBox.h"

#include "platform/dataset/Dataset.h"

#include <QToolButton>

namespace torvek::documents {

namespace {

const QString warehouseHint = QStringLiteral("Поиск склада");

} // namespace

TfmCorrPrihod::TfmCorrPrihod(data::TdmMain& dm, settings::IniFile& ini, QWidget* parent)
    : DocumentLineDialog(dm, data::EntryDialogs::Kind::TfmCorrPrihod, dm.dsPrihod, ini,
                         {{"laNum_Dok1", "NUM_DOK"},
                          {"laNum_Dok_Por1", "NUM_DOK_POR"},
                          {"laDateDok1", "DATE_DOK"},
                          {"laPost1", "POST"},
                          {"laPoluch1", "POLUCH"}},
                         QStringLiteral("GET_SUM_PRIH_DOK"), parent) {
    setObjectName(QStringLiteral("fmCorrPrihod"));
    setWindowTitle(QStringLiteral("Корректировка \\ добавление прихода"));
    QToolButton* supplier =
        addLookup(QStringLiteral("Код поставщика"), "POST", warehouseHint, "BitBtn1");
    addMaterialLookup();
    QToolButton* recipient =
        addLookup(QStringLiteral("Код получателя"), "POLUCH", warehouseHint, "bbtnMat");
    dbeKOL_VO_ = addEdit(QStringLiteral("Фактич. кол-во"), "KOL_VO");
    addEdit(QStringLiteral("Кол-во по докум."), "KOL_VO_FIKTIV");
    addEdit(QStringLiteral("Корр. счет"), "COR_CH");
    dbeSUMMA_ = addEdit(QStringLiteral("Сумма"), "SUMMA");
    addHiddenEdit(QStringLiteral("Ставка НДС"), "STAV_NDS");
    startColumn();
    addEdit(QStringLiteral("Вид операции"), "OPER");
    addEdit(QStringLiteral("Код аналитического учета"), "KOD_A_UCHET");
    addEdit(QStringLiteral("Страховая компания"), "STR_COMP");
    addEdit(QStringLiteral("Стеллаж"), "PLACE_STELL");
    addEdit(QStringLiteral("Ячейка"), "PLACE_CELL");
    addEdit(QStringLiteral("№ сопр. докум."), "NUM_SOPR_DOK");
    addEdit(QStringLiteral("№ плат. докум."), "NUM_PLAT_DOK");
    addDisplay(QStringLiteral("Цена"), "CENA");

    connect(supplier, &QToolButton::clicked, this, &TfmCorrPrihod::BitBtn1Click);
    connect(recipient, &QToolButton::clicked, this, &TfmCorrPrihod::bbtnMatClick);
    // textEdited is sent for the user's typing only, so values the program puts into these edits
    // do not start the calculation.
    connect(dbeKOL_VO_, &QLineEdit::textEdited, this, &TfmCorrPrihod::dbeKOL_VOChange);
    connect(dbeSUMMA_, &QLineEdit::textEdited, this, &TfmCorrPrihod::dbeKOL_VOChange);
    finishForm();
}

void TfmCorrPrihod::RefreshOstat() {
    showBalance("KOD_MAT", "POLUCH");
}

void TfmCorrPrihod::bbtnMatClick() {
    pickCounterparty("POLUCH", "NAIM_POLUCH");
    RefreshOstat();
}

void TfmCorrPrihod::BitBtn1Click() {
    pickCounterparty("POST", "NAIM_POST");
}

// Here the amount is typed and the price follows, the reverse of the issue card.
void TfmCorrPrihod::dbeKOL_VOChange() {
    if (!dataset().isEditing())
        return;
    const std::optional<double> quantity = typedNumber(dbeKOL_VO_);
    const std::optional<double> amount = typedNumber(dbeSUMMA_);
    // A zero quantity has no price and would divide by zero. In that case, as with text that is no
    // number, the earlier price and totals stay shown.
    if (!quantity || !amount || *quantity == 0)
        return;
    widgets::DefaultErrorBox::run([&] {
        // A quantity of 4 and an amount of 50 give a price of 12.5. The quotient is not rounded
        // here: 3 for 100 passes on 33.333 and so forth.
        setValue("CENA", *amount / *quantity);
        refreshTotals(*quantity, *amount, "POLUCH");
    });
}

} // namespace torvek::documents
