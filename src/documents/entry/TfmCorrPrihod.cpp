#include "TfmCorrPrihod.h"

#include "Lookup.h"
#include "TypedNumber.h"

#include "data/TdmMain.h"
#include "widgets/DbDateEdit.h"
#include "widgets/DbEdit.h"
#include "widgets/DefaultErrorBox.h"

#include "platform/dataset/Dataset.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace torvek::documents {

namespace {

const QString warehouseHint = QStringLiteral("Поиск склада");

} // namespace

TfmCorrPrihod::TfmCorrPrihod(data::TdmMain& dm, settings::IniFile& ini, QWidget* parent)
    : DocumentEntryDialog(dm, data::EntryDialogs::Kind::TfmCorrPrihod, dm.dsPrihod, parent),
      remembered_(*this, ini,
                  {{"laNum_Dok1", "NUM_DOK"},
                   {"laNum_Dok_Por1", "NUM_DOK_POR"},
                   {"laDateDok1", "DATE_DOK"},
                   {"laPost1", "POST"},
                   {"laPoluch1", "POLUCH"}}),
      totals_(dm, QStringLiteral("GET_SUM_PRIH_DOK"), this),
      btnLast_(new QPushButton(QStringLiteral("&Последний"), this)) {
    setObjectName(QStringLiteral("fmCorrPrihod"));
    setWindowTitle(QStringLiteral("Корректировка \\ добавление прихода"));
    dbeNUM_DOK_ = addEdit(QStringLiteral("№ док."), "NUM_DOK");
    addEdit(QStringLiteral("№ док п.п."), "NUM_DOK_POR");
    dbeDATE_DOK_ = addDateEdit(QStringLiteral("Дата док."), "DATE_DOK");
    QToolButton* supplier =
        addLookup(QStringLiteral("Код поставщика"), "POST", warehouseHint, "BitBtn1");
    QToolButton* material = addLookup(QStringLiteral("Код материала"), "KOD_MAT",
                                      QStringLiteral("Поиск материала"), "BitBtn2");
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
    addAuditDisplays();
    addLine(totals_.quantityLabel());
    addLine(totals_.amountLabel());
    btnLast_->setObjectName(QStringLiteral("btnLast"));
    btnLast_->setToolTip(QStringLiteral("Последний введенный документ"));
    addButton(btnLast_);
    setFirstControl(dbeNUM_DOK_);

    connect(supplier, &QToolButton::clicked, this, &TfmCorrPrihod::BitBtn1Click);
    connect(material, &QToolButton::clicked, this, &TfmCorrPrihod::BitBtn2Click);
    connect(recipient, &QToolButton::clicked, this, &TfmCorrPrihod::bbtnMatClick);
    connect(btnLast_, &QPushButton::clicked, this, &TfmCorrPrihod::btnLastClick);
    connect(dbeKOL_VO_, &QLineEdit::textEdited, this, &TfmCorrPrihod::dbeKOL_VOChange);
    connect(dbeSUMMA_, &QLineEdit::textEdited, this, &TfmCorrPrihod::dbeKOL_VOChange);
    FormCreate();
}

void TfmCorrPrihod::FormCreate() {
    RefreshOstat();
    btnLast_->setEnabled(inserting());
}

void TfmCorrPrihod::RefreshOstat() {
    showBalance("KOD_MAT", "POLUCH");
}

void TfmCorrPrihod::bbtnMatClick() {
    widgets::DefaultErrorBox::run([&] {
        if (const auto chosen = Lookup::counterparty(dm(), this)) {
            setValue("POLUCH", chosen->value(QStringLiteral("SKLAD")));
            setValue("NAIM_POLUCH", chosen->value(QStringLiteral("NAIM")));
        }
    });
    RefreshOstat();
}

void TfmCorrPrihod::BitBtn1Click() {
    widgets::DefaultErrorBox::run([&] {
        if (const auto chosen = Lookup::counterparty(dm(), this)) {
            setValue("POST", chosen->value(QStringLiteral("SKLAD")));
            setValue("NAIM_POST", chosen->value(QStringLiteral("NAIM")));
        }
    });
}

void TfmCorrPrihod::BitBtn2Click() {
    widgets::DefaultErrorBox::run([&] {
        if (const auto chosen = Lookup::material(dm(), this)) {
            const QString code = chosen->value(QStringLiteral("KOD_MAT")).toString();
            setValue("KOD_MAT", code);
            setValue("NAIM_MAT", chosen->value(QStringLiteral("NAIM")));
            proposeCorrAccount(code);
        }
    });
    RefreshOstat();
}

void TfmCorrPrihod::dbeKOL_VOChange() {
    if (!dataset().isEditing())
        return;
    const std::optional<double> quantity =
        TypedNumber::read(dataset().fieldByName(u"KOL_VO"), dbeKOL_VO_->text());
    const std::optional<double> amount =
        TypedNumber::read(dataset().fieldByName(u"SUMMA"), dbeSUMMA_->text());
    if (!quantity || !amount || *quantity == 0)
        return;
    widgets::DefaultErrorBox::run([&] {
        setValue("CENA", *amount / *quantity);
        const QVariant date = dataset().value(u"DATE_DOK");
        if (date.isNull())
            return;
        totals_.refresh({dbeNUM_DOK_->text(), dbeDATE_DOK_->date(), *quantity, *amount,
                         dataset().value(u"IDNUM"), text("POLUCH")});
    });
}

void TfmCorrPrihod::btnLastClick() {
    if (inserting())
        widgets::DefaultErrorBox::run([&] { remembered_.restore(dataset()); });
}

void TfmCorrPrihod::rememberDocument() {
    remembered_.remember(dataset());
}

void TfmCorrPrihod::FormClose() {
    widgets::DefaultErrorBox::run([&] { remembered_.save(); });
}

} // namespace torvek::documents
