/*
 * Shows dsKart_Mat in a list window and narrows it by balance account. The combo's current text,
 * cut to the account width, goes to FilterKart_Mat once during construction and again on each
 * choice by the user. The grid, the card and the filter share one dataset, so a change made
 * through one shows in the others.
 */
#include "TfmKartMat.h"

#include "TfmCorrKart_Mat.h"
#include "TfmFindMat.h"

#include "data/TdmMain.h"
#include "widgets/DbGrid.h"
#include "widgets/DefaultErrorBox.h"

#include "platform/fb/Statement.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace torvek::catalogues {

namespace {

// A balance account is the first four characters of a material code.
constexpr int accountWidth = 4;
// Three characters long, so cutting it to accountWidth leaves it whole and the filter receives the
// full word.
const QString allAccounts = QStringLiteral("Все");

} // namespace

TfmKartMat::TfmKartMat(data::TdmMain& dm, settings::IniFile& settings, QWidget* parent)
    : ListWindow(settings, parent), dm_(dm),
      laBLS_(new QLabel(QStringLiteral("Балансовый счет"), navigationPanel())),
      cbBLS_(new QComboBox(navigationPanel())) {
    setObjectName(QStringLiteral("fmKartMat"));
    setWindowTitle(QStringLiteral("Корректировка картотеки материалов"));
    grid()->setObjectName(QStringLiteral("dbgrKart_Mat"));
    grid()->setColumns({{"IDNUM", "№ п.п"},
                        {"KOD_MAT", "Код материала"},
                        {"NAIM", "Наименование"},
                        {"NAIM_EDM", "Ед. изм."},
                        {"KOD_COUNTRY", "Код страны происхождения"},
                        {"NAIM_COUNTRY", "Страна происхождения"},
                        {"NORMA", "Норма"},
                        {"CENA", "Цена"},
                        {"MARKA", "Марка"},
                        {"TSORT", "Сорт"},
                        {"PROFIL", "Профиль"},
                        {"TSIZE", "Размер"},
                        {"SROK_GODN", "Срок годности"},
                        {"NUM_PASSPORT", "№ паспорта"},
                        {"NORMA_Z", "Норма запаса"},
                        {"KG", "Код группы"},
                        {"VES", "Вес, т"},
                        {"DATE_M", "Дата модиф."},
                        {"IDUSER", "Пользователь"}});
    setDataSource(&dm.dsKart_Mat);

    laBLS_->setObjectName(QStringLiteral("laBLS"));
    cbBLS_->setObjectName(QStringLiteral("cbBLS"));
    cbBLS_->setFocusPolicy(Qt::ClickFocus);
    cbBLS_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    laBLS_->setBuddy(cbBLS_);
    // Beside the search button, before the stretch that keeps the close
    // button at the right edge.
    auto* panel = static_cast<QHBoxLayout*>(navigationPanel()->layout());
    // Relies on the stretch standing directly before the close button. With that button at index 5
    // the stretch is at 4: the spacing goes in at 4, the label at 5 and the combo at 6, which
    // pushes the stretch to 7 and the button to 8.
    const int stretch = panel->indexOf(closeButton()) - 1;
    panel->insertSpacing(stretch, 12);
    panel->insertWidget(stretch + 1, laBLS_);
    panel->insertWidget(stretch + 2, cbBLS_);
    setBalanceFilterVisible(false);
    // The activated signal comes only from a choice by the user, so filling the combo in code does
    // not filter; FormCreate calls cbBLSChange itself for that reason.
    connect(cbBLS_, &QComboBox::activated, this, &TfmKartMat::cbBLSChange);
    FormCreate();
}

// Changes only what is seen: the chosen account and the filter stay in force while the combo is
// hidden.
void TfmKartMat::setBalanceFilterVisible(bool visible) {
    laBLS_->setVisible(visible);
    cbBLS_->setVisible(visible);
}

// The accounts come first, because the filter reads the combo's current text and an empty combo
// has none.
void TfmKartMat::FormCreate() {
    fillBalanceAccounts();
    cbBLSChange();
}

void TfmKartMat::fillBalanceAccounts() {
    cbBLS_->clear();
    // The first item added to an empty combo becomes the current one, so the window starts with
    // every material. It goes in before the query runs, so a failed query still leaves it there.
    cbBLS_->addItem(allAccounts);
    widgets::DefaultErrorBox::run([&] {
        fb::Statement accounts(dm_.Trans, QStringLiteral("SELECT P_BLS FROM GET_BLS"));
        accounts.execute();
        // One item for each row; the trimming keeps padding out of the item text, and so out of
        // the filter.
        while (accounts.fetch())
            cbBLS_->addItem(accounts.value(0).toString().trimmed());
    });
}

// A longer item is cut to its account: "10510" would filter by "1051".
void TfmKartMat::cbBLSChange() {
    dm_.FilterKart_Mat(cbBLS_->currentText().left(accountWidth));
}

void TfmKartMat::btnFindClick() {
    TfmFindMat dialog(dm_, this);
    // The dialog is only built here; the base class gets it with the name of the column that the
    // search result and this catalogue have in common.
    locateFromSearch(dialog, QStringLiteral("KOD_MAT"));
}

void TfmKartMat::showEntryDialog() {
    TfmCorrKart_Mat card(dm_, this);
    card.exec();
}

void TfmKartMat::formClosed() {
    // The dataset outlives the window, so it is narrowed again here and not left holding whatever
    // account was chosen last.
    dm_.FilterKart_Mat(QStringLiteral("0000"));
}

} // namespace torvek::catalogues
