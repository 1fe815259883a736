/*
 * Maps the focused pane to a dataset and its warehouse column, then reads both codes from that
 * dataset's current row. A refusal is shown through messages and returned as nullopt, so the
 * caller has nothing left to report.
 */
#include "reports/documents/CardMaterialChoice.h"

#include "data/Messages.h"
#include "data/TdmMain.h"

namespace torvek::reports {

namespace {

struct PaneColumns {
    dataset::Dataset* dataset;
    const char* warehouse;
};

// The material column is KOD_MAT in all three panes; only the warehouse column differs.
std::optional<PaneColumns> columnsOf(CardMaterialChoice::Pane pane, data::TdmMain& dm) {
    switch (pane) {
    case CardMaterialChoice::Pane::Rashod:
        return PaneColumns{&dm.quRashod, "OTPR"};
    case CardMaterialChoice::Pane::Ostatky:
        return PaneColumns{&dm.quOstatky, "SKLAD"};
    case CardMaterialChoice::Pane::Prihod:
        return PaneColumns{&dm.quPrihod, "POLUCH"};
    case CardMaterialChoice::Pane::Other:
        break;
    }
    return std::nullopt;
}

// A closed or empty pane has no current row: nothing is chosen there.
QString currentText(dataset::Dataset& dataset, const QString& field) {
    if (!dataset.isOpen() || dataset.isEmpty())
        return QString();
    return dataset.value(field).toString().trimmed();
}

} // namespace

std::optional<CardMaterialChoice::Choice>
CardMaterialChoice::choose(Pane focused, data::TdmMain& dm, data::Messages& messages) {
    const std::optional<PaneColumns> pane = columnsOf(focused, dm);
    if (!pane) {
        messages.error(noPaneRefusal());
        return std::nullopt;
    }
    Choice choice{currentText(*pane->dataset, QStringLiteral("KOD_MAT")),
                  currentText(*pane->dataset, QString::fromLatin1(pane->warehouse))};
    // A code of spaces counts as empty, being trimmed already. The warehouse is not checked and
    // may come back empty.
    if (choice.material.isEmpty()) {
        messages.error(noMaterialRefusal());
        return std::nullopt;
    }
    return choice;
}

} // namespace torvek::reports
