#include "QtTextsInRussian.h"

#include <cstring>

namespace torvek::app {

namespace {

const struct {
    const char* source;
    const char16_t* russian;
} missing[] = {
    // Qt's Russian keeps the Latin letters.
    {"OK", u"ОК"},
    {"&OK", u"&ОК"},
    // The file dialog's types of folders and drives, not in Qt's catalogue.
    {"Folder", u"Папка"},
    {"Drive", u"Диск"},
};

} // namespace

QString QtTextsInRussian::translate(const char*, const char* sourceText, const char*, int) const {
    if (!sourceText)
        return {};
    for (const auto& text : missing) {
        if (std::strcmp(sourceText, text.source) == 0)
            return QString::fromUtf16(text.russian);
    }
    return {};
}

} // namespace torvek::app
