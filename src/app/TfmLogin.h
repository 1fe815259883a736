#pragma once

#include "data/ConnectionSplash.h"

#include <QWidget>

namespace torvek::app {

// The connection splash: a borderless, stay-on-top panel in the middle of the
// screen that tells the user to wait while the data module opens its
// datasets, with a busy bar that moves meanwhile.
class TfmLogin : public QWidget, public data::ConnectionSplash {
    Q_OBJECT

public:
    explicit TfmLogin(QWidget* parent = nullptr);

    void showSplash() override;
    void releaseSplash() override;
};

} // namespace torvek::app
