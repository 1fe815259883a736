/*
 * Lays out a row of tool buttons and turns clicks into calls on the dataset behind source_. A
 * click goes to press, which asks beforeAction_ first, hands the dataset to act and then
 * recomputes the buttons. Signals of the data source lead to updateButtons as well. A Button value
 * is also the index into looks and buttons_, so the enum and both arrays have to keep the same
 * order.
 */
#include "DbNavigator.h"

#include "DefaultErrorBox.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace torvek::widgets {

namespace {

struct Look {
    const char* objectName;
    const char* symbol;
    const char* hint;
};

// One entry per Button value, in the enum's order: looks[4] is Insert. An entry out of place would
// give a button another one's symbol and hint while it still did its own action.
constexpr std::array<Look, DbNavigator::buttonCount> looks{{
    {"nbFirst", "|◀", "Первый"},
    {"nbPrior", "◀", "Предыдущий"},
    {"nbNext", "▶", "Следующий"},
    {"nbLast", "▶|", "Последний"},
    {"nbInsert", "+", "Вставить запись"},
    {"nbDelete", "−", "Удалить запись"},
    {"nbEdit", "✎", "Редактировать"},
    {"nbPost", "✓", "Запомнить"},
}};

} // namespace

DbNavigator::DbNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Follows the font: a height of 16 gives buttons of at least 30 by 26.
    const int side = fontMetrics().height() + 10;
    for (int index = 0; index < buttonCount; ++index) {
        const Look& look = looks[static_cast<size_t>(index)];
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(look.objectName));
        button->setText(QString::fromUtf8(look.symbol));
        button->setToolTip(QString::fromUtf8(look.hint));
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(side + 4, side);
        const auto which = static_cast<Button>(index);
        connect(button, &QToolButton::clicked, this, [this, which] { press(which); });
        layout->addWidget(button);
        buttons_[static_cast<size_t>(index)] = button;
    }
    updateButtons();
}

QString DbNavigator::hint(Button button) {
    return QString::fromUtf8(looks[static_cast<size_t>(button)].hint);
}

void DbNavigator::setDataSource(dataset::DataSource* source) {
    // Without this, a source bound earlier would go on refreshing the buttons. Disconnecting a
    // connection that was never made does nothing.
    disconnect(dataConnection_);
    disconnect(stateConnection_);
    source_ = source;
    if (source) {
        dataConnection_ =
            connect(source, &dataset::DataSource::dataChanged, this, &DbNavigator::updateButtons);
        stateConnection_ =
            connect(source, &dataset::DataSource::stateChanged, this, &DbNavigator::updateButtons);
    }
    updateButtons();
}

dataset::Dataset* DbNavigator::dataset() const {
    return source_ ? source_->dataset() : nullptr;
}

void DbNavigator::updateButtons() {
    const dataset::Dataset* data = dataset();
    // False without a dataset. Each test below starts with open or uses editing, so data is not
    // dereferenced when null.
    const bool open = data && data->isOpen();
    const bool editing = open && data->isEditing();
    const auto enable = [&](Button which, bool enabled) { button(which)->setEnabled(enabled); };
    enable(Button::First, open && !data->bof());
    enable(Button::Prior, open && !data->bof());
    enable(Button::Next, open && !data->eof());
    enable(Button::Last, open && !data->eof());
    enable(Button::Insert, open && data->canInsert());
    enable(Button::Delete, open && data->canDelete() && !data->isEmpty());
    enable(Button::Edit, open && data->canEdit() && !editing);
    enable(Button::Post, editing);
}

void DbNavigator::press(Button which) {
    // press is public, so it can be called without a click; a disabled button then does nothing.
    if (!button(which)->isEnabled())
        return;
    // Both the handler and the action may delete this widget. alive is null then, and no member is
    // read afterwards.
    const QPointer<DbNavigator> alive(this);
    DefaultErrorBox::run([&] {
        if (beforeAction_ && !beforeAction_(which))
            return;
        // The handler may have bound another dataset, or closed the window.
        if (dataset::Dataset* data = alive ? dataset() : nullptr)
            act(*data, which);
    });
    if (alive)
        updateButtons();
}

void DbNavigator::act(dataset::Dataset& data, Button which) {
    switch (which) {
    case Button::First:
        data.first();
        break;
    case Button::Prior:
        data.prior();
        break;
    case Button::Next:
        data.next();
        break;
    case Button::Last:
        data.last();
        break;
    case Button::Insert:
        data.insert();
        break;
    case Button::Delete:
        data.remove();
        break;
    case Button::Edit:
        data.edit();
        break;
    case Button::Post:
        data.post();
        break;
    }
}

} // namespace torvek::widgets
