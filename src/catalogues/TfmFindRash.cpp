/*
 * Sets up a search over the issue lines in RASHOD, where each grid column can also be searched by,
 * and limits it to the period of the current session.
 */
#include "TfmFindRash.h"

#include "data/Session.h"
#include "data/TdmMain.h"

namespace torvek::catalogues {

TfmFindRash::TfmFindRash(data::TdmMain& dm, QWidget* parent) : SearchDialog(dm.Trans, parent) {
    setObjectName(QStringLiteral("fmFindRash"));
    setWindowTitle(QStringLiteral("Поиск расхода"));
    setTable(QStringLiteral("RASHOD"));
    setGridColumns({{"NUM_DOK", "№ докум."},
                    {"POLUCH", "Код получателя"},
                    {"OTPR", "Код отправителя"},
                    {"KOD_MAT", "Код материала"},
                    {"KOL_VO", "Кол-во"}});
    setSearchItems({{"№ документа", "NUM_DOK"},
                    {"Отправителю", "OTPR"},
                    {"Получателю", "POLUCH"},
                    {"Материалу", "KOD_MAT"},
                    {"Количеству", "KOL_VO"}});
    const data::Session& session = data::Session::current();
    // Both ends come from the same session object, so they belong to one period. No warehouse
    // condition is set beside them, so OTPR is just one more search item.
    setPeriod(session.periodStart, session.periodEnd());
}

} // namespace torvek::catalogues
