/*
 * Lets the user pick a row of the parts dataset and moves the session to it. The Enter key and the
 * button both end in applyPart(), which stores the new part code, reopens the three document
 * datasets with it and updates the status text. The grid shows the data module's own parts
 * dataset, so the row selected here is that dataset's current row.
 */
#include "TfmSelCurrPart.h"

#include "data/MainView.h"
#include "data/Session.h"
#include "data/TdmMain.h"
#include "platform/dataset/DisabledControls.h"
#include "widgets/DbGrid.h"
#include "widgets/DefaultErrorBox.h"
#include "widgets/KeyPreview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvek::app {

namespace {

const QString kodPart = QStringLiteral("KOD_PART");

} // namespace

TfmSelCurrPart::TfmSelCurrPart(data::TdmMain& dm, data::MainView& view, QWidget* parent)
    : QDialog(parent), dm_(dm), view_(view), dbgrPart_(new widgets::DbGrid),
      btnOk_(new QPushButton(QStringLiteral("&Да"))) {
    setObjectName(QStringLiteral("fmSelCurrPart"));
    setWindowTitle(QStringLiteral("Выбор рабочей части"));
    dbgrPart_->setObjectName(QStringLiteral("dbgrPart"));
    dbgrPart_->setDataSource(&dm_.dsKart_Part);
    dbgrPart_->setColumns({{QStringLiteral("NAIM_PART"), QStringLiteral("Наименование")}});
    dbgrPart_->horizontalHeader()->setStretchLastSection(true);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    // Keeps QDialog from pressing the button on Enter, which FormKeyDown() handles.
    btnOk_->setAutoDefault(false);
    connect(btnOk_, &QPushButton::clicked, this, &TfmSelCurrPart::btnOkClick);
    new widgets::KeyPreview(*this, [this](QKeyEvent& event) { return FormKeyDown(event); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dbgrPart_, 1);
    layout->addLayout(buttons);
    resize(360, 260);

    dataset::Dataset& parts = dm_.quKart_Part;
    if (parts.isOpen())
        widgets::DefaultErrorBox::run(
            [&] { parts.locate(kodPart, {data::Session::current().partCode}); });
}

bool TfmSelCurrPart::FormKeyDown(QKeyEvent& event) {
    // Masking out the keypad modifier lets the keypad's Enter through, while Ctrl+Enter is left
    // unhandled.
    if ((event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) ||
        event.modifiers() & ~Qt::KeypadModifier)
        return false;
    applyPart();
    return true;
}

void TfmSelCurrPart::btnOkClick() {
    applyPart();
    accept();
}

void TfmSelCurrPart::applyPart() {
    dataset::Dataset& parts = dm_.quKart_Part;
    // Without a row there is no code to apply; btnOkClick() still closes the dialog.
    if (!parts.isOpen() || parts.isEmpty())
        return;
    data::Session& session = data::Session::current();
    widgets::DefaultErrorBox::run([&] {
        const int part = parts.value(kodPart).toInt();
        if (part == session.partCode)
            return;
        session.partCode = part;
        // The parameter is set between close and open so that the query runs with the new part.
        // The guard lives for one pass of the loop and so covers one dataset at a time.
        for (dataset::Dataset* document : {&dm_.quOstatky, &dm_.quPrihod, &dm_.quRashod}) {
            const dataset::DisabledControls disabled(*document);
            document->close();
            document->setParam(QStringLiteral("PAR_KOD_PART"), part);
            document->open();
        }
        // The name is read from the current row, so the locate comes first.
        const bool found = parts.locate(kodPart, {part});
        view_.setStatusText(data::MainView::PartPanel,
                            found ? QStringLiteral("Часть: ") + parts.value(u"NAIM_PART").toString()
                                  : QStringLiteral("Часть: ???"));
    });
}

} // namespace torvek::app
