#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;

namespace torvek::reports {
class Report;
}

namespace torvek::widgets {

class PreviewPage;

// The screen preview of a printed document, maximised: one page at a
// time, with page navigation, zoom, printing through the print dialog and
// saving as PDF. Keys: PgUp/PgDn, Home/End (with Ctrl), Ctrl++/Ctrl+-, Esc
// closes.
class ReportPreview : public QDialog {
    Q_OBJECT

public:
    explicit ReportPreview(reports::Report& report, QWidget* parent = nullptr);

    int pageCount() const { return pageCount_; }
    int currentPage() const;
    qreal zoom() const;
    QString pageText() const;

    void showPage(int index);
    void firstPage() { showPage(0); }
    void previousPage() { showPage(currentPage() - 1); }
    void nextPage() { showPage(currentPage() + 1); }
    void lastPage() { showPage(pageCount_ - 1); }

    static constexpr qreal minimumZoom = 0.25;
    static constexpr qreal maximumZoom = 4;
    void setZoom(qreal zoom);
    void zoomIn();
    void zoomOut();
    // The page's width fills the window.
    void fitWidth();

    // The print dialog, then the pages it chose.
    void print();
    // The file dialog, then the PDF.
    void saveAsPdf();
    bool savePdf(const QString& path);

private:
    QAction* addCommand(const QString& text, const QKeySequence& key,
                        void (ReportPreview::*slot)());
    void updateState();

    reports::Report& report_;
    int pageCount_;
    PreviewPage* page_;
    QScrollArea* scroll_;
    QLabel* pageLabel_;
    QLabel* zoomLabel_;
    QAction* first_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QAction* last_ = nullptr;
    QToolBar* toolBar_;
};

} // namespace torvek::widgets
