/*
 * Sets up a search over OSTATKY by material, warehouse or quantity, limited to the period of the
 * current session.
 */
#include "TfmFindOst.h"

#include "data/Session.h"
#include "data/TdmMain.h"

namespace torvek::catalogues {

TfmFindOst::TfmFindOst(data::TdmMain& dm, QWidget* parent) : SearchDialog(dm.Trans, parent) {
    setObjectName(QStringLiteral("fmFindOst"));
    setWindowTitle(QStringLiteral("Поиск остатков"));
    setTable(QStringLiteral("OSTATKY"));
    setGridColumns({{"SKLAD", "Код склада"}, {"KOD_MAT", "Код материала"}, {"KOL_VO", "Кол-во"}});
    setSearchItems(
        {{"Коду материала", "KOD_MAT"}, {"Коду склада", "SKLAD"}, {"Количеству", "KOL_VO"}});
    const data::Session& session = data::Session::current();
    // The period is handed over once, during construction; nothing here passes on a later change
    // of the session.
    setPeriod(session.periodStart, session.periodEnd());
}

} // namespace torvek::catalogues
