/*
 * Builds the issue line form and derives the amount from price and quantity. Picking a sender or
 * completing the date leads to RefreshOstat(), which shows the sender's balance and, for a new
 * line, goes on to proposePrice(). The proposed price and the user's typing both end in
 * dbeKol_VoEnter(), which sets the amount and has the totals read again. The calculation also runs
 * when the focus enters the price or quantity.
 */
#include "TfmCorrRashod.h"

#include "Lookup.h"

#include "data/FixedText.h"
#include "data/Session.h"
#include "data/TdmMain.h"
#include "widgets/DbDateEdit.h"
#include "widgets/DbEdit.h"
#include "widgets/DefaultErrorBox.h"

#include "platform/dataset/Dataset.h"

#include <QEvent>
#include <QPushButton>
#include <QToolButton>

namespace torvek::documents {

namespace {

const QString warehouseHint = QStringLiteral("Поиск склада");

} // namespace

TfmCorrRashod::TfmCorrRashod(data::TdmMain& dm, settings::IniFile& ini, QWidget* parent)
    : DocumentLineDialog(dm, data::EntryDialogs::Kind::TfmCorrRashod, dm.dsRashod, ini,
                         {{"laNum_Dok", "NUM_DOK"},
                          {"laNum_Dok_Por", "NUM_DOK_POR"},
                          {"laDateDok", "DATE_DOK"},
                          {"laOtpr", "OTPR"},
                          {"laPoluch", "POLUCH"},
                          {"laOtvet", "OTVET"}},
                         QStringLiteral("GET_SUM_RAS_DOK"), parent) {
    setObjectName(QStringLiteral("fmCorrRashod"));
    setWindowTitle(QStringLiteral("Корректировка \\ добавление расхода"));
    QToolButton* recipient =
        addLookup(QStringLiteral("Код получателя"), "POLUCH", warehouseHint, "BitBtn1");
    addMaterialLookup();
    QToolButton* sender =
        addLookup(QStringLiteral("Код отправителя"), "OTPR", warehouseHint, "bbtnMat");
    QToolButton* responsible = addLookup(QStringLiteral("Код ответственного за поставку"), "OTVET",
                                         warehouseHint, "BitBtn3");
    dbeKOL_VO_ = addEdit(QStringLiteral("Кол-во"), "KOL_VO");
    addEdit(QStringLiteral("Кол-во по документам"), "KOL_VO_FIKTIV");
    dbeCENA_ = addEdit(QStringLiteral("Цена"), "CENA");
    // The amount cannot be typed; dbeKol_VoEnter() fills it.
    addEdit(QStringLiteral("Сумма"), "SUMMA")->setDisplayOnly(true);
    startColumn();
    addEdit(QStringLiteral("Код аналит. учета"), "KOD_A_UCHET");
    addEdit(QStringLiteral("Вид операции"), "OPER");
    addEdit(QStringLiteral("Корр. счет"), "COR_CH");
    addEdit(QStringLiteral("Ставка НДС"), "STAV_NDS");
    // The button is made before the lookup because addLookup() takes it as an argument.
    auto* removeObject = new QPushButton(QStringLiteral("Убрать"), this);
    removeObject->setObjectName(QStringLiteral("btnDelObject"));
    removeObject->setToolTip(QStringLiteral("Удалить код объекта списания"));
    // A push button in a dialog can otherwise be pressed by Enter, which here would clear the
    // write-off object.
    removeObject->setAutoDefault(false);
    QToolButton* findObject =
        addLookup(QStringLiteral("Объект списания"), "KOD_OBJECTS",
                  QStringLiteral("Поиск объекта списания"), "btnFindObjects", removeObject);

    connect(recipient, &QToolButton::clicked, this, &TfmCorrRashod::BitBtn1Click);
    connect(sender, &QToolButton::clicked, this, &TfmCorrRashod::bbtnMatClick);
    connect(responsible, &QToolButton::clicked, this, &TfmCorrRashod::BitBtn3Click);
    connect(findObject, &QToolButton::clicked, this, &TfmCorrRashod::btnFindObjectsClick);
    connect(removeObject, &QPushButton::clicked, this, &TfmCorrRashod::btnDelObjectClick);
    connect(dbeKOL_VO_, &QLineEdit::textEdited, this, &TfmCorrRashod::dbeKol_VoEnter);
    connect(dbeCENA_, &QLineEdit::textEdited, this, &TfmCorrRashod::dbeKol_VoEnter);
    connect(dateEdit(), &widgets::DateEdit::edited, this, &TfmCorrRashod::dbeDATE_DOKChange);
    // The filter compares against both edit pointers, so it is installed once both are set.
    dbeKOL_VO_->installEventFilter(this);
    dbeCENA_->installEventFilter(this);
    finishForm();
}

// Entering either edit recalculates even if nothing is typed. The event is passed on to the base
// class in all cases, so the edit still receives its focus unless the base holds it back.
bool TfmCorrRashod::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == dbeKOL_VO_ || watched == dbeCENA_))
        dbeKol_VoEnter();
    return DocumentLineDialog::eventFilter(watched, event);
}

