#pragma once

#include "Field.h"
#include "ParameterizedSql.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace torvek::fb {
class Statement;
class Transaction;
} // namespace torvek::fb

namespace torvek::dataset {

class ModifyStatement;

struct LocateOptions {
    bool caseInsensitive = false;
    // A text field matches when it starts with the value looked for.
    bool partialKey = false;
};

// Rows of one select, fetched whole into the client on open, browsed with a
// cursor and changed one row at a time through fixed insert, update and delete
// statements, with before- and after-events around every change.
//
// Texts may carry named parameters (`:PAR_SKLAD`). The select's parameters are
// set with setParam and keep their values across close, open and changes of
// the select text. The last line of the select is its ordering clause.
//
// A before-event handler refuses its operation by throwing Abort: the
// operation returns false and the dataset stays as it was (a refused post
// stays in edit or insert state with the typed values). Any other exception
// from a handler, and a database error while a row is written, reaches the
// caller with the dataset unchanged. An Abort from an after-event only skips
// the events after it.
//
// Notifications (the signals) are held back between disableControls and the
// matching enableControls, which then sends one rowsReset.
class Dataset : public QObject {
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)

    // In the order they fire: open: BeforeOpen, AfterOpen, AfterScroll;
    // insert and append: BeforeInsert, (the new empty row), AfterInsert,
    // AfterScroll; edit: BeforeEdit, AfterEdit; post: BeforePost, (the write),
    // AfterPost; cancel: BeforeCancel, AfterCancel, and AfterScroll when a new
    // row went away; delete: BeforeDelete, (the delete), AfterDelete,
    // AfterScroll.
    enum class Event {
        BeforeOpen,
        AfterOpen,
        BeforeInsert,
        AfterInsert,
        BeforeEdit,
        AfterEdit,
        BeforePost,
        AfterPost,
        BeforeCancel,
        AfterCancel,
        BeforeDelete,
        AfterDelete,
        AfterScroll,
    };
    static constexpr int eventCount = static_cast<int>(Event::AfterScroll) + 1;
    using Handler = std::function<void(Dataset&)>;

    // The transaction must outlive the dataset.
    explicit Dataset(fb::Transaction& transaction, QObject* parent = nullptr);
    ~Dataset() override;

    // Statements. Texts change only while the dataset is closed.
    void setSelectSql(const QString& text);
    const QString& selectSql() const { return selectSql_; }
    void setInsertSql(const QString& text);
    void setUpdateSql(const QString& text);
    void setDeleteSql(const QString& text);
    const QString& insertSql() const { return insertSql_; }
    const QString& updateSql() const { return updateSql_; }
    const QString& deleteSql() const { return deleteSql_; }
    // Re-sorts by one of the dataset's own fields: the last line of the select
    // becomes "ORDER BY <field>" and an open dataset is opened again with the
    // same parameters, its controls disabled meanwhile. Any other name throws
    // dataset::Error and changes nothing.
    void setOrderBy(const QString& fieldName);

    // Parameters of the select; an unknown name throws dataset::Error.
    QStringList paramNames() const { return select_.names(); }
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;

    // Prepares the select, which makes the fields known; open does it too.
    void prepare();
    // Releases every prepared statement, as before the connection is replaced.
    void unprepare();

    // Fields, known once prepared (looking one up prepares). Names are
    // case-insensitive; fieldByName throws dataset::Error for an unknown name.
    int fieldCount();
    Field& field(int index);
    Field& fieldByName(QStringView name);
    Field* findField(QStringView name);
    QStringList fieldNames();
    // Display formats by field name ("0.000", "0.00", "dd.mm.yyyy"); may be
    // set before the dataset is ever prepared.
    void setDisplayFormat(const QString& fieldName, const QString& format);
    QString displayFormat(const QString& fieldName) const;

    // The current row's values.
    QVariant value(QStringView fieldName) { return fieldByName(fieldName).value(); }
    void setValue(QStringView fieldName, const QVariant& value) {
        fieldByName(fieldName).setValue(value);
    }
    QVariant currentValue(int fieldIndex) const;
    // Changes the current row in the cache only (and the row being typed):
    // nothing is written, the row is not marked modified. Used to show values
    // read back from the server, such as the audit stamp.
    void setCachedValue(QStringView fieldName, const QVariant& value);
    // Any row's value as a grid shows it: the typed value for the row being
    // edited, the cached one for the others.
    QVariant rowValue(int row, int fieldIndex) const;

