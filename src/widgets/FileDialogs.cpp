/*
 * Builds a Qt file dialog, shows it modally and returns the one path chosen. The public methods
 * differ only in the accept mode, file mode and filter they pass to chosen, which sets up the
 * dialog, runs it and maps a cancel to an empty text. The dialog lives on the stack, so its
 * children, the proxy model among them, go with it.
 */
#include "FileDialogs.h"

#include "FileDetailsInRussian.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QSplitter>
#include <QTreeView>

namespace torvek::widgets {

namespace {

const QSize dialogSize(760, 460);
constexpr int sidebarWidth = 130;
// The columns of the details view.
constexpr int typeColumn = 2;
constexpr int dateColumn = 3;

QString chosen(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
               QFileDialog::AcceptMode mode, QFileDialog::FileMode files) {
    QFileDialog dialog(parent, caption, start, filter);
    // The same dialog on every desktop, with the details in Russian.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(files);
    if (files == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    // The proxy and the child widgets sought below belong to Qt's own dialog, so the native one
    // has to be ruled out before this line.
    dialog.setProxyModel(new FileDetailsInRussian(&dialog));
    dialog.resize(dialogSize);
    // Room for the whole date and a type such as "Текстовый документ".
    // The places at the left whole ("Компьютер").
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes({sidebarWidth, dialogSize.width() - sidebarWidth});
    // The name is internal to Qt's dialog, hence the null check: if the view is not found, the
    // default column widths stay.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        const QFontMetrics metrics = details->fontMetrics();
        // Measured in the view's own font, plus a margin: a text 120 pixels wide gives a column of
        // 136.
        details->header()->resizeSection(
            typeColumn, metrics.horizontalAdvance(QStringLiteral("Текстовый документ")) + 16);
        details->header()->resizeSection(
            dateColumn, metrics.horizontalAdvance(QStringLiteral("00.00.0000 00:00")) + 24);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

QString FileDialogs::openFile(QWidget* parent, const QString& caption, const QString& start,
                              const QString& filter) {
    return chosen(parent, caption, start, filter, QFileDialog::AcceptOpen,
                  QFileDialog::ExistingFile);
}

QString FileDialogs::saveFile(QWidget* parent, const QString& caption, const QString& start,
                              const QString& filter) {
    // AnyFile lets the user name a file that does not exist yet.
    return chosen(parent, caption, start, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString FileDialogs::directory(QWidget* parent, const QString& caption, const QString& start) {
    return chosen(parent, caption, start, QString(), QFileDialog::AcceptOpen,
                  QFileDialog::Directory);
}

} // namespace torvek::widgets
