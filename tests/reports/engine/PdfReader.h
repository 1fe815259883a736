#pragma once

#include <QList>
#include <QRectF>
#include <QStringList>

// Reads a PDF back with poppler's command-line tools.
struct PdfWord {
    QString text;
    QRectF box; // points from the page's top left corner
};

struct PdfPageWords {
    QList<PdfWord> words;

    QList<PdfWord> matching(const QString& text) const;
    bool contains(const QString& text) const { return !matching(text).isEmpty(); }
};

struct PdfInfo {
    int pages = 0;
    QSizeF pageSize; // points, as pdfinfo reports the first page
};

class PdfReader {
public:
    // pdftotext -layout, one text per page.
    static QStringList layoutPages(const QString& path);
    // pdftotext -bbox: every word with its box, per page.
    static QList<PdfPageWords> words(const QString& path);
    static PdfInfo info(const QString& path);

private:
    static QString run(const QString& program, const QStringList& arguments);
};
