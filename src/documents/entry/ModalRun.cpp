/*
 * Keeps the dialog's result, then clears the focus before the caller can destroy it.
 */
#include "ModalRun.h"

#include <QDialog>

namespace torvek::documents {

int ModalRun::exec(QDialog& dialog) {
    const int result = dialog.exec();
    if (QWidget* focused = dialog.focusWidget())
        focused->clearFocus();
    return result;
}

} // namespace torvek::documents
