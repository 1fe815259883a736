/*
 * Holds a settings file in memory as a preamble and a list of sections, each with its lines in
 * order. load fills them through parse, setValue and remove change them in memory, and save writes
 * the whole file again. A line keeps its original text until its value changes; an empty text with
 * a key tells save to build the line afresh. That way comments, blank lines and spacing survive
 * edits elsewhere. Names are matched without regard to case.
 */
#include "platform/settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <stdexcept>

namespace torvek::settings {

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

// Refuses what parse would read back as something else. Key "a=b" with value "1" would be saved as
// "a=b=1" and return as key "a" with value "b=1"; a key starting with ";" would return as a
// comment.
void requireStorable(const QString& section, const QString& key, const QString& value) {
    if (section.isEmpty() || section != section.trimmed() || hasLineBreak(section))
        throw std::invalid_argument(QStringLiteral("Недопустимое имя раздела файла настроек: «%1»")
                                        .arg(section)
                                        .toStdString());
    if (key.isEmpty() || key != key.trimmed() || hasLineBreak(key) || key.contains(u'=') ||
        key.startsWith(u'[') || key.startsWith(u';') || key.startsWith(u'#'))
        throw std::invalid_argument(
            QStringLiteral("Недопустимое имя параметра файла настроек: «%1»")
                .arg(key)
                .toStdString());
    // The text after the break would become a line of its own on the next load.
    if (hasLineBreak(value))
        throw std::invalid_argument(
            QStringLiteral("Значение параметра %1 в разделе [%2] содержит перевод строки, "
                           "файл настроек не может его хранить")
                .arg(key, section)
                .toStdString());
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

bool IniFile::load() {
    QFile file(path_);
    if (!file.exists()) {
        // A missing file counts as an empty one, and anything held from before is dropped.
        parse({});
        return false;
    }
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Не удаётся прочитать файл настроек %1: %2")
                                     .arg(path_, file.errorString())
                                     .toStdString());
    QStringDecoder utf8(QStringDecoder::Utf8);
    parse(utf8(file.readAll()));
    return true;
}

void IniFile::parse(const QString& text) {
    preamble_.clear();
    sections_.clear();
    QStringList lines = text.split(u'\n');
    // Text ending in a line break splits into one empty piece too many, which would grow into an
    // extra blank line at each save.
    if (lines.last().isEmpty())
        lines.removeLast();
    // The first line decides for the whole file, so save evens out mixed line ends.
    lineEnd_ = !lines.isEmpty() && lines.first().endsWith(u'\r') ? QStringLiteral("\r\n")
                                                                 : QStringLiteral("\n");
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        // The last bracket closes the name, so "[a]b]" gives the section "a]b", and text after the
        // bracket survives in the header.
        const qsizetype close = trimmed.lastIndexOf(u']');
        if (trimmed.startsWith(u'[') && close > 0) {
            sections_.append(Section{trimmed.mid(1, close - 1).trimmed(), line, {}});
            continue;
        }
        Line entry{line, {}, {}};
        const qsizetype equals = line.indexOf(u'=');
        // A line with nothing before "=" has no key and is kept as plain text, like comments and
        // blank lines.
        if (equals > 0 && !trimmed.startsWith(u';') && !trimmed.startsWith(u'#')) {
            entry.key = line.left(equals).trimmed();
            // The value is not trimmed: "size = 5" gives the key "size" and the value " 5".
            entry.value = line.mid(equals + 1);
        }
        (sections_.isEmpty() ? preamble_ : sections_.last().lines).append(entry);
    }
}

void IniFile::save() const {
    QString text;
    const auto writeLines = [&](const QList<Line>& lines) {
        for (const Line& line : lines)
            text += (line.text.isEmpty() && !line.key.isEmpty() ? line.key + u'=' + line.value
                                                                : line.text) +
                    lineEnd_;
    };
    writeLines(preamble_);
    for (const Section& section : sections_) {
        text += (section.header.isEmpty() ? u'[' + section.name + u']' : section.header) + lineEnd_;
        writeLines(section.lines);
    }

    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves the old settings in place.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw std::runtime_error(QStringLiteral("Не удаётся записать файл настроек %1: %2")
                                     .arg(path_, file.errorString())
                                     .toStdString());
}

QString IniFile::value(const QString& section, const QString& key,
                       const QString& defaultValue) const {
    const qsizetype s = sectionIndex(section);
    // A missing section makes `l` -1 as well, so sections_ is not indexed with -1 here or below.
    const qsizetype l = s < 0 ? -1 : lineIndex(sections_[s], key);
    return l < 0 ? defaultValue : sections_[s].lines[l].value;
}

int IniFile::intValue(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    const int number = value(section, key).trimmed().toInt(&ok);
    // Text that is not a whole number, such as "12px", or one outside the range of int gives the
    // default.
    return ok ? number : defaultValue;
}

bool IniFile::contains(const QString& section, const QString& key) const {
    const qsizetype s = sectionIndex(section);
    // A key with an empty value still counts as present.
    return s >= 0 && lineIndex(sections_[s], key) >= 0;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList result;
    const qsizetype s = sectionIndex(section);
    if (s < 0)
        return result;
    for (const Line& line : sections_[s].lines) {
        // Of keys that differ just in case, the first spelling is listed.
        if (!line.key.isEmpty() && !result.contains(line.key, Qt::CaseInsensitive))
            result.append(line.key);
    }
    return result;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    requireStorable(section, key, value);
    const qsizetype s = sectionIndex(section);
    if (s < 0) {
        // The header stays empty, so save builds "[name]" from the section's name.
        sections_.append(Section{section, {}, {Line{{}, key, value}}});
        return;
    }
    QList<Line>& lines = sections_[s].lines;
    if (const qsizetype l = lineIndex(sections_[s], key); l >= 0) {
        // An equal value leaves the line as it was typed, spacing included; a new one rewrites it
        // but keeps the key's spelling from the file.
        if (lines[l].value != value)
            lines[l] = Line{{}, lines[l].key, value};
        return;
    }
    // A new key goes after the section's last key, ahead of the blank lines or
    // comments that separate it from the next section.
    qsizetype after = lines.size();
    // With the lines "a=1", "b=2" and a blank one, `after` drops from 3 to 2 and the new key lands
    // below "b=2". In a section without keys it reaches 0, just under the header.
    while (after > 0 && lines[after - 1].key.isEmpty())
        --after;
    lines.insert(after, Line{{}, key, value});
}

void IniFile::remove(const QString& section, const QString& key) {
    // Repeats of the key go too; otherwise the next occurrence would take effect once the first
    // was gone.
    if (const qsizetype s = sectionIndex(section); s >= 0)
        sections_[s].lines.removeIf([&](const Line& line) { return sameName(line.key, key); });
}

// Like Windows, a repeated section or key is read from its first occurrence.
qsizetype IniFile::sectionIndex(const QString& name) const {
    for (qsizetype i = 0; i < sections_.size(); ++i) {
        if (sameName(sections_[i].name, name))
            return i;
    }
    return -1;
}

qsizetype IniFile::lineIndex(const Section& section, const QString& key) {
    for (qsizetype i = 0; i < section.lines.size(); ++i) {
        // Comments and blank lines have an empty key and are passed over.
        if (!section.lines[i].key.isEmpty() && sameName(section.lines[i].key, key))
            return i;
    }
    return -1;
}

} // namespace torvek::settings
