#pragma once

#include <QVariantHash>

#include <optional>

class QWidget;

namespace torvek::data {
class TdmMain;
}

namespace torvek::documents {

// The search dialogs an entry dialog picks its codes with. Each is shown
// modally and released again; the answer is the chosen row's fields, or
// nothing when the search was closed without OK.
class Lookup {
public:
    // SKLAD and NAIM of a counterparty.
    static std::optional<QVariantHash> counterparty(data::TdmMain& dm, QWidget* parent);
    // KOD_MAT, NAIM and CENA of a material.
    static std::optional<QVariantHash> material(data::TdmMain& dm, QWidget* parent);
    // KOD of a write-off object.
    static std::optional<QVariantHash> writeOffObject(data::TdmMain& dm, QWidget* parent);
};

} // namespace torvek::documents
