#pragma once

#include "app/StartupFixture.h"
#include "support/TestDatabase.h"

#include "app/DocumentMenu.h"

#include <QDate>
#include <QTemporaryDir>

#include <memory>

namespace torvek::test {

// The main window on the demo database at the warehouse whose issues,
// receipts and balances fill the current month, and the answers to the
// dialogs a print command shows: the supplementary information, the range of
// days (the whole reporting period), and the preview, whose document is saved
// as PDF and read back.
class DemoPrintSession {
public:
    // What a command showed: its dialogs in order and the previewed document.
    struct Shown {
        QStringList dialogs;
        QStringList pages;
        int previewPages = 0;
        bool maximised = false;
    };

    DemoPrintSession();

    static QString current(dataset::Dataset& pane, const char* field);

    // A fresh start directory and window for each test; closed after it.
    void open() { fixture_ = std::make_unique<StartupFixture>(); }
    void close() { fixture_.reset(); }

    StartupFixture& fixture() { return *fixture_; }
    app::TfmMain& window() { return fixture_->window(); }
    data::TdmMain& dm() { return fixture_->dm(); }
    ScriptedMessages& messages() { return fixture_->messages(); }
    QDate periodStart() const { return periodStart_; }

    // Starts on the current month with the signatory's name and position,
    // then moves to the warehouse "000002".
    void start();
    app::DocumentMenu::ShowModal answer(Shown& shown, const QString& info);
    // Runs a print command of the window's menu with these answers.
    void click(decltype(&app::DocumentMenu::RasNakladnClick) command,
               const app::DocumentMenu::ShowModal& answers) {
        command(window(), dm(), messages(), answers);
    }

private:
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<StartupFixture> fixture_;
    QTemporaryDir output_;
    QDate periodStart_;
};

} // namespace torvek::test
