#pragma once

#include "documents/entry/DocumentEntry.h"
#include "widgets/ListWindow.h"

class QResizeEvent;

namespace torvek::data {
class TdmMain;
}

namespace torvek::documents {

// A list window over one of the period's document datasets (balances,
// receipts or issues) of the warehouse selected in the main window. Its
// caption names that warehouse, and it adds and corrects rows through the
// document's entry dialog. While it is open the main window's document panes
// are not re-read as the warehouse list moves, so the list keeps showing what
// it was opened on; the switch is back as it was once the window is gone.
class DocumentListWindow : public widgets::ListWindow {
    Q_OBJECT

public:
    ~DocumentListWindow() override;

    // The caption without the warehouse.
    const QString& designCaption() const { return designCaption_; }

protected:
    DocumentListWindow(data::TdmMain& dm, settings::IniFile& settings, DocumentKind kind,
                       dataset::DataSource& source, const QString& designCaption, QWidget* parent);

    data::TdmMain& dm() const { return dm_; }

    void showEntryDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();

    data::TdmMain& dm_;
    settings::IniFile& settings_;
    DocumentKind kind_;
    QString designCaption_;
    bool paneRefiltering_;
};

} // namespace torvek::documents
