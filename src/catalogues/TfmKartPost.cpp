/*
 * Lists dsKart_Post and borrows two pieces of shared state meanwhile: the session's
 * paneRefiltering switch and the filter of the dataset. The constructor saves the switch, then
 * FormCreate turns it off and lifts the filter. Closing sets the filter again, and the destructor
 * restores the switch.
 */
#include "TfmKartPost.h"

#include "TfmCorrKart_Post.h"
#include "TfmFindPolPost.h"

#include "data/Session.h"
#include "data/TdmMain.h"
#include "widgets/DbGrid.h"

namespace torvek::catalogues {

TfmKartPost::TfmKartPost(data::TdmMain& dm, settings::IniFile& settings, QWidget* parent)
    : ListWindow(settings, parent), dm_(dm),
      paneRefiltering_(data::Session::current().paneRefiltering) {
    setObjectName(QStringLiteral("fmKartPost"));
    setWindowTitle(QStringLiteral("Корректировка картотеки получателей / поставщиков"));
    grid()->setObjectName(QStringLiteral("dbgrKart_Post"));
    grid()->setColumns({{"IDNUM", "№ п.п"},
                        {"SKLAD", "Код склада"},
                        {"NAIM", "Наименование"},
                        {"NAIM_VID_POST", "Вид поставщика"},
                        {"EMAIL", "e-mail"},
                        {"DATE_M", "Дата модиф."},
                        {"IDUSER", "Пользователь"},
                        {"DESCRIPTION", "Описание"}});
    setDataSource(&dm.dsKart_Post);
    FormCreate();
}

TfmKartPost::~TfmKartPost() {
    // Writes back the saved value and not simply true, so a switch that was already off stays off.
    data::Session::current().paneRefiltering = paneRefiltering_;
}

void TfmKartPost::FormCreate() {
    // Goes before the filter call, so that the change of rows it causes already happens with the
    // switch off.
    data::Session::current().paneRefiltering = false;
    dm_.FilterKart_Post(QString(), QString());
}

void TfmKartPost::btnFindClick() {
    TfmFindPolPost dialog(dm_, this);
    locateFromSearch(dialog, QStringLiteral("SKLAD"));
}

void TfmKartPost::showEntryDialog() {
    TfmCorrKart_Post card(dm_, this);
    card.exec();
}

void TfmKartPost::formClosed() {
    // The session is read at closing time, so the mode in force then decides: the second argument
    // is the own warehouse in single-warehouse mode and empty otherwise.
    const data::Session& session = data::Session::current();
    dm_.FilterKart_Post(QStringLiteral("001"),
                        session.singleWarehouse() ? session.ownWarehouse : QString());
}

} // namespace torvek::catalogues
