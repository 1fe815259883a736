#pragma once

#include <optional>

#include <QString>

namespace torvek::data {
class Messages;
class TdmMain;
} // namespace torvek::data

namespace torvek::reports {

// Which material and warehouse the material record card is printed for: the
// current row of the document pane of the main window that has the focus.
// The issue pane gives the material and sender, the balance pane the
// balance's material and warehouse, the receipt pane the receipt's material
// and recipient.
class CardMaterialChoice {
public:
    enum class Pane { Other, Rashod, Ostatky, Prihod };

    struct Choice {
        QString material;
        QString warehouse;
    };

    static QString noPaneRefusal() {
        return QStringLiteral("Выберите в окне прихода, остатков или расхода требуемый материал");
    }
    static QString noMaterialRefusal() { return QStringLiteral("Не выбран материал"); }

    // Nothing after an error box: no document pane focused, or its current
    // row names no material.
    static std::optional<Choice> choose(Pane focused, data::TdmMain& dm, data::Messages& messages);
};

} // namespace torvek::reports
