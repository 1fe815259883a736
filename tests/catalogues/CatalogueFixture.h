#pragma once

#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "data/TdmMain.h"
#include "platform/settings/IniFile.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantList>

#include <functional>
#include <memory>

namespace torvek::test {

// The demo workstation database for a test suite and, for each test, a data
// module connected to it and opened for the demo's month (part 0) with own
// warehouse 000001, a settings file in a fresh folder, and message boxes
// recorded instead of shown.
class CatalogueFixture {
public:
    CatalogueFixture();
    ~CatalogueFixture();

    // A fresh session and data module; the database keeps what earlier tests
    // committed unless they put it back.
    void reset(bool singleWarehouse = false);

    data::TdmMain& dm() { return *dm_; }
    ScriptedMessages& messages() { return *messages_; }
    settings::IniFile& ini() { return *ini_; }

    // Statements and reads on the data module's own transaction; exec commits.
    void exec(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    static QDate periodStart();

private:
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<ScriptedMessages> messages_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<settings::IniFile> ini_;
    std::unique_ptr<data::TdmMain> dm_;
};

// Runs `drive` on the modal dialog of type T once it is shown (by the call
// that follows), and rejects it if `drive` leaves it open, so that a failed
// check never leaves a test waiting.
template <class T> void whenModal(std::function<void(T&)> drive) {
    QTimer::singleShot(0, [drive] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog) {
            qWarning("no modal dialog of the expected type");
            return;
        }
        drive(*dialog);
        if (dialog->isVisible() && QApplication::activeModalWidget() == dialog)
            dialog->reject();
    });
}

} // namespace torvek::test
