#include "ListKeys.h"

#include <QKeyEvent>

namespace torvek::widgets {

namespace {

// A letter key as the Latin and the Russian layouts name it; the Russian
// letters come as their capital's code point.
bool isLetterKey(int key, Qt::Key latin, char16_t russian) {
    return key == latin || key == russian;
}

} // namespace

bool ListKeys::isCtrlAlone(Qt::KeyboardModifiers modifiers) {
    constexpr Qt::KeyboardModifiers held =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return (modifiers & held) == Qt::ControlModifier;
}

ListKeys::Command ListKeys::commandOf(const QKeyEvent& event) {
    const int key = event.key();
    const bool ctrlAlone = isCtrlAlone(event.modifiers());
    if (key == Qt::Key_Insert)
        return Command::Add;
    if (isLetterKey(key, Qt::Key_E, u'У'))
        return Command::Edit;
    if (key == Qt::Key_Escape)
        return Command::Close;
    if (!ctrlAlone)
        return Command::None;
    if (key == Qt::Key_Delete)
        return Command::Delete;
    if (isLetterKey(key, Qt::Key_R, u'К'))
        return Command::Refresh;
    if (isLetterKey(key, Qt::Key_F, u'А'))
        return Command::Search;
    return Command::None;
}

} // namespace torvek::widgets