void TfmCorrRashod::RefreshOstat() {
    showBalance("KOD_MAT", "OTPR");
    // An existing line keeps its price. A new one needs both sender and material before an average
    // can be asked for, and each later refresh of it proposes the price again, replacing the one
    // that stands.
    if (inserting() && !text("OTPR").isEmpty() && !text("KOD_MAT").isEmpty())
        widgets::DefaultErrorBox::run([&] { proposePrice(); });
}

// The date decides which procedure is asked. GET_MIDDLE_CENA2 takes the document date as its fifth
// argument, before the part code; GET_MIDDLE_CENA goes without it and works from the period alone.
// The arguments are positional, so the two lists must be kept apart.
void TfmCorrRashod::proposePrice() {
    const data::Session& session = data::Session::current();
    const QDate date = dateEdit()->date();
    const data::ProcRow average =
        date.isValid()
            ? dm().quStoredProc.call(QStringLiteral("GET_MIDDLE_CENA2"),
                                     {session.periodStart, session.periodEnd(), text("OTPR"),
                                      text("KOD_MAT"), date, session.partCode})
            : dm().quStoredProc.call(QStringLiteral("GET_MIDDLE_CENA"),
                                     {session.periodStart, session.periodEnd(), text("OTPR"),
                                      text("KOD_MAT"), session.partCode});
    setValue("CENA", average.number(u"CENA"));
    // Setting the price from code does not send textEdited, so the amount and totals have to be
    // brought up to date by this call.
    dbeKol_VoEnter();
}

// A date still being typed is not valid and is passed over, which saves a server call until the
// date is whole.
void TfmCorrRashod::dbeDATE_DOKChange() {
    if (dateEdit()->date().isValid())
        RefreshOstat();
}

// A zero quantity is allowed here, unlike on the receipt card, since it only makes the amount
// zero. An empty or unreadable number leaves the amount and totals as they were.
void TfmCorrRashod::dbeKol_VoEnter() {
    if (!dataset().isEditing())
        return;
    const std::optional<double> price = typedNumber(dbeCENA_);
    const std::optional<double> quantity = typedNumber(dbeKOL_VO_);
    if (!price || !quantity)
        return;
    widgets::DefaultErrorBox::run([&] {
        // A price of 2.345 and a quantity of 2.5 make 5.8625: SUMMA is given that product, while
        // the totals are asked for with 5.86.
        const double amount = *price * *quantity;
        setValue("SUMMA", amount);
        refreshTotals(*quantity, data::FixedText::rounded(amount, 2), "OTPR");
    });
}

void TfmCorrRashod::bbtnMatClick() {
    const auto chosen = pickCounterparty("OTPR", "NAIM_OTPR");
    // The sender's code and name are copied together so that they stay a pair. A responsible
    // person already entered is not overwritten, and a closed search copies nothing.
    if (chosen && text("OTVET").isEmpty())
        widgets::DefaultErrorBox::run([&] {
            setValue("OTVET", chosen->value(QStringLiteral("SKLAD")));
            setValue("NAIM_OTVET", chosen->value(QStringLiteral("NAIM")));
        });
    RefreshOstat();
}

// The balance depends on OTPR and KOD_MAT, so a new recipient needs no refresh.
void TfmCorrRashod::BitBtn1Click() {
    pickCounterparty("POLUCH", "NAIM_POLUCH");
}

void TfmCorrRashod::BitBtn3Click() {
    pickCounterparty("OTVET", "NAIM_OTVET");
}

void TfmCorrRashod::btnFindObjectsClick() {
    // The pair reads target field first: the row's KOD_OBJECTS takes the KOD that
    // Lookup::writeOffObject answers with.
    pick(&Lookup::writeOffObject, {{"KOD_OBJECTS", "KOD"}});
}

void TfmCorrRashod::btnDelObjectClick() {
    widgets::DefaultErrorBox::run([&] { setValue("KOD_OBJECTS", QVariant()); });
}

// The restored sender and date both enter into the average price, so the new line is priced again.
// Without a whole date this does nothing.
void TfmCorrRashod::lastDocumentRestored() {
    dbeDATE_DOKChange();
}

} // namespace torvek::documents
