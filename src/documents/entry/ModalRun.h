#pragma once

class QDialog;

namespace torvek::documents {

// Shows a dialog modally; afterwards its focused control loses the focus
// while the dialog still exists, so nothing reacts to the focus leaving a
// control that is half destroyed.
class ModalRun {
public:
    static int exec(QDialog& dialog);
};

} // namespace torvek::documents
