#pragma once

#include <QString>

namespace torvek::data {

// What the data module may change on the main window without knowing it.
class MainView {
public:
    enum Panel {
        UserPanel = 0,
        CountsPanel = 1,
        PeriodPanel = 2,
        VersionPanel = 3,
        PartPanel = 4,
        ImportPanel = 5
    };

    virtual ~MainView() = default;
    virtual void setStatusText(int panel, const QString& text) = 0;
};

} // namespace torvek::data
