#pragma once

#include "MaterialMovements.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace torvek::data {
class TdmMain;
}

namespace torvek::documents {

// How much of one material the selected warehouse brought into the period,
// received, issued and has left, in quantity and money. The figures appear
// as soon as the typed code is complete; until the next complete code they
// stay as they are.
class TfmOneMat : public QDialog {
    Q_OBJECT

public:
    using Reader = std::function<MaterialMovements(const MaterialMovements::Request&)>;

    // The movements are read from the data module's transaction unless
    // another reader is given.
    explicit TfmOneMat(data::TdmMain& dm, QWidget* parent = nullptr, Reader reader = {});

    QLabel* warehouseLabel() const { return laSklad_; }
    QLineEdit* codeEdit() const { return edKod_Mat_; }
    QLabel* materialLabel() const { return laNaim_Mat_; }
    QTableWidget* figures() const { return sgDvMat_; }
    QPushButton* closeButton() const { return btnClose_; }

    void edKod_MatChange(const QString& code);

private:
    void FormCreate();
    void showMovements(const MaterialMovements& movements);

    Reader reader_;
    QString warehouse_;
    QLabel* laSklad_;
    QLineEdit* edKod_Mat_;
    QLabel* laNaim_Mat_;
    QTableWidget* sgDvMat_;
    QPushButton* btnClose_;
};

} // namespace torvek::documents
