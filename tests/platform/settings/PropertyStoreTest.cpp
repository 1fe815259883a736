/*
 * Checks that PropertyStore turns a component and a property into one key and reads and writes it
 * within the one section it was built for. Several stores can work on the same IniFile; they
 * change it in memory, and nothing is in the file until save is called on the IniFile itself.
 */
#include "platform/settings/PropertyStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using torvek::settings::IniFile;
using torvek::settings::PropertyStore;
using torvek::settings::StoredProperty;

class PropertyStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keyJoinsComponentAndProperty_data() {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("key");
        QTest::newRow("label caption") << "laFromDate"
                                       << "Caption"
                                       << "laFromDate_Caption";
        // The underscore in the name is not escaped, so a key cannot be cut at its first
        // underscore to get the component back.
        QTest::newRow("underscore in the name") << "laKod_Part"
                                                << "Caption"
                                                << "laKod_Part_Caption";
        QTest::newRow("item index") << "rgPriority"
                                    << "ItemIndex"
                                    << "rgPriority_ItemIndex";
    }
    void keyJoinsComponentAndProperty() {
        QFETCH(QString, component);
        QFETCH(QString, property);
        QFETCH(QString, key);
        QCOMPARE(StoredProperty::key(component, property), key);
    }

    void eachWindowWritesItsOwnSection() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Torvek.ini");
        IniFile ini(path);
        PropertyStore main(ini, "Main");
        PropertyStore mail(ini, "Tfmmail");
        main.write(u"laFromDate", u"Caption", "01.02.2024");
        mail.write(u"edAddrSrv", u"Text", "mail.example.org");
        // Written after the mail entry, but it has to land under [Main] and not at the end of the
        // file.
        main.write(u"gbSklad", u"Width", "265");
        ini.save();

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[Main]\n"
                                            "laFromDate_Caption=01.02.2024\n"
                                            "gbSklad_Width=265\n"
                                            "[Tfmmail]\n"
                                            "edAddrSrv_Text=mail.example.org\n"));
        // A second object loaded from disk makes sure the values below come from the file and not
        // from the memory of the first one.
        IniFile reread(path);
        QVERIFY(reread.load());
        const PropertyStore again(reread, "Main");
        QCOMPARE(again.read(u"laFromDate", u"Caption", "01.01.2000"), QString("01.02.2024"));
        QCOMPARE(again.read(u"laKod_Part", u"Caption", "0"), QString("0"));
        QCOMPARE(again.readInt(u"gbSklad", u"Width", 100), 265);
        // The same component and property exist in [Main], but a store for another section must
        // not see them; with no default given, the result is empty.
        QCOMPARE(PropertyStore(reread, "Tfmmail").read(u"laFromDate", u"Caption"), QString());
    }
};

QTEST_GUILESS_MAIN(PropertyStoreTest)
#include "PropertyStoreTest.moc"
