#pragma once

#include "TestMaterial.h"

#include "widgets/DbDateEdit.h"
#include "widgets/DbEdit.h"

#include "platform/dataset/Dataset.h"
#include "platform/settings/IniFile.h"

#include <QDialog>
#include <QLocale>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace torvek::test {

// What the entry dialog suites share: the demo workstation with the test
// material, made once for the suite; the material's stock cleared after each
// test; and a dialog's controls found by name. A suite's own init() resets
// the fixture and puts in the stock its tests start from.
class EntryTestCase : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<CatalogueFixture> fixture_;
    std::unique_ptr<TestMaterial> material_;

    data::TdmMain& dm() { return fixture_->dm(); }

    template <class T> static T* child(QWidget& dialog, const char* name) {
        auto* found = dialog.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    static widgets::DbEdit* edit(QWidget& dialog, const char* field) {
        return child<widgets::DbEdit>(dialog, field);
    }
    static QToolButton* button(QWidget& dialog, const char* name) {
        return child<QToolButton>(dialog, name);
    }
    static widgets::DbDateEdit* dateEdit(QWidget& dialog) {
        return child<widgets::DbDateEdit>(dialog, "DATE_DOK");
    }

    static void show(QDialog& dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }

    // Puts the stored row with the key into edit state, as a list window does.
    static void editStored(dataset::Dataset& rows, int key) {
        QVERIFY(rows.refresh());
        QVERIFY(rows.locate(QStringLiteral("IDNUM"), {key}));
        QVERIFY(rows.edit());
    }

    // A value of section "Main" as the settings file holds it on disk.
    QString stored(const QString& key) {
        settings::IniFile file(fixture_->ini().path());
        file.load();
        return file.value(QStringLiteral("Main"), key);
    }

private Q_SLOTS:
    void initTestCase() {
        QLocale::setDefault(QLocale::c());
        fixture_ = std::make_unique<CatalogueFixture>();
        fixture_->reset();
        material_ = std::make_unique<TestMaterial>(*fixture_);
        material_->create();
    }

    void cleanup() { material_->clearStock(); }

    void cleanupTestCase() {
        material_.reset();
        fixture_.reset();
    }
};

} // namespace torvek::test
