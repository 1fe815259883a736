#include "TfmCorrRashod.h"

#include "Lookup.h"
#include "TypedNumber.h"

#include "data/FixedText.h"
#include "data/Session.h"
#include "data/TdmMain.h"
#include "widgets/DbDateEdit.h"
#include "widgets/DbEdit.h"
#include "widgets/DefaultErrorBox.h"

#include "platform/dataset/Dataset.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace torvek::documents {

namespace {

const QString warehouseHint = QStringLiteral("Поиск склада");

} // namespace

TfmCorrRashod::TfmCorrRashod(data::TdmMain& dm, settings::IniFile& ini, QWidget* parent)
    : DocumentEntryDialog(dm, data::EntryDialogs::Kind::TfmCorrRashod, dm.dsRashod, parent),
      remembered_(*this, ini,
                  {{"laNum_Dok", "NUM_DOK"},
                   {"laNum_Dok_Por", "NUM_DOK_POR"},
                   {"laDateDok", "DATE_DOK"},
                   {"laOtpr", "OTPR"},
                   {"laPoluch", "POLUCH"},
                   {"laOtvet", "OTVET"}}),
      totals_(dm, QStringLiteral("GET_SUM_RAS_DOK"), this),
      btnLast_(new QPushButton(QStringLiteral("&Последний"), this)) {
    setObjectName(QStringLiteral("fmCorrRashod"));
    setWindowTitle(QStringLiteral("Корректировка \\ добавление расхода"));
    dbeNUM_DOK_ = addEdit(QStringLiteral("№ док."), "NUM_DOK");
    addEdit(QStringLiteral("№ док п.п."), "NUM_DOK_POR");
    dbeDATE_DOK_ = addDateEdit(QStringLiteral("Дата док."), "DATE_DOK");
    QToolButton* recipient =
        addLookup(QStringLiteral("Код получателя"), "POLUCH", warehouseHint, "BitBtn1");
    QToolButton* material = addLookup(QStringLiteral("Код материала"), "KOD_MAT",
                                      QStringLiteral("Поиск материала"), "BitBtn2");
    QToolButton* sender =
        addLookup(QStringLiteral("Код отправителя"), "OTPR", warehouseHint, "bbtnMat");
    QToolButton* responsible = addLookup(QStringLiteral("Код ответственного за поставку"), "OTVET",
                                         warehouseHint, "BitBtn3");
    dbeKOL_VO_ = addEdit(QStringLiteral("Кол-во"), "KOL_VO");
    addEdit(QStringLiteral("Кол-во по документам"), "KOL_VO_FIKTIV");
    dbeCENA_ = addEdit(QStringLiteral("Цена"), "CENA");
    addEdit(QStringLiteral("Сумма"), "SUMMA")->setDisplayOnly(true);
    startColumn();
    addEdit(QStringLiteral("Код аналит. учета"), "KOD_A_UCHET");
    addEdit(QStringLiteral("Вид операции"), "OPER");
    addEdit(QStringLiteral("Корр. счет"), "COR_CH");
    addEdit(QStringLiteral("Ставка НДС"), "STAV_NDS");
    auto* removeObject = new QPushButton(QStringLiteral("Убрать"), this);
    removeObject->setObjectName(QStringLiteral("btnDelObject"));
    removeObject->setToolTip(QStringLiteral("Удалить код объекта списания"));
    removeObject->setAutoDefault(false);
    QToolButton* findObject =
        addLookup(QStringLiteral("Объект списания"), "KOD_OBJECTS",
                  QStringLiteral("Поиск объекта списания"), "btnFindObjects", removeObject);
    addAuditDisplays();
    addLine(totals_.quantityLabel());
    addLine(totals_.amountLabel());
    btnLast_->setObjectName(QStringLiteral("btnLast"));
    btnLast_->setToolTip(QStringLiteral("Последний введенный документ"));
    addButton(btnLast_);
    setFirstControl(dbeNUM_DOK_);

    connect(recipient, &QToolButton::clicked, this, &TfmCorrRashod::BitBtn1Click);
    connect(material, &QToolButton::clicked, this, &TfmCorrRashod::BitBtn2Click);
    connect(sender, &QToolButton::clicked, this, &TfmCorrRashod::bbtnMatClick);
    connect(responsible, &QToolButton::clicked, this, &TfmCorrRashod::BitBtn3Click);
    connect(findObject, &QToolButton::clicked, this, &TfmCorrRashod::btnFindObjectsClick);
    connect(removeObject, &QPushButton::clicked, this, &TfmCorrRashod::btnDelObjectClick);
    connect(btnLast_, &QPushButton::clicked, this, &TfmCorrRashod::btnLastClick);
    connect(dbeKOL_VO_, &QLineEdit::textEdited, this, &TfmCorrRashod::dbeKol_VoEnter);
    connect(dbeCENA_, &QLineEdit::textEdited, this, &TfmCorrRashod::dbeKol_VoEnter);
    connect(dbeDATE_DOK_, &widgets::DateEdit::edited, this, &TfmCorrRashod::dbeDATE_DOKChange);
    dbeKOL_VO_->installEventFilter(this);
    dbeCENA_->installEventFilter(this);
    FormCreate();
}

