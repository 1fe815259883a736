/*
 * Checks that IniFile reads and edits a settings file while leaving alone what it was not asked to
 * change. The tests put bytes into a shared temporary directory, load them, edit entries in
 * memory, and compare the text after save or the values after another load. Lookups of sections
 * and keys ignore case, but the spelling already in the file is kept. A missing file only makes
 * load return false, a name or value that does not fit the format raises std::invalid_argument in
 * setValue, and a failed save raises std::runtime_error.
 */
#include "platform/settings/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using torvek::settings::IniFile;

namespace {

// The QFile destructor closes the file, so the bytes are on hand for load as soon as this returns.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Mixes comments, blank lines, spaces around an equals sign, Cyrillic text and a line that is
// neither key nor section, so that losing or tidying up one of them shows in the comparisons.
const char* const sample = "; written by hand\n"
                           "[Main]\n"
                           "laFromDate_Caption=01.03.2024\n"
                           "FormVersion = 2\n"
                           "laNameUser_Caption=Иванов И.И.\n"
                           "\n"
                           "[Custom]\n"
                           "# an administrator's note\n"
                           "Anything=kept\n"
                           "not a key line\n"
                           "\n"
                           "[Tfmmail]\n"
                           "edAddrSrv_Text=mail.example.org\n";

} // namespace

class IniFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(dir_.isValid()); }

    void unchangedFileIsWrittenBackByteForByte_data() {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray lf = sample;
        QByteArray crlf = lf;
        crlf.replace("\n", "\r\n");
        QTest::newRow("LF") << lf << lf;
        // The line ending found in the file is kept; saving does not turn CRLF into LF.
        QTest::newRow("CRLF") << crlf << crlf;
        // Saving completes the last line: chopped(1) removes just the final line feed, and the
        // expected bytes have it back.
        QTest::newRow("no final line break") << lf.chopped(1) << lf;
        // The three bytes of the UTF-8 mark are dropped on saving, and they must not become part
        // of the first line.
        QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + lf << lf;
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void unchangedFileIsWrittenBackByteForByte() {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, saved);
        const QString path = dir_.filePath("Torvek.ini");
        writeBytes(path, original);
        IniFile ini(path);
        // This must be true for the empty row as well, because load tells an existing file from a
        // missing one, not a full one from an empty one.
        QVERIFY(ini.load());
        ini.save();
        QCOMPARE(readBytes(path), saved);
    }

    void editsKeepOrderCaseAndUnknownLines() {
        const QString path = dir_.filePath("Torvek.ini");
        writeBytes(path, sample);
        IniFile ini(path);
        QVERIFY(ini.load());
        // The entry is found despite the capitals, and only its value changes; the expected text
        // still has [Main] and laFromDate_Caption as first spelled.
        ini.setValue("MAIN", "LAFROMDATE_CAPTION", "01.04.2024");
        // A new key goes below the last key of its section and above the blank line that follows,
        // so the blank line still separates [Main] from [Custom].
        ini.setValue("main", "laKod_Part_Caption", "3");
        ini.setValue("Custom", "Anything", "kept");
        // A section that does not exist yet is appended at the end of the file with the spelling
        // given here.
        ini.setValue("TfmOstatInUlmsk", "edPath_Text", "/srv/обмен");
        // Only the key line goes. The [Tfmmail] header stays in the expected text although nothing
        // is left under it.
        ini.remove("tfmMAIL", "edaddrsrv_text");
        ini.save();
        QCOMPARE(QString::fromUtf8(readBytes(path)),
                 QString::fromUtf8("; written by hand\n"
                                   "[Main]\n"
                                   "laFromDate_Caption=01.04.2024\n"
                                   "FormVersion = 2\n"
                                   "laNameUser_Caption=Иванов И.И.\n"
                                   "laKod_Part_Caption=3\n"
                                   "\n"
                                   "[Custom]\n"
                                   "# an administrator's note\n"
                                   "Anything=kept\n"
                                   "not a key line\n"
                                   "\n"
                                   "[Tfmmail]\n"
                                   "[TfmOstatInUlmsk]\n"
                                   "edPath_Text=/srv/обмен\n"));
    }

    void readsValuesAsWritten_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exact") << "Main"
                               << "laNameUser_Caption"
                               << "Иванов И.И.";
        QTest::newRow("other case") << "MAIN"
                                    << "LANAMEUSER_caption"
                                    << "Иванов И.И.";
        // Spaces around the key are ignored, but everything after the equals sign belongs to the
        // value, so "  FormVersion  = 2" gives " 2" with its leading space.
        QTest::newRow("spaces around the key") << "main"
                                               << "FormVersion"
                                               << " 2";
        // Only the first equals sign splits the line; the later ones in a=b=c stay in the value.
        QTest::newRow("equals sign in the value") << "Main"
                                                  << "laDatabaseName_Caption"
                                                  << "host:/db.fdb?a=b=c";
        // A key with nothing after the equals sign is present, so the empty string must come back
        // and not the default passed by the test.
        QTest::newRow("empty value") << "Main"
                                     << "laDBRole_Caption"
                                     << "";
        // Ignoring case has to work beyond ASCII: ПАНЕЛЬ must find [Панель].
        QTest::newRow("Cyrillic names") << "ПАНЕЛЬ"
                                        << "подпись"
                                        << "Отч.период";
        // The second line spells the key in capitals and still counts as the same key, so /tmp/b
        // stays hidden. The repeated section [again] in the next row follows the same rule.
        QTest::newRow("first of a repeated key") << "Main"
                                                 << "laTmpPath_Caption"
                                                 << "/tmp/a";
        QTest::newRow("first of a repeated section") << "Again"
                                                     << "k"
                                                     << "first";
    }
    void readsValuesAsWritten() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const QString path = dir_.filePath("read.ini");
        writeBytes(path, "[Main]\n"
                         "laNameUser_Caption=Иванов И.И.\n"
                         "  FormVersion  = 2\n"
                         "laDatabaseName_Caption=host:/db.fdb?a=b=c\n"
                         "laDBRole_Caption=\n"
                         "laTmpPath_Caption=/tmp/a\n"
                         "LATMPPATH_CAPTION=/tmp/b\n"
                         "[Панель]\n"
                         "Подпись=Отч.период\n"
                         "[Again]\nk=first\n[again]\nk=second\n");
        IniFile ini(path);
        QVERIFY(ini.load());
        QVERIFY(ini.contains(section, key));
        // "default" differs from each expected value, so a failed lookup cannot pass as a hit.
        QCOMPARE(ini.value(section, key, "default"), expected);
    }

    void writtenValuesComeBack_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("Cyrillic") << "Иванов И.И.";
        // The line becomes laNameUser_Caption==a==b=, and splitting at the first equals sign gives
        // back =a==b= whole.
        QTest::newRow("equals signs") << "=a==b=";
        QTest::newRow("empty") << "";
        QTest::newRow("leading and trailing spaces") << "  x  ";
        // These marks have a meaning only at the start of a line, and there the key stands.
        QTest::newRow("semicolon and brackets") << "; [not a section]";
    }
    void writtenValuesComeBack() {
        QFETCH(QString, value);
        const QString path = dir_.filePath("values.ini");
        // Starts empty because load is not called, so nothing that an earlier row left in
        // values.ini gets in.
        IniFile written(path);
        written.setValue("Main", "laNameUser_Caption", value);
        written.save();
        QVERIFY(readBytes(path).contains("laNameUser_Caption=" + value.toUtf8() + "\n"));
        IniFile read(path);
        QVERIFY(read.load());
        QVERIFY(read.contains("Main", "laNameUser_Caption"));
        QCOMPARE(read.value("Main", "laNameUser_Caption", "default"), value);
    }

    void intValueFallsBackToDefault_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("number") << "265" << 265;
        QTest::newRow("negative") << "-1" << -1;
        // Spaces around the digits do not prevent the conversion, although the stored value keeps
        // them.
        QTest::newRow("spaces") << " 137 " << 137;
        // Text that is no number and an empty value both give 7, the default passed by the test,
        // just as a missing key does.
        QTest::newRow("not a number") << "wide" << 7;
        QTest::newRow("empty") << "" << 7;
    }
    void intValueFallsBackToDefault() {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        IniFile ini(dir_.filePath("numbers.ini"));
        ini.setValue("Main", "gbSklad_Width", stored);
        QCOMPARE(ini.intValue("Main", "gbSklad_Width", 7), expected);
        QCOMPARE(ini.intValue("Main", "gbRashod_Height", 7), 7);
    }

    void keysListsEachKeyOnceInFileOrder() {
        const QString path = dir_.filePath("keys.ini");
        writeBytes(path, "[Main]\nB=1\n; note\na=2\nb=3\n[Other]\nc=4\n");
        IniFile ini(path);
        QVERIFY(ini.load());
        ini.setValue("main", "C", "5");
        // B=1 and b=3 are one key, listed once, at its first position and in its first spelling. C
        // joins at the end of [Main], and c from [Other] does not appear.
        QCOMPARE(ini.keys("MAIN"), QStringList({"B", "a", "C"}));
        // Both lines of the repeated key have to go. If only B=1 were removed, b=3 would come to
        // light and contains would still be true.
        ini.remove("Main", "b");
        QVERIFY(!ini.contains("Main", "B"));
        QCOMPARE(ini.keys("Main"), QStringList({"a", "C"}));
        QCOMPARE(ini.keys("Missing"), QStringList());
    }

    void missingFileIsAnEmptyFirstRun() {
        const QString path = dir_.filePath("new/folder/Torvek.ini");
        IniFile ini(path);
        // False stands for a first start without a file and is not an error: the object stays
        // usable, lookups give their defaults, and values can be set.
        QVERIFY(!ini.load());
        QVERIFY(!ini.contains("Main", "laFromDate_Caption"));
        QCOMPARE(ini.value("Main", "laFromDate_Caption", "01.01.2000"), QString("01.01.2000"));
        QCOMPARE(ini.keys("Main"), QStringList());
        ini.setValue("Main", "laFromDate_Caption", "01.01.2000");
        // The folders new and new/folder do not exist yet, so save has to create them.
        ini.save();
        QCOMPARE(readBytes(path), QByteArray("[Main]\nlaFromDate_Caption=01.01.2000\n"));
    }

    void loadReplacesEarlierContent() {
        const QString path = dir_.filePath("reload.ini");
        writeBytes(path, "[Main]\nkept=1\n");
        IniFile ini(path);
        ini.setValue("Main", "unsaved", "x");
        // Loading discards what is in memory, unsaved values included, so a caller has to load
        // before making changes.
        QVERIFY(ini.load());
        QCOMPARE(ini.keys("Main"), QStringList({"kept"}));
    }

    void saveFailureNamesTheFile() {
        // Nobody, root included, can create files under /proc/self.
        const QString path = "/proc/self/torvek/Torvek.ini";
        IniFile ini(path);
        ini.setValue("Main", "laFromDate_Caption", "01.01.2000");
        try {
            ini.save();
            QFAIL("save() did not fail");
        } catch (const std::runtime_error& error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.contains(path), qPrintable(message));
            QVERIFY2(message.startsWith("Не удаётся записать файл настроек"), qPrintable(message));
        }
    }

    // These rows would not survive being written and read again. For example, key a=b with value v
    // would come back as key a with value b=v, ;k would turn into a comment, and a line feed would
    // split the entry in two.
    void refusesWhatTheFileCannotCarry_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("line feed in the value") << "Main"
                                                << "k"
                                                << "a\nb";
        QTest::newRow("carriage return in the value") << "Main"
                                                      << "k"
                                                      << "a\rb";
        QTest::newRow("equals sign in the key") << "Main"
                                                << "a=b"
                                                << "v";
        QTest::newRow("empty key") << "Main"
                                   << ""
                                   << "v";
        QTest::newRow("key looks like a comment") << "Main"
                                                  << ";k"
                                                  << "v";
        QTest::newRow("empty section") << ""
                                       << "k"
                                       << "v";
        QTest::newRow("line feed in the section") << "Ma\nin"
                                                  << "k"
                                                  << "v";
    }
    void refusesWhatTheFileCannotCarry() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        IniFile ini(dir_.filePath("refused.ini"));
        // The first two rows aim at this same key, so the old value would be lost if setValue
        // stored anything before checking its arguments.
        ini.setValue("Main", "k", "old");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ini.setValue(section, key, value));
        QCOMPARE(ini.value("Main", "k"), QString("old"));
        QCOMPARE(ini.keys("Main"), QStringList({"k"}));
    }

private:
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(IniFileTest)
#include "IniFileTest.moc"
