/*
 * Builds the main window's menu from a flat table of caption paths and controls which items can be
 * chosen. The constructor creates the submenus on first mention and adds every item disabled and
 * marked as not available. Code that implements an item finds it with action() and opens it with
 * markAvailable(). setConnected() then enables the connection-bound entries only when there is a
 * connection and the item is available; since markAvailable() enables at once, a setConnected()
 * call after the wiring brings those items into line with the connection.
 */
#include "MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace torvek::app {

namespace {

// One row for each item that can be chosen; the submenus follow from the paths. Rows appear on
// screen in table order. A caption cannot contain '/', which separates the levels, and its '&' is
// part of the text that look-ups compare.
struct Item {
    const char* path; // captions from the menu bar down, separated by '/'
    bool connection;  // switched by the connection state
    // A hidden item is still created and can be found by its path; it is just not shown.
    bool hidden = false;
};

// The menu as the storekeeper knows it; captions carry their accelerators.
const Item items[] = {
    {"&Ввод/Сменить текущую часть", true},
    {"&Ввод/&Картотека поставщиков/&Добавить", true},
    {"&Ввод/&Картотека поставщиков/&Редактировать", true},
    {"&Ввод/&Картотека поставщиков/&Удалить", true},
    {"&Ввод/&Остатки/&Добавить", true},
    {"&Ввод/&Остатки/&Редактировать", true},
    {"&Ввод/&Остатки/&Удалить", true},
    {"&Ввод/&Приход/&Добавить", true},
    {"&Ввод/&Приход/&Редактировать", true},
    {"&Ввод/&Приход/&Удалить", true},
    {"&Ввод/&Расход/&Добавить", true},
    {"&Ввод/&Расход/&Редактировать", true},
    {"&Ввод/&Расход/&Удалить", true},
    {"&Ввод/Пробег автотранспорта", false},
    {"&Ввод/Движения материала за период", true},
    {"&Ввод/Расход с материалов в забалансовый 30", true},
    {"&Ввод/&Выход", false},
    {"&Формы/Требование-накладная без кол-ва", true, true},
    {"&Формы/Ведомость прихода", true},
    {"&Формы/Ведомость расхода", true},
    {"&Формы/Оборотная ведомость", true},
    {"&Формы/Журнал-ордер № 10, часть 1", true},
    {"&Формы/Журнал-ордер № 10, часть 2", true},
    {"&Формы/Карточка учета материалов", true},
    {"&Формы/Приходный ордер", true},
    {"&Формы/Требование-накладная", true},
    {"&Формы/Накладная на отпуск материалов на сторону", true},
    {"&Формы/Ведомость расхода &ГСМ", true},
    {"&Формы/Ведомость расхода ГСМ без суммы", true},
    {"&Формы/Остатки по &группе материалов", true},
    {"&Формы/&Остатки в Ульмск", true},
    {"&Формы/&Инвентаризация/Инвентарная опись", true},
    {"&Формы/&Инвентаризация/Сличительная ведомость", true},
    {"&Формы/&Инвентаризация/Ведомость учета результатов, выявленных инвентаризацией", true},
    {"&Формы/&Инвентаризация/Опись ценностей, сданных на ответственное хранение", true},
    {"&Формы/&Инвентаризация/Опись ТМЦ, поступивших во время инвентаризации", true},
    {"&Формы/&Инвентаризация/Опись ТМЦ, выбывших во время инвентаризации", true},
    {"&Экспорт/Ведомость прихода -> html", true},
    {"&Экспорт/Ведомость расхода -> html", true},
    {"&Справочники/&Материалы", true},
    {"&Справочники/По&лучатели\\поставщики", true},
    {"&Справочники/Объекты списания", false},
    {"&Справочники/Страны происхождения", false},
    {"&Справочники/О&статки", true},
    {"&Справочники/При&ход", true},
    {"&Справочники/Расхо&д", true},
    {"&Справочники/Импорт данных из старого АРМа материалов БРАНЕКС/&Импорт материалов", true},
    {"&Справочники/Импорт данных из старого АРМа материалов БРАНЕКС/Им&порт "
     "получателей\\поставщиков",
     true},
    {"&Справочники/Импорт данных из старого АРМа материалов БРАНЕКС/Имп&орт остатков", true},
    {"&Справочники/Импорт данных из старого АРМа материалов БРАНЕКС/Импо&рт прихода", true},
    {"&Справочники/Импорт данных из старого АРМа материалов БРАНЕКС/Импор&т расхода", true},
    {"&Справочники/Импорт групп", false, true},
    {"С&ервис/&Калькулятор", false},
    {"С&ервис/&Настройки АРМа", false},
    {"С&ервис/Электронная почта", false},
    {"А&дминистрирование/&Выбор отчетного периода", true},
    {"А&дминистрирование/&Конец отчетного периода", true},
    {"А&дминистрирование/&Удаление нулевых записей в остатках", true},
    {"А&дминистрирование/Удаление &остатков за текущий период", true},
    {"А&дминистрирование/Удаление &прихода за текущий период", true},
    {"А&дминистрирование/Удаление &расхода за текущий период", true},
    {"А&дминистрирование/О програ&мме", false},
    {"А&дминистрирование/История изменений", false},
    {"А&дминистрирование/По&дключенные пользователи", true},
    {"А&дминистрирование/Состояние таблиц репликации", true},
    {"А&дминистрирование/Статистика сервера БД", true},
};

// Name of the dynamic property that records whether an item has been opened by markAvailable().
constexpr const char* availableProperty = "torvekAvailable";

// Returns the submenu with this title, creating it when the parent has none yet. Titles are
// compared with their accelerators, so "&Ввод" and "Ввод" would become two menus.
QMenu* submenu(QWidget* parent, const QString& title) {
    const auto actions = parent->actions();
    for (QAction* action : actions)
        if (action->menu() && action->text() == title)
            return action->menu();
    // addMenu does not take ownership of a menu, so the parent given here is what deletes it. The
    // parent is either the menu bar or a menu made by an earlier call, which the cast below relies
    // on.
    auto* menu = new QMenu(title, parent);
    if (auto* bar = qobject_cast<QMenuBar*>(parent))
        bar->addMenu(menu);
    else
        static_cast<QMenu*>(parent)->addMenu(menu);
    return menu;
}

} // namespace

