/*
 * Runs a select into memory and moves a cursor over the cached rows, while changes to the current
 * row are typed into a separate buffer. Opening prepares the statements, binds the parameters and
 * fetches; closing empties the cache but keeps the statements prepared for the next open. Posting
 * writes the buffer to the database first, and only then does it replace the cached row. Cursor
 * moves first post or cancel the row being typed. After a change the signals go out before the
 * after-event handlers run, so views have been told of the new state by the time a handler acts.
 */
#include "Dataset.h"

#include "Abort.h"
#include "DisabledControls.h"
#include "Error.h"
#include "ModifyStatement.h"
#include "OrderLine.h"

#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"

#include <QMetaMethod>

#include <algorithm>
#include <memory>

namespace torvek::dataset {

namespace {

constexpr int missingPermission = -551;

// Copies a value over another in place. Assigning would build an empty value
// on the stack and read it back at once, which stalls the store buffer on
// every value typed. A copy that throws leaves the target empty.
void copyInPlace(QVariant& target, const QVariant& value) {
    // The target is destroyed before the value is read, so the two must be different objects.
    std::destroy_at(&target);
    try {
        std::construct_at(&target, value);
    } catch (...) {
        std::construct_at(&target);
        throw;
    }
}

} // namespace

Dataset::Dataset(fb::Transaction& transaction, QObject* parent)
    : QObject(parent), transaction_(transaction) {}

Dataset::~Dataset() = default;

void Dataset::requireClosed(const char* what) const {
    if (isOpen())
        throw Error(QStringLiteral("%1 открытого набора данных менять нельзя")
                        .arg(QString::fromUtf8(what)));
}

void Dataset::requireEditing(const char* what) const {
    if (!isEditing())
        throw Error(QStringLiteral("%1: строка набора данных не в режиме ввода или правки")
                        .arg(QString::fromUtf8(what)));
}

// ---- statements and parameters

void Dataset::setSelectSql(const QString& text) {
    requireClosed("Запрос");
    setSelectText(text);
}

// Does not check that the dataset is closed, so callers must see to that. The old fields_ stay
// until prepare runs, which takes over those whose names occur in the new select.
void Dataset::setSelectText(const QString& text) {
    selectSql_ = text;
    select_ = ParameterizedSql::parse(text);
    selectStatement_.reset();
    // Modify statements name fields by position; prepare them again with the select.
    releaseModifyStatements();
}

void Dataset::setInsertSql(const QString& text) {
    requireClosed("Запрос вставки");
    // Once the permission was found missing, a new text is stored as empty, so the dataset cannot
    // become writable again this way.
    insertSql_ = readOnly_ ? QString() : text;
    insertStatement_.reset();
}

void Dataset::setUpdateSql(const QString& text) {
    requireClosed("Запрос изменения");
    updateSql_ = readOnly_ ? QString() : text;
    updateStatement_.reset();
}

void Dataset::setDeleteSql(const QString& text) {
    requireClosed("Запрос удаления");
    deleteSql_ = readOnly_ ? QString() : text;
    deleteStatement_.reset();
}

// The name ends up inside the SQL text, so it is taken from a field of the dataset and not from
// the caller's string. Both checks run before close, so a rejected name leaves an open dataset
// open. Parameter values live in params_, which the change of text does not touch.
void Dataset::setOrderBy(const QString& fieldName) {
    const Field* field = findField(fieldName);
    if (!field || !OrderLine::isPlainIdentifier(field->name()))
        throw Error(QStringLiteral("Упорядочить набор данных по «%1» нельзя: такого поля в нём нет")
                        .arg(fieldName));
    const QString column = field->name();
    const bool wasOpen = isOpen();
    const DisabledControls disabled(*this);
    close();
    setSelectText(OrderLine::replace(selectSql_, column));
    if (wasOpen)
        open();
}

// Only stores the value: fetchRows binds it, so an open dataset shows its effect at the next
// refresh or reopening. Keys are upper case, which makes the names case-insensitive.
void Dataset::setParam(const QString& name, const QVariant& value) {
    const QString key = name.toUpper();
    if (!select_.hasName(key))
        throw Error(QStringLiteral("В запросе набора данных нет параметра :%1").arg(name));
    params_.insert(key, value);
}

QVariant Dataset::param(const QString& name) const {
    return params_.value(name.toUpper());
}

void Dataset::prepare() {
    if (selectStatement_)
        return;
    if (selectSql_.trimmed().isEmpty())
        throw Error(QStringLiteral("У набора данных нет запроса"));
    // The new statement is built before fields_ is touched, so a select that fails to prepare
    // leaves the known fields as they were.
    auto statement = std::make_unique<fb::Statement>(transaction_, select_.positionalText());
    // Fields of the same name live on, so that a re-sorted dataset keeps them.
    std::vector<std::unique_ptr<Field>> fields;
    fields.reserve(static_cast<size_t>(statement->columnCount()));
    for (int i = 0; i < statement->columnCount(); ++i) {
        const QString name = statement->columnName(i);
        // A field already taken over leaves a null pointer in fields_, hence the test for null.
        // When a select returns the same name twice, the second column therefore cannot claim the
        // first one's object.
        auto same = std::find_if(fields_.begin(), fields_.end(),
                                 [&](const auto& field) { return field && field->name() == name; });
        std::unique_ptr<Field> field =
            same != fields_.end()
                ? std::move(*same)
                : std::make_unique<Field>(*this, name, fb::ColumnType::Other, 0, 0);
        // Type, width and position are set for kept fields too, because the new select may return
        // the same name with another type or in another place.
        field->type_ = statement->columnType(i);
        field->width_ = statement->columnWidth(i);
        field->index_ = i;
        fields.push_back(std::move(field));
    }
    fields_ = std::move(fields);
    fieldCount_ = fields_.size();
    selectStatement_ = std::move(statement);
}

void Dataset::unprepare() {
    close();
    selectStatement_.reset();
    releaseModifyStatements();
}

void Dataset::releaseModifyStatements() {
    insertStatement_.reset();
    updateStatement_.reset();
    deleteStatement_.reset();
}

// Needs fields_ filled by prepare, since each statement is built against them. Statements that
// already exist are kept, so reopening prepares only those whose text has changed, and an empty
// text gets none.
void Dataset::prepareModifyStatements() {
    const auto prepareOne = [&](std::unique_ptr<ModifyStatement>& statement, const QString& text) {
        if (!statement && !text.isEmpty())
            statement = std::make_unique<ModifyStatement>(transaction_, text, fields_);
    };
    prepareOne(insertStatement_, insertSql_);
    prepareOne(updateStatement_, updateSql_);
    prepareOne(deleteStatement_, deleteSql_);
}

// With the texts empty, the next prepareModifyStatements has nothing to prepare, which is what
// lets the second attempt in open get past a missing write permission.
void Dataset::dropModifyStatements() {
    readOnly_ = true;
    insertSql_.clear();
    updateSql_.clear();
    deleteSql_.clear();
    releaseModifyStatements();
}

bool Dataset::isReadOnly() const {
    return readOnly_ || (insertSql_.isEmpty() && updateSql_.isEmpty() && deleteSql_.isEmpty());
}

// ---- fields and values

int Dataset::fieldCount() {
    prepare();
    return static_cast<int>(fieldCount_);
}

Field& Dataset::field(int index) {
    prepare();
    if (index < 0 || static_cast<size_t>(index) >= fieldCount_)
        throw Error(QStringLiteral("В наборе данных нет поля с номером %1").arg(index));
    return *fields_[static_cast<size_t>(index)];
}

Field* Dataset::findField(QStringView name) {
    prepare();
    // When several columns share a name, the first one is found.
    for (const auto& field : fields_)
        if (field->name().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

Field& Dataset::fieldByName(QStringView name) {
    if (Field* field = findField(name))
        return *field;
    throw Error(QStringLiteral("В наборе данных нет поля %1").arg(name));
}

int Dataset::fieldIndexOf(QStringView name) {
    const Field* field = findField(name);
    return field ? field->index() : -1;
}

QStringList Dataset::fieldNames() {
    prepare();
    QStringList names;
    names.reserve(static_cast<qsizetype>(fieldCount_));
    for (const auto& field : fields_)
        names << field->name();
    return names;
}

void Dataset::setDisplayFormat(const QString& fieldName, const QString& format) {
    displayFormats_.insert(fieldName.toUpper(), format);
}

QString Dataset::displayFormat(const QString& fieldName) const {
    return displayFormats_.value(fieldName.toUpper());
}

QVariant Dataset::currentValue(int fieldIndex) const {
    if (fieldIndex < 0 || static_cast<size_t>(fieldIndex) >= fieldCount_ || recNo_ < 0)
        return QVariant();
    return rowValue(recNo_, fieldIndex);
}

QVariant Dataset::rowValue(int row, int fieldIndex) const {
    if (row < 0 || row >= recordCount() || fieldIndex < 0 ||
        static_cast<size_t>(fieldIndex) >= fieldCount_)
        return QVariant();
    // This test must come before the cache is read: a newly inserted row normally has a null entry
    // in rows_, and its values exist only in buffer_.
    if (row == recNo_ && isEditing())
        return buffer_[static_cast<size_t>(fieldIndex)];
    return storedRow(row)[fieldIndex];
}

void Dataset::setFieldValue(int fieldIndex, const QVariant& value) {
    requireEditing("Изменение поля");
    // The index is not checked here; it must be below fieldCount_, the length of the buffer.
    copyInPlace(buffer_[static_cast<size_t>(fieldIndex)], value);
    modified_ = true;
    notifyRowChanged(fieldIndex);
}

void Dataset::setCachedValue(QStringView fieldName, const QVariant& value) {
    const Field& field = fieldByName(fieldName);
    if (recNo_ < 0)
        throw Error(QStringLiteral("В наборе данных нет текущей строки"));
    // Converted before anything is stored, so a value the field rejects leaves the row as it was.
    const QVariant converted = field.converted(value);
    Row& stored = rows_[static_cast<size_t>(recNo_)];
    if (!stored)
        stored = emptyRow();
    stored[field.index()] = converted;
    // The buffer gets the value too, because post moves it over the cached row and would otherwise
    // bring the old value back. modified_ is left alone, so this alone does not make leaving the
    // row write it.
    if (isEditing())
        buffer_[static_cast<size_t>(field.index())] = converted;
    notifyRowChanged(field.index());
}

// ---- open and close

bool Dataset::open() {
    if (isOpen())
        return true;
    if (!runBefore(Event::BeforeOpen))
        return false;
    // The second attempt runs at most once: dropModifyStatements sets readOnly_, and an error from
    // the second openCursor goes to the caller. If the select itself is what the user may not
    // read, that is where it surfaces. state_ is still Inactive at that point, so the dataset
    // stays closed.
    try {
        openCursor();
    } catch (const fb::Error& error) {
        if (error.sqlcode() != missingPermission || readOnly_)
            throw;
        dropModifyStatements();
        openCursor();
    }
    state_ = State::Browse;
    modified_ = false;
    recNo_ = isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = isEmpty();
    notifyReset();
    runAfter({Event::AfterOpen, Event::AfterScroll});
    return true;
}

void Dataset::openCursor() {
    prepare();
    // Firebird refuses a missing insert, update or delete permission when the
    // statement is prepared, so preparing them here finds it at open.
    prepareModifyStatements();
    fetchRows();
}

void Dataset::fetchRows() {
    fb::Statement& select = *selectStatement_;
    // Binding goes by position, looking up the name that belongs to each one. A parameter that was
    // never set is passed as an invalid QVariant.
    const QStringList& names = select_.positionNames();
    for (int i = 0; i < names.size(); ++i)
        select.setValue(i, params_.value(names[i]));
    select.execute();
    // Rows are collected aside and replace rows_ only after the last fetch, so an error halfway
    // leaves the earlier cache in place.
    std::vector<Row> rows;
    rows.reserve(std::max<size_t>(fetchedRows_, 64));
    const int columns = static_cast<int>(fieldCount_);
    while (select.fetch()) {
        Row row = emptyRow();
        for (int column = 0; column < columns; ++column)
            row[column] = select.value(column);
        rows.push_back(std::move(row));
    }
    select.close();
    rows_ = std::move(rows);
    fetchedRows_ = rows_.size();
}

void Dataset::close() {
    if (!isOpen())
        return;
    buffer_.reset();
    modified_ = false;
    rows_.clear();
    recNo_ = -1;
    bof_ = eof_ = true;
    state_ = State::Inactive;
    notifyReset();
}

bool Dataset::refresh() {
    if (!isOpen())
        return open();
    if (leaveEditing() == Leave::Refused)
        return false;
    // The key is read after leaveEditing, so that a row just posted counts with its new values,
    // and before fetchRows, which replaces the cache.
    const int keyField = fieldIndexOf(u"IDNUM");
    const QVariant key = keyField >= 0 && recNo_ >= 0 ? storedRow(recNo_)[keyField] : QVariant();
    const int previousRow = recNo_;
    fetchRows();
    // The fallback when the key is not found: from row 7 with 5 rows fetched it gives row 4. With
    // no rows it gives -1, and the line that sets recNo_ keeps it at -1.
    int row = std::min(previousRow, recordCount() - 1);
    if (key.isValid())
        for (int candidate = 0; candidate < recordCount(); ++candidate)
            if (storedRow(candidate)[keyField] == key) {
                row = candidate;
                break;
            }
    recNo_ = isEmpty() ? -1 : std::max(row, 0);
    bof_ = recNo_ <= 0;
    // eof_ stays false even on the last row, so a loop that runs until eof still handles that row.
    eof_ = isEmpty();
    notifyReset();
    runAfter({Event::AfterScroll});
    return true;
}

// ---- changing rows

bool Dataset::insert() {
    return beginInsert(false);
}

bool Dataset::append() {
    return beginInsert(true);
}

bool Dataset::beginInsert(bool atEnd) {
    if (!isOpen() || !canInsert() || leaveEditing() == Leave::Refused)
        return false;
    if (!runBefore(Event::BeforeInsert))
        return false;
    // Worked out after the handler, which may have moved the cursor. With the cursor on row 2 of
    // 5, insert puts the new row at 2 and pushes the old one to 3, while append puts it at 5.
    const int position = atEnd || recNo_ < 0 ? recordCount() : recNo_;
    // A grid's model has to hear of the insertion before rows_ changes and again afterwards, so
    // the two signals must stay on either side of the change.
    if (notifying())
        Q_EMIT rowAboutToBeInserted(position);
    Row typed = emptyRow();
    rows_.insert(rows_.begin() + position, Row());
    buffer_ = std::move(typed);
    modified_ = false;
    recNo_ = position;
    bof_ = eof_ = false;
    // Buffer, cursor and state are all set before rowInserted goes out, because a listener that
    // reads the new row gets its values from buffer_.
    state_ = State::Insert;
    if (notifying())
        Q_EMIT rowInserted(position);
    notifyMoved();
    runAfter({Event::AfterInsert, Event::AfterScroll});
    return true;
}

bool Dataset::edit() {
    if (!isOpen())
        return false;
    if (isEditing())
        return true;
    if (isEmpty())
        return insert();
    if (!canEdit() || !runBefore(Event::BeforeEdit))
        return false;
    const QVariant* row = storedRow(recNo_);
    // The typed values go into a copy. The stored row keeps the old values, which writeRow hands
    // to the statement beside the new ones and which cancel falls back to.
    Row typed = emptyRow();
    std::copy(row, row + fieldCount_, typed.get());
    buffer_ = std::move(typed);
    modified_ = false;
    setState(State::Edit);
    runAfter({Event::AfterEdit});
    return true;
}

bool Dataset::post() {
    if (!isEditing())
        return true;
    // The handler may have cancelled the row or closed the dataset.
    if (!runBefore(Event::BeforePost) || !isEditing())
        return false;
    // The statement is chosen after the handler has run, and buffer and state change only after
    // the write. A database error thrown here therefore leaves the row in edit or insert state
    // with its typed values.
    writeRow(state_ == State::Insert ? insertStatement_.get() : updateStatement_.get(),
             buffer_.get());
    rows_[static_cast<size_t>(recNo_)] = std::move(buffer_);
    modified_ = false;
    state_ = State::Browse;
    notifyRowSettled();
    runAfter({Event::AfterPost});
    return true;
}

bool Dataset::cancel() {
    if (!isEditing())
        return true;
    if (!runBefore(Event::BeforeCancel) || !isEditing())
        return false;
    const bool wasInsert = state_ == State::Insert;
    buffer_.reset();
    modified_ = false;
    state_ = State::Browse;
    if (wasInsert) {
        removeCachedRow(recNo_);
        notifyMoved();
        runAfter({Event::AfterCancel, Event::AfterScroll});
        return true;
    }
    // An edited row needs no restoring, as its cached values were never touched; dropping the
    // buffer is enough.
    notifyRowSettled();
    runAfter({Event::AfterCancel});
    return true;
}

bool Dataset::remove() {
    if (!isOpen())
        return false;
    // A row not yet posted does not exist in the database, so it is cancelled, and the cancel
    // events fire instead of the delete ones.
    if (state_ == State::Insert)
        return cancel();
    // The handler may have emptied or closed the dataset.
    if (isEmpty() || !canDelete() || !runBefore(Event::BeforeDelete) || isEmpty())
        return false;
    // A row in edit state is deleted with its typed values as the current ones and its cached
    // values as the old ones. If the statement throws, the cache has not been changed yet.
    writeRow(deleteStatement_.get(), isEditing() ? buffer_.get() : storedRow(recNo_));
    buffer_.reset();
    modified_ = false;
    state_ = State::Browse;
    removeCachedRow(recNo_);
    notifyMoved();
    runAfter({Event::AfterDelete, Event::AfterScroll});
    return true;
}

void Dataset::writeRow(ModifyStatement* statement, const QVariant* current) {
    if (!statement)
        throw Error(QStringLiteral("У набора данных нет запроса для записи строки"));
    statement->execute(current, storedRow(recNo_));
}

void Dataset::removeCachedRow(int row) {
    if (notifying())
        Q_EMIT rowAboutToBeRemoved(row);
    rows_.erase(rows_.begin() + row);
    // The cursor takes the row that moved up, or the new last one: removing row 1 of 5 leaves it
    // at 1, removing row 4 leaves it at 3, and removing the only row gives -1.
    recNo_ = isEmpty() ? -1 : std::min(row, recordCount() - 1);
    bof_ = eof_ = isEmpty();
    if (notifying())
        Q_EMIT rowRemoved(row);
}

// ---- moving

Dataset::Leave Dataset::leaveEditing() {
    if (!isEditing())
        return Leave::Stayed;
    // modified_ decides: a row with typed changes is written, while one that was only opened for
    // editing or inserted empty is cancelled. Cancelling an insert also removes its row, so recNo_
    // and the row count may differ afterwards.
    if (modified_)
        return post() ? Leave::Posted : Leave::Refused;
    return cancel() ? Leave::Cancelled : Leave::Refused;
}

bool Dataset::first() {
    if (!isOpen() || leaveEditing() == Leave::Refused || isEmpty())
        return false;
    // The flags are set before scrollTo, which runs the AfterScroll handler and returns early when
    // the row does not change.
    bof_ = true;
    eof_ = false;
    scrollTo(0);
    return true;
}

bool Dataset::last() {
    if (!isOpen() || leaveEditing() == Leave::Refused || isEmpty())
        return false;
    bof_ = false;
    eof_ = true;
    scrollTo(recordCount() - 1);
    return true;
}

bool Dataset::next() {
    if (!isOpen() || leaveEditing() == Leave::Refused)
        return false;
    // Trying to pass the last row sets eof_ and leaves the cursor there. With 3 rows, next moves
    // to 1 and then to 2, and the third call returns false, so a loop until eof visits each row
    // once.
    if (recNo_ + 1 >= recordCount()) {
        eof_ = true;
        return false;
    }
    bof_ = eof_ = false;
    scrollTo(recNo_ + 1);
    return true;
}

bool Dataset::prior() {
    if (!isOpen() || leaveEditing() == Leave::Refused)
        return false;
    if (recNo_ <= 0) {
        bof_ = true;
        return false;
    }
    bof_ = eof_ = false;
    scrollTo(recNo_ - 1);
    return true;
}

bool Dataset::moveTo(int row) {
    if (!isOpen())
        return false;
    // Noted before leaveEditing, which resets the state. With an empty new row at 2 and row 5
    // asked for, the cancel shifts that row to 4, so the request is lowered by one.
    const int pendingInsert = state_ == State::Insert ? recNo_ : -1;
    const Leave left = leaveEditing();
    if (left == Leave::Refused)
        return false;
    if (left == Leave::Cancelled && pendingInsert >= 0 && row > pendingInsert)
        --row; // the row asked for moved up when the empty new row went away
    if (row < 0 || row >= recordCount())
        return false;
    bof_ = eof_ = false;
    scrollTo(row);
    return true;
}

void Dataset::scrollTo(int row) {
    if (row == recNo_)
        return;
    recNo_ = row;
    if (notifying()) {
        Q_EMIT currentRowChanged(recNo_);
        Q_EMIT dataChanged(-1);
    }
    runAfter({Event::AfterScroll});
}

bool Dataset::locate(const QString& fieldNames, const QVariantList& values, LocateOptions options) {
    // Names and values are checked before the open test, so a wrong name or a wrong number of
    // values throws even on a closed dataset.
    std::vector<const Field*> fields;
    for (const QString& name : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields.push_back(&fieldByName(name.trimmed()));
    if (fields.size() != static_cast<size_t>(values.size()))
        throw Error(QStringLiteral("Для поиска по полям «%1» дано значений: %2")
                        .arg(fieldNames)
                        .arg(values.size()));
    // Converting the values once here lets matches compare them with every row directly.
    QVariantList wanted;
    for (size_t i = 0; i < fields.size(); ++i)
        wanted << fields[i]->converted(values[static_cast<qsizetype>(i)]);
    if (!isOpen() || leaveEditing() == Leave::Refused)
        return false;
    for (int row = 0; row < recordCount(); ++row)
        if (matches(row, fields, wanted, options)) {
            bof_ = eof_ = false;
            scrollTo(row);
            return true;
        }
    return false;
}

bool Dataset::matches(int row, const std::vector<const Field*>& fields, const QVariantList& wanted,
                      LocateOptions options) const {
    const QVariant* stored = storedRow(row);
    for (size_t i = 0; i < fields.size(); ++i) {
        const QVariant& have = stored[fields[i]->index()];
        const QVariant& want = wanted[static_cast<qsizetype>(i)];
        // Null matches only null. An empty search value that is not null does not find a null
        // field.
        if (want.isNull() || have.isNull()) {
            if (want.isNull() != have.isNull())
                return false;
            continue;
        }
        if (fields[i]->type() == fb::ColumnType::Text) {
            const Qt::CaseSensitivity sensitivity =
                options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
            // Both options apply to text fields alone. With partialKey, "Ab" finds "Abc"; other
            // types must be equal.
            const QString text = have.toString();
            const bool equal = options.partialKey ? text.startsWith(want.toString(), sensitivity)
                                                  : text.compare(want.toString(), sensitivity) == 0;
            if (!equal)
                return false;
        } else if (have != want) {
            return false;
        }
    }
    return true;
}

// ---- notifications and events

void Dataset::disableControls() {
    ++disabledControls_;
}

// Calls may nest: after two disableControls the first enableControls only lowers the count, and
// the second sends the reset. A surplus call is ignored, so the count cannot go below zero.
void Dataset::enableControls() {
    if (disabledControls_ == 0)
        return;
    if (--disabledControls_ == 0)
        notifyReset();
}

void Dataset::setState(State state) {
    state_ = state;
    if (notifying())
        Q_EMIT stateChanged(state_);
}

void Dataset::notifyReset() {
    if (!notifying())
        return;
    Q_EMIT rowsReset();
    Q_EMIT stateChanged(state_);
    Q_EMIT currentRowChanged(recNo_);
    Q_EMIT dataChanged(-1);
}

void Dataset::notifyMoved() {
    if (!notifying())
        return;
    Q_EMIT stateChanged(state_);
    Q_EMIT currentRowChanged(recNo_);
    Q_EMIT dataChanged(-1);
}

void Dataset::notifyRowSettled() {
    if (!notifying())
        return;
    Q_EMIT rowChanged(recNo_);
    Q_EMIT stateChanged(state_);
    Q_EMIT dataChanged(-1);
}

void Dataset::notifyRowChanged(int fieldIndex) {
    if (!notifying())
        return;
    Q_EMIT rowChanged(recNo_);
    Q_EMIT dataChanged(fieldIndex);
}

// Qt calls this in the thread that makes the connection, which is why the count is atomic. Relaxed
// order is enough, as no other data depends on it.
void Dataset::connectNotify(const QMetaMethod&) {
    connections_.fetch_add(1, std::memory_order_relaxed);
}

// Called once for a disconnect that removed one or more connections of the
// signal; with an invalid signal when every signal was disconnected at once,
// which leaves the count as it was.
void Dataset::disconnectNotify(const QMetaMethod& signal) {
    if (signal.isValid())
        connections_.fetch_sub(1, std::memory_order_relaxed);
}

void Dataset::setHandler(Event event, Handler handler) {
    handlers_[static_cast<size_t>(event)] = std::move(handler);
}

bool Dataset::runBefore(Event event) {
    // A copy: the handler may replace itself.
    const Handler handler = handlers_[static_cast<size_t>(event)];
    if (!handler)
        return true;
    try {
        // Only Abort counts as a refusal. Any other exception passes through to the caller, which
        // has not changed the row yet.
        handler(*this);
    } catch (const Abort&) {
        return false;
    }
    return true;
}

void Dataset::runAfter(std::initializer_list<Event> events) {
    for (const Event event : events) {
        // Looked up when its turn comes, so an AfterOpen handler that installs an AfterScroll
        // handler has it run in the same pass.
        const Handler handler = handlers_[static_cast<size_t>(event)];
        if (!handler)
            continue;
        try {
            handler(*this);
        } catch (const Abort&) {
            // The change is already made, so Abort only ends the list: thrown from AfterInsert, it
            // keeps AfterScroll from running, and insert still returns true.
            return;
        }
    }
}

} // namespace torvek::dataset
