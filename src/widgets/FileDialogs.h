#pragma once

#include <QString>

class QWidget;

namespace torvek::widgets {

// The workstation's file dialogs: Qt's own, in Russian (the translations
// installed at start-up, the details columns through FileDetailsInRussian).
// An empty text when the user cancels.
class FileDialogs {
public:
    static QString openFile(QWidget* parent, const QString& caption, const QString& start,
                            const QString& filter);
    static QString saveFile(QWidget* parent, const QString& caption, const QString& start,
                            const QString& filter);
    static QString directory(QWidget* parent, const QString& caption, const QString& start);
};

} // namespace torvek::widgets
