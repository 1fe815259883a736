/*
 * Connects four main menu items to the windows they open. Each trigger builds a fresh window on
 * the stack, hands it to showModal and destroys it when that returns, so no list state is kept
 * between openings.
 */
#include "DocumentListsMenu.h"

#include "MainMenu.h"
#include "TfmMain.h"

#include "documents/lists/TfmOneMat.h"
#include "documents/lists/TfmOstatky.h"
#include "documents/lists/TfmPrihod.h"
#include "documents/lists/TfmRashod.h"

#include <QAction>

namespace torvek::app {

namespace {

void opens(TfmMain& main, const char* path, const std::function<void()>& run) {
    // The path must match the menu's captions, ampersands included.
    QAction* action = main.menu().action(QString::fromUtf8(path));
    MainMenu::markAvailable(action);
    QObject::connect(action, &QAction::triggered, &main, run);
}

template <class Window>
void opensList(TfmMain& main, data::TdmMain& dm, const char* path,
               const DocumentListsMenu::ShowModal& showModal) {
    // showModal is copied into the handler, but main and dm are held by reference and must outlive
    // the connection.
    opens(main, path, [&main, &dm, showModal] {
        Window window(dm, main.settings(), &main);
        showModal(window);
    });
}

} // namespace

void DocumentListsMenu::wire(TfmMain& main, data::TdmMain& dm, const ShowModal& showModal) {
    opensList<documents::TfmOstatky>(main, dm, "&Справочники/О&статки", showModal);
    opensList<documents::TfmPrihod>(main, dm, "&Справочники/При&ход", showModal);
    opensList<documents::TfmRashod>(main, dm, "&Справочники/Расхо&д", showModal);
    opens(main, "&Ввод/Движения материала за период", [&main, &dm, showModal] {
        // This window takes no settings, so it cannot go through opensList.
        documents::TfmOneMat window(dm, &main);
        showModal(window);
    });
}

} // namespace torvek::app
