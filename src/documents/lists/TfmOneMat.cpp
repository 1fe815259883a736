/*
 * Shows a month's movements of one material in a small grid as soon as a full code is typed.
 * edKod_MatChange() waits for the full length, takes the period and part from the session and
 * calls the reader; showMovements() then fills the name and the figures. The warehouse is the one
 * current when the dialog was made and does not change afterwards.
 */
#include "TfmOneMat.h"

#include "data/FixedText.h"
#include "data/Session.h"
#include "data/TdmMain.h"
#include "widgets/DefaultErrorBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace torvek::documents {

namespace {

constexpr int materialCodeWidth = 8;
// This sizes the grid and bounds the loop over rowTitles, so it must match the number of titles
// there. The titles follow the order in which the server's rows arrive.
constexpr int figureRows = 4;
constexpr int titleColumnWidth = 120;
// The grid's cell margins and frame around a title.
constexpr int titleCellPadding = 16;

const char* const columnTitles[] = {"Кол-во", "Сумма, руб. коп."};
const char* const rowTitles[] = {"Остаток на начало", "Приход", "Расход", "Остаток на конец"};

// A cell of the grid's title row or column: shown like a header, never chosen.
QTableWidgetItem* titleCell(const char* text) {
    auto* cell = new QTableWidgetItem(QString::fromUtf8(text));
    cell->setFlags(Qt::ItemIsEnabled);
    cell->setBackground(QPalette().button());
    return cell;
}

} // namespace

TfmOneMat::TfmOneMat(data::TdmMain& dm, QWidget* parent, Reader reader)
    : QDialog(parent), reader_(std::move(reader)), warehouse_(dm.currentWarehouse()),
      laSklad_(new QLabel(this)), edKod_Mat_(new QLineEdit(this)),
      laNaim_Mat_(new QLabel(QStringLiteral("Материал :"), this)),
      sgDvMat_(new QTableWidget(figureRows + 1, 3, this)),
      btnClose_(new QPushButton(QStringLiteral("&Закрыть"), this)) {
    // The member is tested because the parameter has already been moved from. The default reader
    // holds dm by reference, so dm must outlive the dialog.
    if (!reader_)
        reader_ = [&dm](const MaterialMovements::Request& request) {
            return MaterialMovements::read(dm.Trans, request);
        };
    setObjectName(QStringLiteral("fmOneMat"));
    setWindowTitle(QStringLiteral("Движения материала за месяц"));
    laSklad_->setObjectName(QStringLiteral("laSklad"));
    edKod_Mat_->setObjectName(QStringLiteral("edKod_Mat"));
    laNaim_Mat_->setObjectName(QStringLiteral("laNaim_Mat"));
    sgDvMat_->setObjectName(QStringLiteral("sgDvMat"));
    btnClose_->setObjectName(QStringLiteral("btnClose"));
    // Enter in the code must not close the window.
    btnClose_->setAutoDefault(false);

    auto* codeLabel = new QLabel(QStringLiteral("Код материала"), this);
    codeLabel->setBuddy(edKod_Mat_);
    sgDvMat_->horizontalHeader()->hide();
    sgDvMat_->verticalHeader()->hide();
    sgDvMat_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDvMat_->setSelectionMode(QAbstractItemView::NoSelection);
    sgDvMat_->horizontalHeader()->setStretchLastSection(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(laSklad_);
    layout->addWidget(codeLabel);
    layout->addWidget(edKod_Mat_);
    layout->addWidget(laNaim_Mat_);
    layout->addWidget(sgDvMat_, 1);
    layout->addLayout(buttons);
    resize(420, 300);

    // textChanged also reports text set by the program, so a code put in from outside is looked up
    // just like a typed one.
    connect(edKod_Mat_, &QLineEdit::textChanged, this, &TfmOneMat::edKod_MatChange);
    connect(btnClose_, &QPushButton::clicked, this, &QDialog::accept);
    // The grid's titles and the warehouse line are filled in before any code can be typed.
    FormCreate();
    edKod_Mat_->setFocus();
}

// Row 0 and column 0 hold titles, so figure n of the server's answer goes to grid row n + 1,
// counting from zero.
void TfmOneMat::FormCreate() {
    for (int column = 0; column < 2; ++column)
        sgDvMat_->setItem(0, column + 1, titleCell(columnTitles[column]));
    for (int row = 0; row < figureRows; ++row)
        sgDvMat_->setItem(row + 1, 0, titleCell(rowTitles[row]));
    sgDvMat_->setItem(0, 0, titleCell(""));
    // The design width, or what the longest row title takes in this font,
    // so that "Остаток на начало" stays on one line.
    int titleWidth = titleColumnWidth;
    // A title 130 pixels wide needs 146 with the padding and widens the column; one of 90 needs
    // 106, so the design width of 120 stands.
    for (const char* title : rowTitles)
        titleWidth = std::max(titleWidth,
                              sgDvMat_->fontMetrics().horizontalAdvance(QString::fromUtf8(title)) +
                                  titleCellPadding);
    sgDvMat_->setColumnWidth(0, titleWidth);
    laSklad_->setText(QStringLiteral("Склад : ") + warehouse_);
}

void TfmOneMat::edKod_MatChange(const QString& code) {
    // A code of seven or nine characters asks nothing, and the name and figures of the last lookup
    // stay on screen. Blanks count towards the length, since the code is not trimmed.
    if (code.size() != materialCodeWidth)
        return;
    // The session is read at each lookup, so a period changed in the meantime is used, unlike the
    // stored warehouse.
    const data::Session& session = data::Session::current();
    widgets::DefaultErrorBox::run([&] {
        // The values fill Request in the order of its members. The reader finishes before the grid
        // is touched, so if it throws the earlier figures remain.
        showMovements(reader_(
            {session.periodStart, session.periodEnd(), warehouse_, code, session.partCode}));
    });
}

void TfmOneMat::showMovements(const MaterialMovements& movements) {
    laNaim_Mat_->setText(QStringLiteral("Материал: ") + movements.materialName);
    // Past the last row returned the figures of that row repeat, as reading
    // on from the last row stays on it.
    MaterialMovements::Figures figures;
    // Always going through four rows overwrites whatever an earlier material left in the grid.
    for (int row = 0; row < figureRows; ++row) {
        // Quantities 10, 5 and 2 fill the first three rows, and the fourth shows 2 again. With no
        // rows, figures keeps its initial zeros and the whole grid shows zero.
        if (row < movements.rows.size())
            figures = movements.rows[row];
        // setItem() takes ownership and deletes the cell it replaces, so a new item for each
        // lookup does not pile up. Quantities show three decimals and amounts two.
        sgDvMat_->setItem(row + 1, 1,
                          new QTableWidgetItem(data::FixedText::format(figures.quantity, 3)));
        sgDvMat_->setItem(row + 1, 2,
                          new QTableWidgetItem(data::FixedText::format(figures.amount, 2)));
    }
}

} // namespace torvek::documents
