#pragma once

#include "MainPanes.h"

#include "data/MainView.h"
#include "widgets/DbNavigator.h"

#include <QDate>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QMenu;
class QSplitter;
class QToolButton;
class QWidget;

namespace torvek::data {
class Messages;
class TdmMain;
} // namespace torvek::data

namespace torvek::dataset {
class Dataset;
}

namespace torvek::secret {
class SecretBox;
}

namespace torvek::settings {
class IniFile;
}

namespace torvek::widgets {
class DbGrid;
} // namespace torvek::widgets

namespace torvek::app {

class MainMenu;

// The storekeeper's desk. It holds the session state in its hidden labels,
// which the settings file stores, runs the start-up sequence when it is first
// shown and the exit sequence when it closes.
//
// Four panes show the warehouses and, for the selected one, the issues,
// balances and receipts of the period. The grid that last had the focus is
// the current pane: the navigator, the keys (Insert, E, Ctrl+Delete, Ctrl+R),
// the pop-up menus and the "&Ввод" menu add, edit, delete and refresh there.
class TfmMain : public QMainWindow, public data::MainView {
    Q_OBJECT

public:
    enum class StartResult { Running, UpdaterStarted };

    TfmMain(data::TdmMain& dm, data::Messages& messages, const QString& iniPath,
            QWidget* parent = nullptr);
    ~TfmMain() override;

    // The start-up sequence; UpdaterStarted means the program must end now.
    StartResult FormShow();
    void OkToConnect();
    void ErrNoConnect();
    // Connects with the session's login and opens the session's data; false
    // after switching to the not-connected state and showing the error.
    bool ConnectDatabase();

    void setStatusText(int panel, const QString& text) override;
    QString statusText(int panel) const;
    bool viewVisible() const override;
    void setTotalsText(TotalsLabel label, const QString& text) override;
    int warehousePaneWidth() const override;
    void setWarehousePaneWidth(int width) override;
    void setWarehouseSplitterVisible(bool visible) override;

    widgets::DbGrid* grid(MainPane pane) const;
    QGroupBox* groupBox(MainPane pane) const;
    QMenu* popupMenu(MainPane pane) const;
    widgets::DbNavigator* navigator() const { return dnaUniversal_; }
    QToolButton* refreshButton() const { return sbRefresh_; }
    // The grid that last had the focus; null until one had it.
    widgets::DbGrid* currentGrid() const { return current_; }

    // Makes a grid the current pane and binds the navigator to it.
    void SelectDS(widgets::DbGrid* grid);
    // Add, edit and delete on the current pane, where its dataset has the
    // statement for it; add and edit show the pane's entry dialog modally.
    void AddClick();
    void EditClick();
    void DelClick();
    // Closes and re-opens the current pane's dataset, keeping its
    // parameters and order.
    void sbRefreshClick();
    void ToolsCalcClick();
    QLabel* sessionLabel(const QString& name) const;
    MainMenu& menu() const { return *menu_; }
    bool isConnectedView() const;
    QString iniPath() const;
    // The workstation's settings file, which the windows store their placement in.
    settings::IniFile& settings() const { return *ini_; }
    // The user's key box that protects the passwords of the settings file.
    secret::SecretBox& secretBox();

    // The automatic mail steps after a successful connection; they may raise
    // the update-arrived flag.
    void setAutomaticMail(std::function<void(bool& updateArrived)> mail) {
        mail_ = std::move(mail);
    }
    // The date the reporting-period reminder compares with.
    void setClock(std::function<QDate()> today) { today_ = std::move(today); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct PaneWidgets {
        QGroupBox* box = nullptr;
        widgets::DbGrid* grid = nullptr;
        QMenu* popup = nullptr;
    };

    void FormCreate(const QString& iniPath);
    void FormActivate();
    bool FormKeyDown(QKeyEvent& event);
    bool dnaUniversalBeforeAction(widgets::DbNavigator::Button button);
    void dbgrTitleBtnClick(widgets::DbGrid& grid, const QString& fieldName);
    void showEntryDialog();
    const MainPaneSpec* currentPane() const;
    dataset::Dataset* currentDataset() const;
    void focusPane(MainPane pane);
    void buildSessionLabels();
    void buildPanes();
    QGroupBox* buildPane(const MainPaneSpec& spec);
    void buildNavigationPanel();
    void wireInputMenu();
    void wireWindows();
    void buildStatusBar();
    void restoreStoredProperties();
    void saveStoredProperties();
    void labelsToSession();
    void sessionToLabels();
    void setWorkingAreaVisible(bool visible);

    data::TdmMain& dm_;
    data::Messages& messages_;
    std::unique_ptr<settings::IniFile> ini_;
    std::unique_ptr<secret::SecretBox> secrets_;
    std::unique_ptr<MainMenu> menu_;
    std::function<void(bool&)> mail_;
    std::function<QDate()> today_;
    QWidget* labelHolder_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QSplitter* documents_ = nullptr;
    std::array<PaneWidgets, 4> panes_;
    QGroupBox* gbSklad_ = nullptr;
    QGroupBox* gbRashod_ = nullptr;
    QGroupBox* gbPrihod_ = nullptr;
    QWidget* paUniversal_ = nullptr;
    widgets::DbNavigator* dnaUniversal_ = nullptr;
    QToolButton* sbRefresh_ = nullptr;
    QLabel* laCurrRashod_ = nullptr;
    QLabel* laCurrPrihod_ = nullptr;
    widgets::DbGrid* current_ = nullptr;
    QList<QLabel*> panels_;
    QString openDialogFileName_;
};

} // namespace torvek::app
