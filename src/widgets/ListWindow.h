#pragma once

#include "DbNavigator.h"

#include "platform/dataset/DataSource.h"

#include <QDialog>
#include <QPointer>

class QKeyEvent;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace torvek::settings {
class IniFile;
}

namespace torvek::widgets {

class DbGrid;
class KeyPreview;
class SearchDialog;

// The list window: a navigation panel on top (navigator, refresh, search and
// the close button, which stays at the panel's right edge), a read-only grid
// whose titles re-sort, and a status bar naming the keys. It opens
// maximized. The window sees the keys before its controls: Insert adds and E
// edits (any modifiers), Ctrl+Delete deletes, Ctrl+R refreshes and Ctrl+F
// searches (Ctrl alone), Esc closes. The navigator's insert, edit and delete
// buttons run the same add, edit and delete and then cancel their own action.
//
// Closing posts a row still being edited and stays open when that post is
// refused. The placement and the grid's layout are kept in the settings
// file's section "Main" under the window's object name: "<window>_ShowCmd",
// "<window>_NormPos" and "<window>.<grid>_Columns".
class ListWindow : public QDialog {
    Q_OBJECT

public:
    static const QString section; // "Main"

    // The settings file is the workstation's one, which outlives the window.
    explicit ListWindow(settings::IniFile& settings, QWidget* parent = nullptr);
    ~ListWindow() override;

    void setDataSource(dataset::DataSource* source);
    dataset::DataSource* dataSource() const { return source_; }
    dataset::Dataset* dataset() const;

    QWidget* navigationPanel() const { return paNavigation_; }
    DbNavigator* navigator() const { return dnaUniversal_; }
    QPushButton* closeButton() const { return btnClose_; }
    QToolButton* refreshButton() const { return btnRefresh_; }
    QToolButton* findButton() const { return btnFind_; }
    DbGrid* grid() const { return grid_; }
    QStatusBar* statusBar() const { return statusBar_; }

    // Add, edit and delete as the keys and the navigator run them: only where
    // the dataset has the statement for it; add and edit put the dataset into
    // insert or edit state and show the entry dialog.
    virtual void AddClick();
    virtual void EditClick();
    virtual void DelClick();
    // Closes and re-opens the dataset with the grid frozen meanwhile; its
    // parameters and order stay, the first row becomes current.
    virtual void btnRefreshClick();
    // The window's search; none by default.
    virtual void btnFindClick() {}
    // Re-sorts by a clicked column's field (the data module's SetMacro).
    virtual void dbgrTitleBtnClick(const QString& fieldName);

    void restoreStoredState();
    void saveStoredState();
    void setVisible(bool visible) override;

protected:
    // The entry dialog for the row the dataset is now inserting or editing,
    // shown modally.
    virtual void showEntryDialog() = 0;
    // After a close was allowed and the state saved.
    virtual void formClosed() {}
    // Shows the search dialog and, on OK, moves to the first row whose
    // fields (names separated by ";") equal the chosen row's, ignoring case;
    // no such row leaves the position as it was.
    void locateFromSearch(SearchDialog& dialog, const QString& fieldNames);

    void closeEvent(QCloseEvent* event) override;

private:
    bool FormKeyDown(QKeyEvent& event);
    bool dnaUniversalBeforeAction(DbNavigator::Button button);
    bool postPending();

    settings::IniFile& settings_;
    QPointer<dataset::DataSource> source_;
    QWidget* paNavigation_;
    DbNavigator* dnaUniversal_;
    QToolButton* btnRefresh_;
    QToolButton* btnFind_;
    QPushButton* btnClose_;
    DbGrid* grid_;
    QStatusBar* statusBar_;
    KeyPreview* keys_;
    bool restored_ = false;
};

} // namespace torvek::widgets
