/*
 * Opens a list on a document dataset with the main window's pane refiltering switched off, and
 * switches it back on destruction. The caption is put together from the fixed part and the current
 * warehouse.
 */
#include "DocumentListWindow.h"

#include "data/Session.h"
#include "data/TdmMain.h"

#include <QResizeEvent>

namespace torvek::documents {

DocumentListWindow::DocumentListWindow(data::TdmMain& dm, settings::IniFile& settings,
                                       DocumentKind kind, dataset::DataSource& source,
                                       const QString& designCaption, QWidget* parent)
    : ListWindow(settings, parent), dm_(dm), settings_(settings), kind_(kind),
      designCaption_(designCaption), paneRefiltering_(data::Session::current().paneRefiltering) {
    data::Session::current().paneRefiltering = false;
    setDataSource(&source);
    FormCreate();
}

DocumentListWindow::~DocumentListWindow() {
    data::Session::current().paneRefiltering = paneRefiltering_;
}

void DocumentListWindow::FormCreate() {
    setWindowTitle(designCaption_ + QStringLiteral(" (Склад: ") + dm_.currentWarehouse() +
                   QLatin1Char(')'));
}

void DocumentListWindow::showEntryDialog() {
    showDocumentEntry(kind_, dm_, settings_, this);
}

// The caption is built afresh on a resize, so it takes up the warehouse current at that moment.
void DocumentListWindow::resizeEvent(QResizeEvent* event) {
    ListWindow::resizeEvent(event);
    FormCreate();
}

} // namespace torvek::documents
