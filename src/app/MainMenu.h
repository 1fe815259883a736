#pragma once

#include <QList>
#include <QString>

class QAction;
class QMenuBar;

namespace torvek::app {

// The main window's menu. Items are found by their caption path
// ("&Ввод/&Приход/&Добавить"); the items that need a database connection are
// switched by the connection state, all others stay enabled.
class MainMenu {
public:
    explicit MainMenu(QMenuBar* bar);

    QAction* action(const QString& path) const;
    QList<QAction*> connectionActions() const { return connectionActions_; }
    void setConnected(bool connected);

    // Items whose windows the program does not have yet stay disabled; an
    // item becomes available when its operation is wired.
    static bool available(QAction* action);
    static void markAvailable(QAction* action);

private:
    QMenuBar* bar_;
    QList<QAction*> connectionActions_;
};

} // namespace torvek::app
