/*
 * Puts a grid, a navigator and a status bar over one data source and lets keys, buttons and the
 * navigator reach the same few methods. Insert, edit and delete arrive from FormKeyDown or
 * dnaUniversalBeforeAction and end in AddClick, EditClick and DelClick; the first two open the
 * entry dialog once the dataset has agreed. Changes to the dataset run inside
 * DefaultErrorBox::run, where a local flag records success if the caller needs it. The first show
 * restores the stored layout; closing posts the pending row, saves the layout and then calls
 * formClosed.
 */
#include "ListWindow.h"

#include "DbGrid.h"
#include "DefaultErrorBox.h"
#include "KeyPreview.h"
#include "ListKeys.h"
#include "SearchDialog.h"
#include "WindowPlacement.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"
#include "platform/dataset/DisabledControls.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/PropertyStore.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvek::widgets {

namespace {

// The close button keeps this distance from the panel's right edge.
constexpr int closeButtonMargin = 10;

// Hints only: apart from Alt-F4 the keys are handled in FormKeyDown through ListKeys, so a change
// there has to be repeated here.
const char* const keyPanels[] = {"<INS> вставить",    "<Ctrl-DEL> удалить", "<Ctrl-E> редактир.",
                                 "<Ctrl-R> обновить", "<Ctrl-F> искать",    "<Alt-F4> закрыть"};

QToolButton* panelButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                         const char* hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(QString::fromUtf8(hint));
    // A click leaves the keyboard focus where it was, normally in the grid.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

const QString ListWindow::section = QStringLiteral("Main");

// Members are initialized in the order of their declaration, so paNavigation_ has to be declared
// before the navigator and buttons that take it as parent.
ListWindow::ListWindow(settings::IniFile& settings, QWidget* parent)
    : QDialog(parent), settings_(settings), paNavigation_(new QWidget(this)),
      dnaUniversal_(new DbNavigator(paNavigation_)),
      btnRefresh_(panelButton(paNavigation_, "btnRefresh", QStyle::SP_BrowserReload, "Обновить")),
      btnFind_(panelButton(paNavigation_, "btnFind", QStyle::SP_FileDialogContentsView, "Поиск")),
      btnClose_(new QPushButton(QStringLiteral("&Закрыть"), paNavigation_)),
      grid_(new DbGrid(this)), statusBar_(new QStatusBar(this)),
      keys_(new KeyPreview(*this, [this](QKeyEvent& event) { return FormKeyDown(event); })) {
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    paNavigation_->setObjectName(QStringLiteral("paNavigation"));
    dnaUniversal_->setObjectName(QStringLiteral("dnaUniversal"));
    btnClose_->setObjectName(QStringLiteral("btnClose"));
    // Enter in the grid must not close the window.
    btnClose_->setAutoDefault(false);
    btnClose_->setFocusPolicy(Qt::NoFocus);
    statusBar_->setObjectName(QStringLiteral("sbKeys"));

    auto* panel = new QHBoxLayout(paNavigation_);
    panel->setContentsMargins(4, 3, closeButtonMargin, 3);
    panel->addWidget(dnaUniversal_);
    panel->addSpacing(6);
    panel->addWidget(btnRefresh_);
    panel->addWidget(btnFind_);
    panel->addStretch(1);
    panel->addWidget(btnClose_);

    for (const char* text : keyPanels) {
        auto* label = new QLabel(QString::fromUtf8(text), statusBar_);
        label->setContentsMargins(4, 0, 4, 0);
        // The names of the keys must not keep the window from being narrowed.
        label->setMinimumWidth(1);
        statusBar_->addWidget(label);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(paNavigation_);
    layout->addWidget(grid_, 1);
    layout->addWidget(statusBar_);

    dnaUniversal_->setBeforeAction(
        [this](DbNavigator::Button button) { return dnaUniversalBeforeAction(button); });
    connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);
    connect(btnRefresh_, &QToolButton::clicked, this, [this] { btnRefreshClick(); });
    connect(btnFind_, &QToolButton::clicked, this, [this] { btnFindClick(); });
    connect(grid_, &DbGrid::titleClicked, this,
            [this](const QString& field) { dbgrTitleBtnClick(field); });
    // The placement the window returns to from maximized, until one is stored.
    resize(960, 600);
    setWindowState(Qt::WindowMaximized);
    grid_->setFocus();
}

ListWindow::~ListWindow() = default;

void ListWindow::setDataSource(dataset::DataSource* source) {
    source_ = source;
    grid_->setDataSource(source);
    dnaUniversal_->setDataSource(source);
}

dataset::Dataset* ListWindow::dataset() const {
    return source_ ? source_->dataset() : nullptr;
}

void ListWindow::AddClick() {
    dataset::Dataset* data = dataset();
    if (!data || !data->canInsert())
        return;
    // Stays false when insert() throws or returns false, so the entry dialog opens only after a
    // successful insert.
    bool inserting = false;
    DefaultErrorBox::run([&] { inserting = data->insert(); });
    if (inserting)
        showEntryDialog();
}

void ListWindow::EditClick() {
    dataset::Dataset* data = dataset();
    if (!data || !data->canEdit())
        return;
    bool editing = false;
    DefaultErrorBox::run([&] { editing = data->edit(); });
    if (editing)
        showEntryDialog();
}

void ListWindow::DelClick() {
    dataset::Dataset* data = dataset();
    if (data && data->canDelete())
        DefaultErrorBox::run([&] { data->remove(); });
}

void ListWindow::btnRefreshClick() {
    dataset::Dataset* data = dataset();
    if (!data)
        return;
    DefaultErrorBox::run([&] {
        // Held across both the close and the reopen. If one of them throws, the guard is released
        // before the error box appears.
        const dataset::DisabledControls frozen(*data);
        data->close();
        data->open();
    });
}

void ListWindow::dbgrTitleBtnClick(const QString& fieldName) {
    if (dataset::Dataset* data = dataset())
        DefaultErrorBox::run([&] { data->setOrderBy(fieldName); });
}

// The names in fieldNames are separated by ";": "CODE; NAME" asks the dialog for the values of
// CODE and NAME. The values are collected in the order of the names, as locate() receives both
// lists.
void ListWindow::locateFromSearch(SearchDialog& dialog, const QString& fieldNames) {
    dataset::Dataset* data = dataset();
    if (dialog.exec() != QDialog::Accepted || !data)
        return;
    QVariantList values;
    for (const QString& name : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        values << dialog.value(name.trimmed());
    DefaultErrorBox::run(
        [&] { data->locate(fieldNames, values, dataset::LocateOptions{.caseInsensitive = true}); });
}

// Called by keys_ for key presses in this window. A recognized command returns true, and the key
// stops here even when the command had nothing to do, for instance Insert on a dataset that cannot
// insert.
bool ListWindow::FormKeyDown(QKeyEvent& event) {
    switch (ListKeys::commandOf(event)) {
    case ListKeys::Command::Add:
        AddClick();
        return true;
    case ListKeys::Command::Edit:
        EditClick();
        return true;
    case ListKeys::Command::Delete:
        DelClick();
        return true;
    case ListKeys::Command::Refresh:
        btnRefreshClick();
        return true;
    case ListKeys::Command::Search:
        btnFindClick();
        return true;
    case ListKeys::Command::Close:
        // Goes through closeEvent, so a pending row is posted and the layout saved; a refused post
        // keeps the window open.
        close();
        return true;
    case ListKeys::Command::None:
        break;
    }
    return false;
}

// Returning false keeps the navigator from acting a second time after the window's own method has
// run. The moves and Post return true and are left to the navigator.
bool ListWindow::dnaUniversalBeforeAction(DbNavigator::Button button) {
    switch (button) {
    case DbNavigator::Button::Insert:
        AddClick();
        return false;
    case DbNavigator::Button::Edit:
        EditClick();
        return false;
    case DbNavigator::Button::Delete:
        DelClick();
        return false;
    default:
        return true;
    }
}

// The object name is part of the storage key, so it has to be set before the first show. A window
// "list" with a grid "grid" keeps its columns under "list.grid".
void ListWindow::restoreStoredState() {
    const settings::PropertyStore store(settings_, section);
    WindowPlacement::restore(*this, store, objectName());
    grid_->setStorageName(objectName() + QLatin1Char('.') + grid_->objectName());
    grid_->restoreLayout(store);
}

void ListWindow::saveStoredState() {
    settings::PropertyStore store(settings_, section);
    // Set again so that saving does not rely on an earlier restore.
    grid_->setStorageName(objectName() + QLatin1Char('.') + grid_->objectName());
    DefaultErrorBox::run([&] {
        WindowPlacement::save(*this, store, objectName());
        grid_->saveLayout(store);
        // Reached only if both steps above went through. An error is shown, but closeEvent carries
        // on.
        settings_.save();
    });
}

// Restoring waits for the first show, because a derived class's constructor runs after this one
// and may still set the object name. It comes before the base call, so the placement is applied
// before the window appears; restored_ keeps later shows from undoing what the user changed.
void ListWindow::setVisible(bool visible) {
    if (visible && !restored_) {
        restored_ = true;
        restoreStoredState();
    }
    QDialog::setVisible(visible);
}

// True also when there is nothing to post. False means that post() refused or threw, and closing
// has to stop.
bool ListWindow::postPending() {
    dataset::Dataset* data = dataset();
    if (!data || !data->isEditing())
        return true;
    bool posted = false;
    DefaultErrorBox::run([&] { posted = data->post(); });
    return posted;
}

// Posting comes first because it is the step that can stop the closing; no layout is saved for a
// window that stays open.
void ListWindow::closeEvent(QCloseEvent* event) {
    if (!postPending()) {
        event->ignore();
        return;
    }
    saveStoredState();
    formClosed();
    QDialog::closeEvent(event);
}

} // namespace torvek::widgets
