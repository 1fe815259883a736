#pragma once

#include "platform/dataset/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QToolButton;

namespace torvek::widgets {

// The navigator: first, prior, next, last, insert, delete, edit and post
// buttons over the dataset behind a data source, which may be changed at any
// time (the main window binds it to the pane that had the focus last). The
// buttons are enabled by the dataset's state: moving up not at the
// beginning, down not at the end, insert, delete and edit only where the
// dataset has the statement for it, post while a row is edited.
//
// Before a button acts, the BeforeAction handler may take the button over:
// it returns false to cancel the navigator's own action.
class DbNavigator : public QWidget {
    Q_OBJECT

public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Edit, Post };
    Q_ENUM(Button)
    static constexpr int buttonCount = 8;
    using BeforeAction = std::function<bool(Button button)>;

    explicit DbNavigator(QWidget* parent = nullptr);

    void setDataSource(dataset::DataSource* source);
    dataset::DataSource* dataSource() const { return source_; }
    dataset::Dataset* dataset() const;
    void setBeforeAction(BeforeAction handler) { beforeAction_ = std::move(handler); }

    QToolButton* button(Button button) const { return buttons_[static_cast<size_t>(button)]; }
    static QString hint(Button button);
    // What a click on an enabled button does.
    void press(Button button);
    void updateButtons();

private:
    void act(dataset::Dataset& data, Button button);

    std::array<QToolButton*, buttonCount> buttons_{};
    QPointer<dataset::DataSource> source_;
    QMetaObject::Connection dataConnection_;
    QMetaObject::Connection stateConnection_;
    BeforeAction beforeAction_;
};

} // namespace torvek::widgets
