#pragma once

#include "data/period/PeriodOperations.h"

#include <QObject>

namespace torvek::data {
class TdmMain;
}

namespace torvek::app {

class MainMenu;

// The month-end items of the main menu: the period close, the zero-balance
// clean-up and the three period deletions under "А&дминистрирование", and
// the transfer to account 30 under "&Ввод". The long server calls show the
// hourglass; a database error ends in the default error box.
class PeriodMenu : public QObject {
    Q_OBJECT

public:
    PeriodMenu(data::TdmMain& dm, const MainMenu& menu, QObject* parent = nullptr);

private:
    data::PeriodOperations operations_;
};

} // namespace torvek::app
