/*
 * Builds a SELECT from the table, grid columns, search items, period and order given to the
 * setters, and shows its rows in a grid. A change of the text goes through edFindChange to reopen,
 * which has selectText compose the statement, binds the parameters and opens the result. The data
 * source's dataChanged signal then lets updateAnswer switch the OK button. None of the setters
 * runs the query, so the table and the grid columns must be set before the first text or openAll.
 */
#include "SearchDialog.h"

#include "DefaultErrorBox.h"
#include "LikePattern.h"

#include "data/FieldFormats.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace torvek::widgets {

namespace {

// The widest text the members search: a name of 150 characters. The
// pattern may double it with escape characters.
constexpr int longestText = 150;
// The left cast lets numbers and dates be searched as text. The pattern's length follows from
// longestText: 150 characters, all escaped, make 300, and a wildcard at each end makes 302, which
// fits 310. A larger longestText needs a larger cast. The trailing blank separates the escape
// clause that selectText appends.
const QString searchedAsText = QStringLiteral("CAST(%1 AS VARCHAR(255)) LIKE "
                                              "CAST(:PATTERN AS VARCHAR(310)) ");

} // namespace

SearchDialog::SearchDialog(fb::Transaction& transaction, QWidget* parent)
    : QDialog(parent), result_(std::make_unique<dataset::Dataset>(transaction)),
      source_(std::make_unique<dataset::DataSource>(result_.get())),
      laFind_(new QLabel(QStringLiteral("Искомое значение"), this)), edFind_(new QLineEdit(this)),
      rgFind_(new QGroupBox(QStringLiteral("Искать по "), this)),
      searchButtons_(new QButtonGroup(this)), dbgrFind_(new DbGrid(this)),
      btnFind_(new QPushButton(QStringLiteral("&Найти"), this)),
      btnOk_(new QPushButton(QStringLiteral("&Да"), this)),
      btnCancel_(new QPushButton(QStringLiteral("&Отмена"), this)) {
    // Prices and quantities as everywhere else: "7.10", not "7.1".
    data::FieldFormats::apply(*result_);
    edFind_->setObjectName(QStringLiteral("edFind"));
    edFind_->setMaxLength(longestText);
    laFind_->setBuddy(edFind_);
    rgFind_->setObjectName(QStringLiteral("rgFind"));
    // The layout installs itself on the group box; setSearchItems adds its radio buttons through
    // rgFind_->layout() and needs it there.
    new QVBoxLayout(rgFind_);
    dbgrFind_->setObjectName(QStringLiteral("dbgrFind"));
    dbgrFind_->setDataSource(source_.get());
    btnFind_->setToolTip(QStringLiteral("Найти"));
    btnFind_->setEnabled(false);
    // Without auto-default here and on the cancel button, Enter stays with the OK button even when
    // one of them has the focus.
    btnFind_->setAutoDefault(false);
    btnOk_->setDefault(true);
    btnCancel_->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(rgFind_);
    buttons->addStretch(1);
    buttons->addWidget(btnFind_);
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);
    auto* body = new QHBoxLayout;
    body->addWidget(dbgrFind_, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(laFind_);
    layout->addWidget(edFind_);
    layout->addLayout(body, 1);

    connect(edFind_, &QLineEdit::textChanged, this, &SearchDialog::edFindChange);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(source_.get(), &dataset::DataSource::dataChanged, this, &SearchDialog::updateAnswer);
    // Nothing is open yet, so this starts the dialog with the OK button disabled.
    updateAnswer();
    edFind_->setFocus();
    resize(560, 420);
}

// Members are destroyed before the QWidget base deletes its children, so a grid left to the base
// would outlive the data source and dataset it uses. Deleting it here also takes it off the child
// list, so it is not deleted twice.
SearchDialog::~SearchDialog() {
    // The grid shows the result: it goes first.
    delete dbgrFind_;
}

void SearchDialog::setTable(const QString& table) {
    table_ = table;
}

void SearchDialog::setGridColumns(const QList<DbGrid::Column>& columns) {
    dbgrFind_->setColumns(columns);
}

