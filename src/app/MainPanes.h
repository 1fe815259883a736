#pragma once

#include "widgets/DbGrid.h"

#include <QList>
#include <QString>

#include <array>

namespace torvek::dataset {
class DataSource;
}

namespace torvek::data {
class TdmMain;
}

namespace torvek::app {

// The four panes of the main window: the warehouse list on the left and the
// issues, balances and receipts of the selected warehouse on the right.
// Each pane names its group box, grid, columns, data source, pop-up menu
// and its submenu under "&Ввод".
enum class MainPane { Sklad, Rashod, Ostatky, Prihod };

struct MainPaneSpec {
    MainPane pane;
    const char* groupBox;
    const char* groupTitle;
    const char* grid;
    dataset::DataSource data::TdmMain::*source;
    QList<widgets::DbGrid::Column> columns;
    const char* popupMenu;
    // What the pop-up items add, edit and delete ("приход" in "&Добавить приход").
    const char* popupObject;
    const char* inputMenu;
};

// In the order the window lays them out.
const std::array<MainPaneSpec, 4>& mainPanes();
const MainPaneSpec& mainPane(MainPane pane);

} // namespace torvek::app
