#pragma once

#include <QString>
#include <QtTest>

namespace torvek::test {

// Types text key by key as a keyboard would. QTest's own typing takes ASCII
// only; a Cyrillic letter comes as its capital's key code with its text, and
// a character beyond 16 bits (an emoji) as one key with both its halves.
inline void typeText(QWidget* widget, const QString& text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text.at(at);
        if (character.isHighSurrogate() && at + 1 < text.size()) {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(at, 2),
                                Qt::NoModifier);
            ++at;
        } else if (character.unicode() < 128) {
            QTest::keyClick(widget, character.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(character.toUpper().unicode()),
                                QString(character), Qt::NoModifier);
        }
    }
}

// A letter key of the Russian layout, with modifiers.
inline void russianKey(QWidget* widget, QChar letter, Qt::KeyboardModifiers modifiers) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(letter.toUpper().unicode()), QString(letter),
                        modifiers);
}

} // namespace torvek::test
