/*
 * Shows a dataset through a model the grid owns and keeps two cursors together, the view's current
 * row and the dataset's record. bindDataset builds the model and its connections whenever the
 * source brings another dataset. From then on followDataset moves the view to the dataset,
 * viewRowChanged moves the dataset to the view, and following_ stops one from setting off the
 * other. Column widths come from the fields or from a stored layout, and widthsDecided_ keeps
 * later resets from overwriting them.
 */
#include "DbGrid.h"

#include "DefaultErrorBox.h"
#include "RowIndicator.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"
#include "platform/dataset/Field.h"
#include "platform/settings/PropertyStore.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScopedValueRollback>

namespace torvek::widgets {

namespace {

// Upper limit in pixels for a width read from a stored layout.
constexpr int widestColumn = 2000;

// How many characters a column shows by default.
int shownCharacters(const dataset::Field& field) {
    switch (field.type()) {
    case fb::ColumnType::Text:
        // A width of 2 gives 4 characters and a width of 200 gives 30, so codes stay readable and
        // long texts do not fill the grid.
        return std::clamp(field.width(), 4, 30);
    case fb::ColumnType::Integer:
        return 8;
    case fb::ColumnType::Date:
    case fb::ColumnType::DateTime:
        return 10;
    default:
        return 12;
    }
}

} // namespace

DbGrid::DbGrid(QWidget* parent) : QTableView(parent) {
    setVerticalHeader(new RowIndicator([this](int row) { return indicatorAt(row); }, this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    QHeaderView* titles = horizontalHeader();
    titles->setSectionsClickable(true);
    // Once columns can be moved, a column's logical index and its place on screen differ; the
    // layout methods below convert between them.
    titles->setSectionsMovable(true);
    titles->setHighlightSections(false);
    titles->setStretchLastSection(false);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles->setMinimumSectionSize(8);
    connect(titles, &QHeaderView::sectionClicked, this, &DbGrid::titlePressed);
}

DbGrid::~DbGrid() {
    // The view must let go of the model before the model goes.
    setModel(nullptr);
}

void DbGrid::setDataSource(dataset::DataSource* source) {
    disconnect(stateConnection_);
    source_ = source;
    if (source)
        stateConnection_ = connect(source, &dataset::DataSource::stateChanged, this, [this] {
            bindDataset();
            // A change to edit or insert state may leave the dataset the same, so bindDataset
            // returns early; the indicator's symbol still has to be redrawn.
            verticalHeader()->viewport()->update();
        });
    bindDataset();
}

void DbGrid::setColumns(const QList<Column>& columns) {
    columns_ = columns;
    // Widths sized for the columns shown before (all the dataset's fields,
    // titled by name, when the grid met its dataset first) fit no longer.
    widthsDecided_ = false;
    if (model_)
        model_->setColumns(columns_);
}

// Swaps the model for one over the source's present dataset. It runs on every state change, so it
// does nothing while the same dataset is already shown through a model, or while there is none to
// show.
void DbGrid::bindDataset() {
    dataset::Dataset* wanted = source_ ? source_->dataset() : nullptr;
    if (wanted == shownDataset_ && (model_ || !wanted))
        return;
    disconnect(destroyedConnection_);
    QItemSelectionModel* oldSelection = selectionModel();
    // The old model lives until this method returns, so the view is moved to the new one before
    // the old one is destroyed.
    std::unique_ptr<dataset::DatasetModel> oldModel = std::move(model_);
    shownDataset_ = wanted;
    if (wanted) {
        model_ = std::make_unique<dataset::DatasetModel>(*wanted);
        model_->setColumns(columns_);
        destroyedConnection_ = connect(wanted, &QObject::destroyed, this, &DbGrid::dropDataset);
    }
    setModel(model_.get());
    // setModel creates a new selection model and leaves the old one to its caller. On the first
    // binding the pointer is null, and deleting it does nothing.
    delete oldSelection;
    // After the view's own connections, so that the view has settled first.
    if (model_) {
        connect(model_.get(), &dataset::DatasetModel::currentRowChanged, this,
                &DbGrid::followDataset);
        connect(model_.get(), &QAbstractItemModel::modelReset, this, &DbGrid::modelWasReset);
        connect(model_.get(), &QAbstractItemModel::rowsInserted, this, &DbGrid::followDataset);
        connect(model_.get(), &QAbstractItemModel::rowsRemoved, this, &DbGrid::followDataset);
    }
    // This belongs to the selection model just created, so it must be connected anew after each
    // setModel.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DbGrid::viewRowChanged);
    modelWasReset();
}

// Runs while the dataset is being destroyed, when shownDataset_ already reads as null. The view is
// detached first, then the model is released.
void DbGrid::dropDataset() {
    setModel(nullptr);
    model_.reset();
}

void DbGrid::modelWasReset() {
    // A closed dataset leaves the widths undecided, so that a later reset, with the dataset open,
    // can size them.
    if (!widthsDecided_ && shownDataset_ && shownDataset_->isOpen())
        sizeColumnsToFields();
    followDataset();
}

// Puts the view's current row where the dataset's cursor is, keeping the current column. Without a
// current cell it takes the leftmost column on screen, which after a move need not be column 0.
void DbGrid::followDataset() {
    if (!model_)
        return;
    // Restored on every way out, so an exception cannot leave the grid deaf to the user's clicks.
    const QScopedValueRollback following(following_, true);
    const int row = shownDataset_ ? shownDataset_->recNo() : -1;
    const int column =
        currentIndex().isValid() ? currentIndex().column() : horizontalHeader()->logicalIndex(0);
    const QModelIndex current = model_->index(row, column);
    if (current.isValid()) {
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
        scrollTo(current);
    } else {
        // With no record to show, such as row -1, the index is invalid and nothing stays selected.
        selectionModel()->clear();
    }
    verticalHeader()->viewport()->update();
}

// Passes a row picked by click or key on to the dataset. If the cursor is on row 2 and the move to
// row 5 is refused, followDataset takes the view back to row 2.
void DbGrid::viewRowChanged(const QModelIndex& current) {
    if (following_ || !model_ || !current.isValid())
        return;
    bool moved = false;
    DefaultErrorBox::run([&] { moved = model_ && model_->setCurrentRow(current.row()); });
    // model_ is tested again because handlers run by the move may have rebound the grid. The
    // record number is compared too, since a move that succeeded may still have ended on another
    // row.
    if (model_ && (!moved || shownDataset_->recNo() != current.row()))
        followDataset();
}

QString DbGrid::fieldAt(int column) const {
    if (!model_ || !shownDataset_ || !shownDataset_->isOpen())
        return QString();
    const QString name = model_->fieldName(column);
    const dataset::Field* field = name.isEmpty() ? nullptr : shownDataset_->findField(name);
    // Returns the name as the dataset's field spells it, not as the column list does.
    return field ? field->name() : QString();
}

QString DbGrid::indicatorAt(int row) const {
    if (!model_ || !shownDataset_ || row != shownDataset_->recNo())
        return QString();
    switch (shownDataset_->state()) {
    case dataset::Dataset::State::Edit:
        return QStringLiteral("✎");
    case dataset::Dataset::State::Insert:
        return QStringLiteral("✱");
    default:
        return QStringLiteral("▶");
    }
}

void DbGrid::titlePressed(int column) {
    const QString field = fieldAt(column);
    // A title without a field in the dataset stays silent, so listeners never get an empty name.
    if (!field.isEmpty())
        Q_EMIT titleClicked(field);
}

// Gives each column the larger of two widths. With digits 7 pixels wide, a text field of width 50
// counts as 30 characters and gets 7 * 30 + 12 = 222 pixels, unless its title needs more.
void DbGrid::sizeColumnsToFields() {
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int column = 0; column < model_->columnCount(); ++column) {
        const QString name = model_->fieldName(column);
        const dataset::Field* field = shownDataset_->findField(name);
        if (!field)
            continue;
        // The title whole, with the room the header's style keeps around it
        // and for the sort mark.
        const int width = std::max(digit * shownCharacters(*field) + 12,
                                   horizontalHeader()->sectionSizeHint(column));
        horizontalHeader()->resizeSection(column, width);
    }
    // From here on resets keep the widths, including those the user has dragged; setColumns clears
    // the flag.
    widthsDecided_ = true;
}

// Ignores case, so a stored layout may spell a field differently from the column list.
int DbGrid::columnOf(const QString& field) const {
    if (!model_)
        return -1;
    for (int column = 0; column < model_->columnCount(); ++column)
        if (model_->fieldName(column).compare(field, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

QString DbGrid::storageName() const {
    return storageName_.isEmpty() ? objectName() : storageName_;
}

QString DbGrid::layoutKey() const {
    return settings::StoredProperty::key(storageName(), u"Columns");
}

QString DbGrid::layoutText() const {
    QStringList entries;
    const QHeaderView* titles = horizontalHeader();
    if (!model_)
        return QString();
    // Walks the titles from left to right as shown, so the order of the entries itself records
    // moved columns.
    for (int visual = 0; visual < titles->count(); ++visual) {
        const int column = titles->logicalIndex(visual);
        entries << QStringLiteral("%1:%2")
                       .arg(model_->fieldName(column))
                       .arg(titles->sectionSize(column));
    }
    return entries.join(QLatin1Char(';'));
}

// Places the named columns from the left in the order of the text; visual is the next free place.
// With A, B, C on screen, "C:50;A:80" moves C to place 0 and A to place 1, giving C, A, B. Columns
// not named follow behind.
bool DbGrid::applyLayoutText(const QString& text) {
    QHeaderView* titles = horizontalHeader();
    int visual = 0;
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        if (parts.size() != 2)
            continue;
        bool ok = false;
        const int width = parts[1].trimmed().toInt(&ok);
        const int column = columnOf(parts[0].trimmed());
        // A field named twice keeps its first place.
        if (!ok || width <= 0 || column < 0 || titles->visualIndex(column) < visual)
            continue;
        titles->moveSection(titles->visualIndex(column), visual++);
        titles->resizeSection(column, std::min(width, widestColumn));
    }
    // A single applied entry is enough to keep field-based sizing from replacing the stored
    // widths.
    if (visual > 0)
        widthsDecided_ = true;
    return visual > 0;
}

void DbGrid::saveLayout(settings::PropertyStore& store) const {
    store.write(storageName(), u"Columns", layoutText());
}

bool DbGrid::restoreLayout(const settings::PropertyStore& store) {
    return applyLayoutText(store.read(storageName(), u"Columns"));
}

void DbGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    Q_EMIT entered();
}

void DbGrid::contextMenuEvent(QContextMenuEvent* event) {
    // popupMenu_ is a QPointer, so a menu its owner has deleted reads as null and the default
    // handling applies.
    if (!popupMenu_) {
        QTableView::contextMenuEvent(event);
        return;
    }
    // popup returns at once; the chosen action arrives later through the menu's own signals.
    popupMenu_->popup(event->globalPos());
    event->accept();
}

} // namespace torvek::widgets
