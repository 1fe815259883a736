#pragma once

#include "platform/dataset/DataSource.h"
#include "platform/dataset/DatasetModel.h"

#include <QList>
#include <QMenu>
#include <QPointer>
#include <QTableView>

#include <memory>

namespace torvek::settings {
class PropertyStore;
}

namespace torvek::widgets {

// A read-only grid over the dataset behind a data source, with the columns
// and titles the window chooses. The current row follows the dataset's
// cursor, and clicks and keys move the dataset (its AfterScroll runs); a
// move the dataset refuses leaves the grid where the dataset stayed. A row
// indicator left of the rows marks the current row: ▶, ✎ while it is edited,
// ✱ while it is a new row.
//
// A click on a column title announces that column's field (the window
// re-sorts by it); a click beside the last column or on the indicator's
// corner announces nothing. The user may move and resize the columns, and
// the layout is kept in the settings file under "<storage name>_Columns" as
// "FIELD:width;FIELD:width;..." in the order shown.
class DbGrid : public QTableView {
    Q_OBJECT

public:
    using Column = dataset::DatasetModel::Column;

    explicit DbGrid(QWidget* parent = nullptr);
    ~DbGrid() override;

    void setDataSource(dataset::DataSource* source);
    dataset::DataSource* dataSource() const { return source_; }
    dataset::Dataset* dataset() const { return shownDataset_; }
    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return columns_; }
    dataset::DatasetModel* datasetModel() const { return model_.get(); }

    // The dataset's field shown in a column; empty for a column without one.
    QString fieldAt(int column) const;
    // The indicator's symbol for a row.
    QString indicatorAt(int row) const;

    // The menu shown on a right click (the grid does not own it).
    void setPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    QMenu* popupMenu() const { return popupMenu_; }

    // The component name the layout is stored under; the object name unless set.
    void setStorageName(const QString& name) { storageName_ = name; }
    QString storageName() const;
    QString layoutKey() const;
    QString layoutText() const;
    // Moves and sizes the columns named in the text; unknown fields and
    // malformed entries are skipped. False when nothing applied.
    bool applyLayoutText(const QString& text);
    void saveLayout(settings::PropertyStore& store) const;
    bool restoreLayout(const settings::PropertyStore& store);
    // Typed letters do not jump to a row: the windows read them as commands.
    void keyboardSearch(const QString&) override {}

Q_SIGNALS:
    void titleClicked(const QString& fieldName);
    // The grid received the focus.
    void entered();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void bindDataset();
    void dropDataset();
    void modelWasReset();
    void followDataset();
    void viewRowChanged(const QModelIndex& current);
    void titlePressed(int column);
    void sizeColumnsToFields();
    int columnOf(const QString& field) const;

    QPointer<dataset::DataSource> source_;
    QPointer<dataset::Dataset> shownDataset_;
    std::unique_ptr<dataset::DatasetModel> model_;
    QList<Column> columns_;
    QMetaObject::Connection stateConnection_;
    QMetaObject::Connection destroyedConnection_;
    QPointer<QMenu> popupMenu_;
    QString storageName_;
    // Set while the grid moves to the dataset's row, so that the move is not
    // handed back to the dataset.
    bool following_ = false;
    // Column widths came from the settings file and must not be replaced by
    // the widths the fields suggest.
    bool widthsDecided_ = false;
};

} // namespace torvek::widgets
