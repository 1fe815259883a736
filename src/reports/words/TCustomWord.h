#pragma once

#include "reports/words/WordEnums.h"

#include <QObject>
#include <QString>

namespace torvek::reports::words {

// The base of the non-visual components that spell a number in words. Text is
// computed from the current properties on every read and cannot be assigned;
// OnChange is raised after Value changes, never when the same value is
// assigned again. The integer Value and the case are kept here for the
// descendants to publish.
class TCustomWord : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text STORED false)

public:
    virtual QString Text() const = 0;

Q_SIGNALS:
    void OnChange();

protected:
    explicit TCustomWord(QObject* parent);

    qint64 Value() const { return value_; }
    void setValue(qint64 value);

    enumPad Padeg() const { return padeg_; }
    void setPadeg(enumPad padeg) { padeg_ = padeg; }

private:
    qint64 value_ = 0;
    enumPad padeg_ = wpI;
};

} // namespace torvek::reports::words
