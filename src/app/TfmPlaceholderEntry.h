#pragma once

#include <QDialog>

namespace torvek::dataset {
class Dataset;
}

namespace torvek::app {

// Stands in for a pane's entry dialog until the real one is built: it shows
// which row is being inserted or edited, OK posts it as it stands and Cancel
// drops the change. A refused post keeps the dialog open; a successful one
// closes it (the data module may already have closed it after the post).
class TfmPlaceholderEntry : public QDialog {
    Q_OBJECT

public:
    TfmPlaceholderEntry(dataset::Dataset& data, const QString& paneTitle,
                        QWidget* parent = nullptr);

    void okClick();
    void reject() override;

private:
    dataset::Dataset& data_;
};

} // namespace torvek::app
