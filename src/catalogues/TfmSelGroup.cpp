/*
 * Lets the user pick a material group by moving the current row of dsKart_Group in a grid. No
 * choice is copied out: after the dialog is accepted, the caller reads the row from the shared
 * dataset. Nothing here moves the row back on a cancel, so the answer has to be checked before the
 * row is used.
 */
#include "TfmSelGroup.h"

#include "data/TdmMain.h"
#include "widgets/DbGrid.h"
#include "widgets/DefaultErrorBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvek::catalogues {

TfmSelGroup::TfmSelGroup(data::TdmMain& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), dbgrGroup_(new widgets::DbGrid(this)),
      btnOk_(new QPushButton(QStringLiteral("&Да"), this)) {
    setObjectName(QStringLiteral("fmSelGroup"));
    setWindowTitle(QStringLiteral("Выбор группы материалов"));
    // Removes the question-mark button from the title bar, as the dialog has no help to show.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dbgrGroup_->setObjectName(QStringLiteral("dbgrGroup"));
    dbgrGroup_->setColumns({{"NRG", "Код группы"}, {"NAIM", "Наименование"}});
    dbgrGroup_->setDataSource(&dm.dsKart_Group);
    btnOk_->setObjectName(QStringLiteral("bbtnOk"));
    // Makes Enter accept the current row.
    btnOk_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk_);
    auto* layout = new QVBoxLayout(this);
    // The stretch factor gives the grid all the spare height, while the button row keeps its own.
    layout->addWidget(dbgrGroup_, 1);
    layout->addLayout(buttons);

    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(dbgrGroup_, &widgets::DbGrid::titleClicked, this, &TfmSelGroup::dbgrGroupTitleBtnClick);
    resize(480, 360);
}

void TfmSelGroup::dbgrGroupTitleBtnClick(const QString& fieldName) {
    // Orders the query behind the grid itself, so the new order also holds for other users of
    // quKart_Group.
    widgets::DefaultErrorBox::run(
        [&] { dm_.SetMacro(QStringLiteral("ORDER"), fieldName, dm_.quKart_Group); });
}

} // namespace torvek::catalogues
