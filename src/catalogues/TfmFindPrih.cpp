/*
 * Sets up a search over the receipt lines in PRIHOD, where each grid column can also be searched
 * by, and limits it to the period of the current session.
 */
#include "TfmFindPrih.h"

#include "data/Session.h"
#include "data/TdmMain.h"

namespace torvek::catalogues {

TfmFindPrih::TfmFindPrih(data::TdmMain& dm, QWidget* parent) : SearchDialog(dm.Trans, parent) {
    setObjectName(QStringLiteral("fmFindPrih"));
    setWindowTitle(QStringLiteral("Поиск прихода"));
    setTable(QStringLiteral("PRIHOD"));
    setGridColumns({{"NUM_DOK", "№ докум."},
                    {"POLUCH", "Код получ."},
                    {"POST", "Код поставщика"},
                    {"KOD_MAT", "Код материала"},
                    {"KOL_VO", "Кол-во"}});
    setSearchItems({{"№документа", "NUM_DOK"},
                    {"Получателю", "POLUCH"},
                    {"Поставщику", "POST"},
                    {"Материалу", "KOD_MAT"},
                    {"Количеству", "KOL_VO"}});
    const data::Session& session = data::Session::current();
    // Without the period the search would not be tied to the session's dates. No warehouse
    // condition is set beside it, so POLUCH is just one more search item.
    setPeriod(session.periodStart, session.periodEnd());
}

} // namespace torvek::catalogues
