#pragma once

#include "DbGrid.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace torvek::fb {
class Transaction;
}

namespace torvek::dataset {
class Dataset;
class DataSource;
} // namespace torvek::dataset

namespace torvek::widgets {

// The incremental search dialog: the user types part of a value, chooses the
// column it is looked for in, and picks a row of the results. Every change
// of the text runs the query again over the member's table: the rows whose
// chosen column, as text, contains the typed text anywhere (a bound LIKE
// pattern in which quotes, "%" and "_" match literally; a null column never
// matches). Choosing another column takes effect with the next change of the
// text. Members that find documents also keep to the reporting period.
//
// "&Да" answers with the current row and is enabled only while there is
// one; "&Отмена" and Esc cancel. The caller reads the answer with value().
class SearchDialog : public QDialog {
    Q_OBJECT

public:
    struct SearchItem {
        QString caption;
        QString field;
    };

    SearchDialog(fb::Transaction& transaction, QWidget* parent = nullptr);
    ~SearchDialog() override;

    // The member's shape, set by its constructor. Table and field names are
    // the member's own identifiers, never typed text.
    void setTable(const QString& table);
    void setGridColumns(const QList<DbGrid::Column>& columns);
    void setSearchItems(const QList<SearchItem>& items);
    // Keeps the rows to OT_PERIOD within the period, both days included.
    void setPeriod(const QDate& start, const QDate& end);
    void setOrder(const QString& field);
    void setFindButtonShown(bool shown);

    // The answer: a field of the current row; null when there is none.
    QVariant value(const QString& field) const;
    dataset::Dataset& result() const { return *result_; }
    QString searchedField() const;
    // The query for a typed text (edFind's change handler).
    void edFindChange(const QString& text);
    // Every row of the member's scope, without looking for a text.
    void openAll();

    QLineEdit* findEdit() const { return edFind_; }
    QGroupBox* searchGroup() const { return rgFind_; }
    QRadioButton* searchButton(int item) const;
    DbGrid* grid() const { return dbgrFind_; }
    QPushButton* okButton() const { return btnOk_; }
    QPushButton* cancelButton() const { return btnCancel_; }
    QPushButton* findButton() const { return btnFind_; }

private:
    QString selectText(const QString& searchedField) const;
    void reopen(const QString& searchedField, const QString& text);
    void updateAnswer();

    std::unique_ptr<dataset::Dataset> result_;
    std::unique_ptr<dataset::DataSource> source_;
    QString table_;
    QList<SearchItem> items_;
    QDate periodStart_;
    QDate periodEnd_;
    QString order_;

    QLabel* laFind_;
    QLineEdit* edFind_;
    QGroupBox* rgFind_;
    QButtonGroup* searchButtons_;
    DbGrid* dbgrFind_;
    QPushButton* btnFind_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
};

} // namespace torvek::widgets