MainMenu::MainMenu(QMenuBar* bar) : bar_(bar) {
    for (const Item& item : items) {
        const QStringList path = QString::fromUtf8(item.path).split(QLatin1Char('/'));
        QWidget* parent = bar_;
        // Stops before the last part, which is the item itself. "&Ввод/&Приход/&Добавить" has
        // three parts, so i runs over 0 and 1, giving the menu "&Ввод" and within it "&Приход";
        // "&Добавить" is then added to the latter.
        for (qsizetype i = 0; i + 1 < path.size(); ++i) {
            QMenu* menu = submenu(parent, path[i]);
            // A whole menu that needs the connection is switched as one item.
            if (item.connection &&
                (path[i] == QStringLiteral("&Формы") || path[i] == QStringLiteral("&Экспорт"))) {
                // The same menu comes up again for each of its rows, but is to be listed once.
                if (!connectionActions_.contains(menu->menuAction()))
                    connectionActions_ << menu->menuAction();
            }
            parent = menu;
        }
        // The cast needs a path of at least two parts, as all rows have; with a single part the
        // parent would still be the menu bar.
        auto* action = static_cast<QMenu*>(parent)->addAction(path.last());
        action->setVisible(!item.hidden);
        // The windows behind the items come with later releases; until then
        // the item says so and cannot be chosen.
        action->setProperty(availableProperty, false);
        action->setEnabled(false);
        action->setToolTip(QStringLiteral("Ещё не доступно"));
        // Listed even though it is not available yet; setConnected() checks that each time, so an
        // item opened later needs no further registration.
        if (item.connection)
            connectionActions_ << action;
    }
}

// Walks down one level for each part of the path and gives null when a caption is not found or
// when an entry in the middle has no submenu. A path that ends at a submenu gives that menu's own
// action. Should a level hold the same caption twice, the last one is taken.
QAction* MainMenu::action(const QString& path) const {
    const QStringList parts = path.split(QLatin1Char('/'));
    QList<QAction*> level = bar_->actions();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QAction* found = nullptr;
        for (QAction* candidate : level)
            if (candidate->text() == parts[i])
                found = candidate;
        if (!found)
            return nullptr;
        if (i + 1 == parts.size())
            return found;
        if (!found->menu())
            return nullptr;
        level = found->menu()->actions();
    }
    // split() gives at least one part even for an empty path, so the loop returns before this
    // line.
    return nullptr;
}

bool MainMenu::available(QAction* action) {
    const QVariant flag = action->property(availableProperty);
    // The menu actions in the connection list never get the property, and a missing flag counts as
    // available, so whole menus follow the connection alone.
    return !flag.isValid() || flag.toBool();
}

// The action must not be null, which is what action() gives for an unknown path. The item is
// enabled at once, whatever the state of the connection.
void MainMenu::markAvailable(QAction* action) {
    action->setProperty(availableProperty, true);
    action->setToolTip(QString());
    action->setEnabled(true);
}

void MainMenu::setConnected(bool connected) {
    // as_const keeps the loop from detaching the Qt list, which would copy it if it were shared.
    for (QAction* action : std::as_const(connectionActions_))
        action->setEnabled(connected && available(action));
}

} // namespace torvek::app
