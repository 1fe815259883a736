#pragma once

#include <functional>

class QDialog;

namespace torvek::data {
class TdmMain;
}

namespace torvek::app {

class TfmMain;

// The main menu's items for the balances, receipts and issues lists and for
// one material's movements: each opens its window modally, which goes when
// it closes.
class DocumentListsMenu {
public:
    using ShowModal = std::function<void(QDialog&)>;

    static void wire(TfmMain& main, data::TdmMain& dm, const ShowModal& showModal);
};

} // namespace torvek::app
