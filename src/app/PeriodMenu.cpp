/*
 * Connects menu items to the period operations through one table of caption paths and member
 * functions. The constructor looks up each action, marks it available and makes its trigger run
 * the operation inside the default error box.
 */
#include "PeriodMenu.h"

#include "MainMenu.h"

#include "widgets/BusyCursor.h"
#include "widgets/DefaultErrorBox.h"

#include <QAction>

namespace torvek::app {

namespace {

using Operation = void (data::PeriodOperations::*)();

struct PeriodItem {
    const char* path;
    Operation operation;
};

// A path must match the menu's captions exactly, ampersands included.
const PeriodItem periodItems[] = {
    {"А&дминистрирование/&Конец отчетного периода", &data::PeriodOperations::EndMonthClick},
    {"А&дминистрирование/&Удаление нулевых записей в остатках",
     &data::PeriodOperations::DelNullOstClick},
    {"А&дминистрирование/Удаление &остатков за текущий период",
     &data::PeriodOperations::DelOstClick},
    {"А&дминистрирование/Удаление &прихода за текущий период",
     &data::PeriodOperations::DelPrihClick},
    {"А&дминистрирование/Удаление &расхода за текущий период",
     &data::PeriodOperations::DelRashClick},
    {"&Ввод/Расход с материалов в забалансовый 30", &data::PeriodOperations::mnuMatToZabClick},
};

// The cursor object is a local, so it is destroyed when the call returns and also when it throws.
void withHourglass(const std::function<void()>& call) {
    const widgets::BusyCursor hourglass;
    call();
}

} // namespace

PeriodMenu::PeriodMenu(data::TdmMain& dm, const MainMenu& menu, QObject* parent)
    : QObject(parent), operations_(dm, withHourglass) {
    for (const PeriodItem& item : periodItems) {
        QAction* action = menu.action(QString::fromUtf8(item.path));
        MainMenu::markAvailable(action);
        // The operation is copied into the lambda; passing this as context drops the connection
        // together with the PeriodMenu.
        connect(action, &QAction::triggered, this, [this, operation = item.operation] {
            widgets::DefaultErrorBox::run([&] { (operations_.*operation)(); });
        });
    }
}

} // namespace torvek::app
