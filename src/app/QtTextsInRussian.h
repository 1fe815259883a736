#pragma once

#include <QTranslator>

namespace torvek::app {

// The few of Qt's own texts its Russian translations leave in English: the
// OK button (Latin "OK", a Russian desktop writes "ОК"), the file dialog's
// "Folder" and "Drive". Installed after Qt's own translator, it answers for
// those texts only.
class QtTextsInRussian : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
};

} // namespace torvek::app
