#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QKeyEvent;

namespace torvek::widgets {

// Lets a window see the key presses of all its controls before they do, as
// the workstation's windows and dialogs expect: the handler returns true for
// a key it has used, which then goes no further.
class KeyPreview : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<bool(QKeyEvent& event)>;

    KeyPreview(QWidget& window, Handler handler);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    Handler handler_;
};

} // namespace torvek::widgets