    State state() const { return state_; }
    bool isOpen() const { return state_ != State::Inactive; }
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }
    bool isModified() const { return modified_; }
    // True when the dataset has no way to change rows: no modify statements
    // were given, or they were dropped because the user lacks the permission.
    bool isReadOnly() const;
    bool canInsert() const { return !readOnly_ && !insertSql_.isEmpty(); }
    bool canEdit() const { return !readOnly_ && !updateSql_.isEmpty(); }
    bool canDelete() const { return !readOnly_ && !deleteSql_.isEmpty(); }

    // Opens and fetches every row. When the user lacks a permission
    // (SQLCODE -551) for the select or for the modify statements, the modify
    // statements are dropped for the rest of the dataset's life and it opens
    // again, read only. False when BeforeOpen refused.
    bool open();
    // Closes; a row being typed is dropped without events.
    void close();
    // Fetches the rows again and stays on the same IDNUM (or the same row
    // number when there is no IDNUM field or the row is gone). Opens a
    // closed dataset.
    bool refresh();

    // The row-changing operations return false when refused: by a handler, by
    // a read-only dataset, by a closed one, or by a pending post refused on
    // the way. A database error propagates.
    bool insert(); // a new row at the current position
    bool append(); // a new row at the end
    bool edit();   // on an empty dataset: insert
    bool post();
    bool cancel();
    bool remove(); // in insert state: cancel

    // Moving the cursor first posts a modified row being typed (or cancels an
    // unmodified one); false when that post was refused or the cursor could
    // not move. AfterScroll fires when the current row changes.
    bool first();
    bool next();
    bool prior();
    bool last();
    bool moveTo(int row);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // The current row, counted from 0; -1 when there is none.
    int recNo() const { return recNo_; }
    int recordCount() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    // Moves to the first row whose fields (names separated by ";") hold the
    // values. Unknown names throw dataset::Error; no match keeps the position.
    bool locate(const QString& fieldNames, const QVariantList& values, LocateOptions options = {});

    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disabledControls_ > 0; }

    void setHandler(Event event, Handler handler);

Q_SIGNALS:
    // The data-source change: the current row changed, the dataset was opened,
    // closed or re-read (fieldIndex -1), or one field of the current row
    // changed (its index).
    void dataChanged(int fieldIndex);
    void stateChanged(torvek::dataset::Dataset::State state);
    void currentRowChanged(int row);
    // For the grids' model.
    void rowsReset();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);

protected:
    void connectNotify(const QMetaMethod&) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    friend class Field;

    enum class Leave { Stayed, Posted, Cancelled, Refused };
    // One value per field, in one allocation, so that rows move as pointers.
    using Row = std::unique_ptr<QVariant[]>;

    void requireClosed(const char* what) const;
    void requireEditing(const char* what) const;
    void setSelectText(const QString& text);
    void openCursor();
    void fetchRows();
    void prepareModifyStatements();
    void dropModifyStatements();
    void releaseModifyStatements();
    bool beginInsert(bool atEnd);
    void writeRow(ModifyStatement* statement, const QVariant* current);
    void removeCachedRow(int row);
    Leave leaveEditing();
    void scrollTo(int row);
    void setState(State state);
    void setFieldValue(int fieldIndex, const QVariant& value);
    int fieldIndexOf(QStringView name);
    Row emptyRow() const { return std::make_unique<QVariant[]>(fieldCount_); }
    QVariant* storedRow(int row) const { return rows_[static_cast<size_t>(row)].get(); }
    bool matches(int row, const std::vector<const Field*>& fields, const QVariantList& wanted,
                 LocateOptions options) const;

    bool runBefore(Event event);
    void runAfter(std::initializer_list<Event> events);
    bool notifying() const {
        return disabledControls_ == 0 && connections_.load(std::memory_order_relaxed) > 0;
    }
    void notifyReset();
    // The cursor landed on another row, or the row count changed.
    void notifyMoved();
    // The current row left edit or insert state in place.
    void notifyRowSettled();
    void notifyRowChanged(int fieldIndex);

    fb::Transaction& transaction_;
    QString selectSql_;
    ParameterizedSql select_;
    QString insertSql_;
    QString updateSql_;
    QString deleteSql_;
    QHash<QString, QVariant> params_;
    QHash<QString, QString> displayFormats_;

    std::unique_ptr<fb::Statement> selectStatement_;
    std::unique_ptr<ModifyStatement> insertStatement_;
    std::unique_ptr<ModifyStatement> updateStatement_;
    std::unique_ptr<ModifyStatement> deleteStatement_;
    bool readOnly_ = false;

    std::vector<std::unique_ptr<Field>> fields_;
    size_t fieldCount_ = 0;
    // The cache. A new row has no stored values until it is posted (or a
    // value is cached for it): its values are the buffer's meanwhile.
    std::vector<Row> rows_;
    // How many rows the last fetch brought, to reserve for the next one.
    size_t fetchedRows_ = 0;
    // The row being typed in edit and insert state; a posted row becomes the
    // cached one as it is.
    Row buffer_;

    State state_ = State::Inactive;
    int recNo_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    int disabledControls_ = 0;
    // Connections to the dataset's signals, so that changing rows nobody
    // shows (every typed value sends two signals) sends nothing. A connection
    // that goes away with its receiver stays counted: the signals are then
    // sent to no one, as they would be without the count.
    std::atomic<int> connections_ = 0;
    std::array<Handler, eventCount> handlers_;
};

} // namespace torvek::dataset