// Button ids are indexes into items_, which searchedField relies on, so list and buttons are
// replaced together. buttons() returns a copy, so deleting while looping over it is sound. The
// first item becomes the checked one; an empty list leaves none checked, and typing then runs no
// query.
void SearchDialog::setSearchItems(const QList<SearchItem>& items) {
    items_ = items;
    for (QAbstractButton* button : searchButtons_->buttons())
        delete button;
    for (int index = 0; index < items.size(); ++index) {
        auto* button = new QRadioButton(items[index].caption, rgFind_);
        rgFind_->layout()->addWidget(button);
        searchButtons_->addButton(button, index);
        button->setChecked(index == 0);
    }
}

// The start alone decides whether the period condition is used: an invalid start leaves it out, a
// valid one needs a valid end with it.
void SearchDialog::setPeriod(const QDate& start, const QDate& end) {
    periodStart_ = start;
    periodEnd_ = end;
}

void SearchDialog::setOrder(const QString& field) {
    order_ = field;
}

void SearchDialog::setFindButtonShown(bool shown) {
    btnFind_->setVisible(shown);
}

QRadioButton* SearchDialog::searchButton(int item) const {
    return qobject_cast<QRadioButton*>(searchButtons_->button(item));
}

QString SearchDialog::searchedField() const {
    const int item = searchButtons_->checkedId();
    return item >= 0 && item < items_.size() ? items_[item].field : QString();
}

QVariant SearchDialog::value(const QString& field) const {
    if (!result_->isOpen() || result_->recNo() < 0)
        return QVariant();
    return result_->value(field);
}

// Only the grid's columns are selected, so a field the caller wants from value() must be one of
// them. With columns A and B, table T and A searched, the lines are "SELECT A, B", "FROM T" and
// "WHERE CAST(A AS ...". The conditions decide which parameters exist, and reopen must bind
// exactly those.
QString SearchDialog::selectText(const QString& searchedField) const {
    QStringList fields;
    for (const DbGrid::Column& column : dbgrFind_->columns())
        fields << column.field;
    QStringList conditions;
    if (!searchedField.isEmpty())
        conditions << searchedAsText.arg(searchedField) + LikePattern::escapeClause();
    if (periodStart_.isValid())
        conditions << QStringLiteral(
            "OT_PERIOD >= :PAR_FROM_PERIOD AND OT_PERIOD <= :PAR_TO_PERIOD");
    QStringList lines{QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")),
                      QStringLiteral("FROM ") + table_};
    if (!conditions.isEmpty())
        lines << QStringLiteral("WHERE ") + conditions.join(QStringLiteral("\n  AND "));
    if (!order_.isEmpty())
        lines << QStringLiteral("ORDER BY ") + order_;
    return lines.join(QLatin1Char('\n'));
}

void SearchDialog::reopen(const QString& searchedField, const QString& text) {
    DefaultErrorBox::run([&] {
        result_->close();
        const QString select = selectText(searchedField);
        // While only the typed text changes, the statement stays the same and just the pattern is
        // bound anew.
        if (select != result_->selectSql())
            result_->setSelectSql(select);
        // Parameters are set after the statement that names them, under the same tests selectText
        // uses for its conditions.
        if (!searchedField.isEmpty())
            result_->setParam(QStringLiteral("PATTERN"), LikePattern::containing(text));
        if (periodStart_.isValid()) {
            result_->setParam(QStringLiteral("PAR_FROM_PERIOD"), periodStart_);
            result_->setParam(QStringLiteral("PAR_TO_PERIOD"), periodEnd_);
        }
        result_->open();
    });
}

void SearchDialog::edFindChange(const QString& text) {
    const QString field = searchedField();
    if (!field.isEmpty())
        reopen(field, text);
}

// Differs from searching for an empty text, which keeps the LIKE condition and so drops rows whose
// chosen column is null. The period still applies.
void SearchDialog::openAll() {
    reopen(QString(), QString());
}

void SearchDialog::updateAnswer() {
    btnOk_->setEnabled(result_->isOpen() && result_->recNo() >= 0);
}

} // namespace torvek::widgets
