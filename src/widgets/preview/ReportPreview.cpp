/*
 * Shows a report page by page in a scroll area, with a toolbar for paging, zooming, printing and
 * saving as PDF. The current page and the zoom are kept in the PreviewPage alone. Paging commands
 * are expected to go through showPage and zoom commands go through setZoom; both clamp the value,
 * pass it to the page and call updateState, which brings labels and buttons into line. The page
 * count is read once, at construction, and the report is held by reference, so it must outlive the
 * dialog.
 */
#include "widgets/preview/ReportPreview.h"

#include "widgets/FileDialogs.h"
#include "widgets/preview/PreviewPage.h"

#include "reports/engine/Report.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace torvek::widgets {

namespace {

constexpr qreal zoomStep = 1.25;

} // namespace

ReportPreview::ReportPreview(reports::Report& report, QWidget* parent)
    : QDialog(parent), report_(report), pageCount_(report.pageCount()),
      page_(new PreviewPage(report)), scroll_(new QScrollArea), pageLabel_(new QLabel),
      zoomLabel_(new QLabel), toolBar_(new QToolBar) {
    setWindowTitle(QStringLiteral("Просмотр: ") + report.documentName());
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setWindowState(windowState() | Qt::WindowMaximized);

    addCommand(QStringLiteral("Печать..."), QKeySequence::Print, &ReportPreview::print);
    addCommand(QStringLiteral("Сохранить в PDF..."), QKeySequence::Save, &ReportPreview::saveAsPdf);
    toolBar_->addSeparator();
    first_ = addCommand(QStringLiteral("Первая"), QKeySequence(Qt::CTRL | Qt::Key_Home),
                        &ReportPreview::firstPage);
    previous_ = addCommand(QStringLiteral("Предыдущая"), QKeySequence(Qt::Key_PageUp),
                           &ReportPreview::previousPage);
    toolBar_->addWidget(pageLabel_);
    next_ = addCommand(QStringLiteral("Следующая"), QKeySequence(Qt::Key_PageDown),
                       &ReportPreview::nextPage);
    last_ = addCommand(QStringLiteral("Последняя"), QKeySequence(Qt::CTRL | Qt::Key_End),
                       &ReportPreview::lastPage);
    toolBar_->addSeparator();
    addCommand(QStringLiteral("Мельче"), QKeySequence::ZoomOut, &ReportPreview::zoomOut);
    toolBar_->addWidget(zoomLabel_);
    addCommand(QStringLiteral("Крупнее"), QKeySequence::ZoomIn, &ReportPreview::zoomIn);
    addCommand(QStringLiteral("По ширине"), QKeySequence(Qt::CTRL | Qt::Key_0),
               &ReportPreview::fitWidth);
    toolBar_->addSeparator();
    addCommand(QStringLiteral("Закрыть"), QKeySequence(), &ReportPreview::reject);

    // The scroll area takes ownership of the page, which was created without a parent. It leaves
    // the page at its own fixed size and scrolls over it.
    scroll_->setWidget(page_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(scroll_, 1);
    // Has to follow the addCommand calls above, since it uses the four paging actions they return.
    updateState();
}

// The window-wide shortcut works wherever the focus is in the dialog, so Page Up and Page Down
// turn pages instead of scrolling. An empty key, as for the close command, gives a tooltip without
// brackets.
QAction* ReportPreview::addCommand(const QString& text, const QKeySequence& key,
                                   void (ReportPreview::*slot)()) {
    QAction* action = toolBar_->addAction(text, this, slot);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(key.isEmpty() ? text
                                     : QStringLiteral("%1 (%2)").arg(
                                           text, key.toString(QKeySequence::NativeText)));
    return action;
}

int ReportPreview::currentPage() const {
    return page_->pageIndex();
}

qreal ReportPreview::zoom() const {
    return page_->zoom();
}

// Page indexes count from 0, the text from 1: index 0 of 5 pages reads "Страница 1 из 5".
QString ReportPreview::pageText() const {
    return QStringLiteral("Страница %1 из %2").arg(currentPage() + 1).arg(pageCount_);
}

// Any index is accepted: with 5 pages, 7 shows index 4 and -1 shows index 0. The inner max keeps
// the upper bound at 0 for a report without pages, as std::clamp needs bounds in order. Asking for
// the page already shown keeps the scroll position; a new page starts at its top.
void ReportPreview::showPage(int index) {
    const int page = std::clamp(index, 0, std::max(0, pageCount_ - 1));
    if (page == currentPage())
        return;
    page_->setPageIndex(page);
    scroll_->verticalScrollBar()->setValue(0);
    updateState();
}

void ReportPreview::setZoom(qreal zoom) {
    page_->setZoom(std::clamp(zoom, minimumZoom, maximumZoom));
    updateState();
}

// Steps multiply, so zooming in from 1 gives 1.25 and then 1.5625, and zooming out takes the same
// way back unless a limit cut a step short.
void ReportPreview::zoomIn() {
    setZoom(zoom() * zoomStep);
}

void ReportPreview::zoomOut() {
    setZoom(zoom() / zoomStep);
}

// The page's width grows with the zoom, so the zoom is scaled by room over width: a page 800 wide
// at zoom 1 with room for 1200 gets 1.5. setZoom may still clamp the result.
void ReportPreview::fitWidth() {
    const int room = scroll_->viewport()->width() - 2 * scroll_->frameWidth();
    const int width = page_->width();
    if (room > 0 && width > 0)
        setZoom(zoom() * room / width);
}

void ReportPreview::updateState() {
    pageLabel_->setText(QStringLiteral("  %1  ").arg(pageText()));
    zoomLabel_->setText(QStringLiteral("  %1%  ").arg(qRound(zoom() * 100)));
    first_->setEnabled(currentPage() > 0);
    previous_->setEnabled(currentPage() > 0);
    // On the last of 3 pages the index is 2, and 2 + 1 < 3 is false. Without pages all four paging
    // buttons are off.
    next_->setEnabled(currentPage() + 1 < pageCount_);
    last_->setEnabled(currentPage() + 1 < pageCount_);
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts from the report's paper and orientation; what
    // the user then changes is in the printer passed to the report.
    printer.setPageLayout(report_.pageSetup().pageLayout());
    printer.setDocName(report_.documentName());
    QPrintDialog dialog(&printer, this);
    // The dialog counts pages from 1.
    dialog.setMinMax(1, pageCount_);
    if (dialog.exec() == QDialog::Accepted)
        report_.print(printer);
}

void ReportPreview::saveAsPdf() {
    QString name = report_.documentName();
    // A slash in the document name would be read as a folder separator: "12/3" is offered as
    // "12-3.pdf".
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString path = FileDialogs::saveFile(this, QStringLiteral("Сохранить в PDF"),
                                               name + QStringLiteral(".pdf"),
                                               QStringLiteral("Документы PDF (*.pdf)"));
    // An empty path means no file was chosen and ends the command silently; only a failed write is
    // reported.
    if (!path.isEmpty() && !savePdf(path))
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("Не удалось записать файл %1").arg(path));
}

bool ReportPreview::savePdf(const QString& path) {
    return report_.writePdf(path);
}

} // namespace torvek::widgets
