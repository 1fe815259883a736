#pragma once

#include "reports/words/NounForms.h"
#include "reports/words/TCustomWord.h"

namespace torvek::reports::words {

// Spells a whole number in words, lower case and without a full stop, in the
// case Padeg, with the gender SexWord of the counted noun and that noun in the
// form the number takes: "двадцать одна штука". With MaskStr the number is
// written in digits through the mask instead ("%2.2d" gives "05").
class TWord : public TCustomWord {
    Q_OBJECT
    Q_PROPERTY(qint64 Value READ Value WRITE setValue NOTIFY OnChange)
    Q_PROPERTY(QString WordFor1 READ WordFor1 WRITE setWordFor1)
    Q_PROPERTY(QString WordFor234 READ WordFor234 WRITE setWordFor234)
    Q_PROPERTY(QString WordFor05_9 READ WordFor05_9 WRITE setWordFor05_9)
    Q_PROPERTY(torvek::reports::words::enumPad Padeg READ Padeg WRITE setPadeg)
    Q_PROPERTY(torvek::reports::words::enumSex SexWord READ SexWord WRITE setSexWord)
    Q_PROPERTY(QString MaskStr READ MaskStr WRITE setMaskStr)

public:
    explicit TWord(QObject* parent = nullptr);

    using TCustomWord::Padeg;
    using TCustomWord::setPadeg;
    using TCustomWord::setValue;
    using TCustomWord::Value;

    // Noun forms after 1, after 2 to 4, and after 0, 5 to 9 and 10 to 20
    // (empty: the form after 2 to 4 serves).
    QString WordFor1() const { return nouns_.one; }
    void setWordFor1(const QString& word) { nouns_.one = word; }
    QString WordFor234() const { return nouns_.twoToFour; }
    void setWordFor234(const QString& word) { nouns_.twoToFour = word; }
    QString WordFor05_9() const { return nouns_.many; }
    void setWordFor05_9(const QString& word) { nouns_.many = word; }

    enumSex SexWord() const { return sex_; }
    void setSexWord(enumSex sex) { sex_ = sex; }

    QString MaskStr() const { return mask_; }
    void setMaskStr(const QString& mask) { mask_ = mask; }

    QString Text() const override;

private:
    NounForms nouns_;
    enumSex sex_ = wsMan;
    QString mask_;
};

} // namespace torvek::reports::words