void TfmCorrRashod::FormCreate() {
    RefreshOstat();
    btnLast_->setEnabled(inserting());
}

bool TfmCorrRashod::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == dbeKOL_VO_ || watched == dbeCENA_))
        dbeKol_VoEnter();
    return DocumentEntryDialog::eventFilter(watched, event);
}

void TfmCorrRashod::RefreshOstat() {
    showBalance("KOD_MAT", "OTPR");
    if (inserting() && !text("OTPR").isEmpty() && !text("KOD_MAT").isEmpty())
        widgets::DefaultErrorBox::run([&] { proposePrice(); });
}

void TfmCorrRashod::proposePrice() {
    const data::Session& session = data::Session::current();
    const QDate date = dbeDATE_DOK_->date();
    const data::ProcRow average =
        date.isValid()
            ? dm().quStoredProc.call(QStringLiteral("GET_MIDDLE_CENA2"),
                                     {session.periodStart, session.periodEnd(), text("OTPR"),
                                      text("KOD_MAT"), date, session.partCode})
            : dm().quStoredProc.call(QStringLiteral("GET_MIDDLE_CENA"),
                                     {session.periodStart, session.periodEnd(), text("OTPR"),
                                      text("KOD_MAT"), session.partCode});
    setValue("CENA", average.number(u"CENA"));
    dbeKol_VoEnter();
}

void TfmCorrRashod::dbeDATE_DOKChange() {
    if (dbeDATE_DOK_->date().isValid())
        RefreshOstat();
}

void TfmCorrRashod::dbeKol_VoEnter() {
    if (!dataset().isEditing())
        return;
    const std::optional<double> price =
        TypedNumber::read(dataset().fieldByName(u"CENA"), dbeCENA_->text());
    const std::optional<double> quantity =
        TypedNumber::read(dataset().fieldByName(u"KOL_VO"), dbeKOL_VO_->text());
    if (!price || !quantity)
        return;
    widgets::DefaultErrorBox::run([&] {
        const double amount = *price * *quantity;
        setValue("SUMMA", amount);
        if (dataset().value(u"DATE_DOK").isNull())
            return;
        totals_.refresh({dbeNUM_DOK_->text(), dbeDATE_DOK_->date(), *quantity,
                         data::FixedText::rounded(amount, 2), dataset().value(u"IDNUM"),
                         text("OTPR")});
    });
}

void TfmCorrRashod::bbtnMatClick() {
    widgets::DefaultErrorBox::run([&] {
        if (const auto chosen = Lookup::counterparty(dm(), this)) {
            setValue("OTPR", chosen->value(QStringLiteral("SKLAD")));
            setValue("NAIM_OTPR", chosen->value(QStringLiteral("NAIM")));
            if (text("OTVET").isEmpty()) {
                setValue("OTVET", chosen->value(QStringLiteral("SKLAD")));
                setValue("NAIM_OTVET", chosen->value(QStringLiteral("NAIM")));
            }
        }
    });
    RefreshOstat();
}

void TfmCorrRashod::BitBtn1Click() {
    widgets::DefaultErrorBox::run([&] {
        if (const auto chosen = Lookup::counterparty(dm(), this)) {
            setValue("POLUCH", chosen->value(QStringLiteral("SKLAD")));
            setValue("NAIM_POLUCH", chosen->value(QStringLiteral("NAIM")));
        }
    });
}

void TfmCorrRashod::BitBtn2Click() {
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

void TfmCorrRashod::BitBtn3Click() {
    widgets::DefaultErrorBox::run([&] {
        if (const auto chosen = Lookup::counterparty(dm(), this)) {
            setValue("OTVET", chosen->value(QStringLiteral("SKLAD")));
            setValue("NAIM_OTVET", chosen->value(QStringLiteral("NAIM")));
        }
    });
}

void TfmCorrRashod::btnFindObjectsClick() {
    widgets::DefaultErrorBox::run([&] {
        if (const auto chosen = Lookup::writeOffObject(dm(), this))
            setValue("KOD_OBJECTS", chosen->value(QStringLiteral("KOD")));
    });
}

void TfmCorrRashod::btnDelObjectClick() {
    widgets::DefaultErrorBox::run([&] { setValue("KOD_OBJECTS", QVariant()); });
}

void TfmCorrRashod::btnLastClick() {
    if (!inserting())
        return;
    if (widgets::DefaultErrorBox::run([&] { remembered_.restore(dataset()); }))
        dbeDATE_DOKChange();
}

void TfmCorrRashod::rememberDocument() {
    remembered_.remember(dataset());
}

void TfmCorrRashod::FormClose() {
    widgets::DefaultErrorBox::run([&] { remembered_.save(); });
}

} // namespace torvek::documents
