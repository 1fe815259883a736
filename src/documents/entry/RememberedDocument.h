#pragma once

#include <QList>
#include <QString>

class QLabel;
class QWidget;

namespace torvek::dataset {
class Dataset;
}

namespace torvek::settings {
class IniFile;
}

namespace torvek::documents {

// The values of the last document for which OK was pressed, kept in the
// captions of hidden labels so that they survive between dialogs and runs:
// loaded from section "Main" of the settings file when the dialog is made
// and saved there when it closes (laNum_Dok1_Caption and so on).
class RememberedDocument {
public:
    // A hidden label and the field of the row whose value it keeps.
    struct Value {
        const char* label;
        const char* field;
    };

    RememberedDocument(QWidget& dialog, settings::IniFile& ini, QList<Value> values);

    // Copies the row's fields into the captions as text: a date in the short
    // date form, an empty number as "0".
    void remember(dataset::Dataset& row);
    // Sets the row's fields from the captions; a caption that is empty (nothing
    // was remembered yet) leaves its field as it is.
    void restore(dataset::Dataset& row) const;
    // Writes the captions into the settings file and saves it.
    void save() const;

private:
    struct Kept {
        QLabel* label;
        QString field;
    };

    QList<Kept> kept_;
    settings::IniFile& ini_;
};

} // namespace torvek::documents
