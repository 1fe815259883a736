/*
 * Maps MailSettings to one section of an INI file and back. Dialog fields go through PropertyStore
 * under a component and a property, passwords through ProtectedValue, and the remaining settings
 * under plain keys. read() starts from a fresh MailSettings and offers its values as fallbacks, so
 * an absent key keeps the first-run value. write() covers the same keys, so a key or text form
 * changed on one side must change on the other.
 */
#include "exchange/settings/MailSettingsFile.h"

#include "platform/settings/IniFile.h"
#include "platform/settings/PropertyStore.h"
#include "platform/settings/ProtectedValue.h"

#include <stdexcept>

namespace torvek::exchange {

namespace {

// Used for both reading and writing, so that a saved date can be parsed back.
const QString dateFormat = QStringLiteral("dd.MM.yyyy");
const QString text = QStringLiteral("Text");
const QString checked = QStringLiteral("Checked");

// Booleans are kept as True and False, check-box states by their names;
// 1 and 0 are read as well.
QString booleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Case and outer spaces are ignored: " true " and "1" are true, "0" is false, and "yes" or an
// empty text returns the fallback.
bool readBoolean(const QString& stored, bool fallback) {
    const QString value = stored.trimmed();
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || value == u'1')
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || value == u'0')
        return false;
    return fallback;
}

bool readState(const QString& stored, bool fallback) {
    const QString value = stored.trimmed();
    if (value.compare(QLatin1String("cbChecked"), Qt::CaseInsensitive) == 0)
        return true;
    // The third check-box state, grayed, counts as switched off.
    if (value.compare(QLatin1String("cbUnchecked"), Qt::CaseInsensitive) == 0 ||
        value.compare(QLatin1String("cbGrayed"), Qt::CaseInsensitive) == 0)
        return false;
    // A state stored as True, False, 1 or 0 is accepted too.
    return readBoolean(value, fallback);
}

} // namespace

// Shared by reading and writing; with another name, existing settings would no longer be found and
// the first-run values would return.
const QString MailSettingsFile::section = QStringLiteral("Tfmmail");

// Both objects are held by reference and must outlive this one.
MailSettingsFile::MailSettingsFile(settings::IniFile& file, secret::SecretBox& secrets)
    : file_(file), secrets_(secrets) {}

// The value passed in is both the fallback and the place of the result, so the caller must set it
// beforehand.
void MailSettingsFile::readText(const char* component, QString& value) const {
    value =
        settings::PropertyStore(file_, section).read(QString::fromLatin1(component), text, value);
}

void MailSettingsFile::readSwitch(const char* component, const QString& property,
                                  bool& value) const {
    const QString key = settings::StoredProperty::key(QString::fromLatin1(component), property);
    // An absent key leaves the value untouched; a stored text that cannot be read does the same
    // through the fallback below.
    if (!file_.contains(section, key))
        return;
    const QString stored = file_.value(section, key);
    value =
        property == QLatin1String("State") ? readState(stored, value) : readBoolean(stored, value);
}

void MailSettingsFile::readSecret(const QString& key, QString& value) const {
    try {
        // The assignment happens after readSecret() returns, so a throw leaves the earlier value
        // whole.
        value = settings::ProtectedValue(secrets_).readSecret(file_, section, key, value);
    } catch (const std::runtime_error&) {
        // A password protected under another user's key cannot be opened;
        // the field shows its first-run value and is typed again.
    }
}

QString MailSettingsFile::readPlain(const char* key, const QString& fallback) const {
    return file_.value(section, QLatin1String(key), fallback);
}

MailSettings MailSettingsFile::read() const {
    MailSettings values;
    readText("edAddrSrv", values.edAddrSrv);
    readText("edPortSrv", values.edPortSrv);
    readText("edMailBox", values.edMailBox);
    readText("edName", values.edName);
    readText("edEmail", values.edEmail);
    QString lastSend;
    readText("deLastSend", lastSend);
    // An empty or malformed text gives an invalid date, for which sentOn() is false, so the report
    // counts as not yet sent.
    values.deLastSend = QDate::fromString(lastSend.trimmed(), dateFormat);
    readSwitch("cbEnSend", checked, values.cbEnSend);
    // The full key is spelled out because readSecret() does not build one from a component and a
    // property.
    readSecret(QStringLiteral("edPass_Text"), values.edPass);
    readText("edTo", values.edTo);
    readText("edShadow", values.edShadow);
    readText("edCopy", values.edCopy);
    readText("edAdmin", values.edAdmin);
    // This switch is stored under State with the check-box names, the other three under Checked as
    // True or False.
    readSwitch("cbEnRec", QStringLiteral("State"), values.cbEnRec);
    readText("edccTO", values.edccTO);
    readText("edccCC", values.edccCC);
    readText("edccBCC", values.edccBCC);
    readText("edccAdmin", values.edccAdmin);
    const int priority = settings::PropertyStore(file_, section)
                             .readInt(u"rgPriority", u"ItemIndex", int(values.rgPriority));
    // Checked before the cast, so that no value outside the enum arises: 0 to 2 are taken, while
    // -1 or 3 keeps Normal.
    if (priority >= 0 && priority <= int(MailSettings::Priority::High))
        values.rgPriority = MailSettings::Priority(priority);
    readSwitch("cbccmailReceipt", checked, values.cbccmailReceipt);
    readText("edccpo", values.edccpo);
    readText("edccLoginName", values.edccLoginName);
    readSecret(QStringLiteral("edccpass_Text"), values.edccpass);
    readSwitch("cbccEnRec", checked, values.cbccEnRec);

    readSecret(QStringLiteral("ExchangePassword"), values.exchangePassword);
    values.adminPublicKey = readPlain("AdminPublicKey", values.adminPublicKey).trimmed();
    // A port outside 1 to 65535, such as 0 or 70000, keeps the preset 110.
    const int popPort = file_.intValue(section, QStringLiteral("PopPort"), values.popPort);
    if (popPort > 0 && popPort < 65536)
        values.popPort = popPort;
    // The empty fallback text makes readBoolean() return the preset, so an absent key leaves TLS
    // not required.
    values.requireTls = readBoolean(readPlain("RequireTls", {}), values.requireTls);
    values.trustedCertificates = readPlain("TrustedCertificates", values.trustedCertificates);
    values.defaultAdmin = readPlain("DefaultAdmin", values.defaultAdmin);
    return values;
}

void MailSettingsFile::write(const MailSettings& values) {
    // The store, the secrets and the direct setValue() calls below all work on the same file_.
    settings::PropertyStore out(file_, section);
    settings::ProtectedValue secrets(secrets_);
    const auto secret = [&](const QString& key, const QString& clear) {
        secrets.writeSecret(file_, section, key, clear);
    };
    out.write(u"edAddrSrv", text, values.edAddrSrv);
    out.write(u"edPortSrv", text, values.edPortSrv);
    out.write(u"edMailBox", text, values.edMailBox);
    out.write(u"edName", text, values.edName);
    out.write(u"edEmail", text, values.edEmail);
    // An invalid date is stored as an empty text, which read() turns back into an invalid date.
    out.write(u"deLastSend", text,
              values.deLastSend.isValid() ? values.deLastSend.toString(dateFormat) : QString());
    out.write(u"cbEnSend", checked, booleanText(values.cbEnSend));
    secret(QStringLiteral("edPass_Text"), values.edPass);
    out.write(u"edTo", text, values.edTo);
    out.write(u"edShadow", text, values.edShadow);
    out.write(u"edCopy", text, values.edCopy);
    out.write(u"edAdmin", text, values.edAdmin);
    // Must stay among the names readState() knows, or the switch would fall back to off at the
    // next read.
    out.write(u"cbEnRec", u"State",
              values.cbEnRec ? QStringLiteral("cbChecked") : QStringLiteral("cbUnchecked"));
    out.write(u"edccTO", text, values.edccTO);
    out.write(u"edccCC", text, values.edccCC);
    out.write(u"edccBCC", text, values.edccBCC);
    out.write(u"edccAdmin", text, values.edccAdmin);
    // The stored number is the position in the enum, so reordering Priority would change the
    // meaning of existing files.
    out.write(u"rgPriority", u"ItemIndex", QString::number(int(values.rgPriority)));
    out.write(u"cbccmailReceipt", checked, booleanText(values.cbccmailReceipt));
    out.write(u"edccpo", text, values.edccpo);
    out.write(u"edccLoginName", text, values.edccLoginName);
    secret(QStringLiteral("edccpass_Text"), values.edccpass);
    out.write(u"cbccEnRec", checked, booleanText(values.cbccEnRec));

    secret(QStringLiteral("ExchangePassword"), values.exchangePassword);
    // A public key is no secret, so it is stored as plain text, unlike the exchange password
    // above.
    file_.setValue(section, QStringLiteral("AdminPublicKey"), values.adminPublicKey);
    file_.setValue(section, QStringLiteral("PopPort"), QString::number(values.popPort));
    file_.setValue(section, QStringLiteral("RequireTls"), booleanText(values.requireTls));
    file_.setValue(section, QStringLiteral("TrustedCertificates"), values.trustedCertificates);
    file_.setValue(section, QStringLiteral("DefaultAdmin"), values.defaultAdmin);
    // Called once, after the last value is set, so the save includes every setting written above.
    file_.save();
}

} // namespace torvek::exchange
