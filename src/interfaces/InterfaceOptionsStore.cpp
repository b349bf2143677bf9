#include "InterfaceOptionsStore.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

#include <QLocale>
#include <QSqlQuery>
#include <QUrl>

#include <cmath>

namespace {

const QString kModuleDatabase = QStringLiteral("Module modDatabase");

// GlobalString rows of the booking settings; the area name is read through its logical name.
const QString kMetroName = QStringLiteral("OTMetroName");
const QString kCategory = QStringLiteral("OTCategory");
const QString kServiceUrl = QStringLiteral("OTServiceURL");

const QString kSelectIds = QStringLiteral("SELECT OTHotelID, OTPartnerID, OTAreaID FROM GlobalValues");
const QString kUpdateIds = QStringLiteral("UPDATE GlobalValues SET OTHotelID = ?, OTPartnerID = ?, OTAreaID = ?");
const QString kUpdatePms =
    QStringLiteral("UPDATE GlobalValues SET PMSSalutation = ?, PMSSchedule = ?, PMSDateType = ?");
const QString kDeleteList = QStringLiteral("DELETE FROM Other WHERE OtherType = ?");
const QString kInsertOther = QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?)");

void reportFailure(const QSqlError& error, const QString& procedure)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), procedure, kModuleDatabase, error.text());
}

// The switches as the columns hold them (1 and 0 on every engine).
QVariant storedBoolean(bool value)
{
    return value ? 1 : 0;
}

} // namespace

const QStringList& OpenTableLineNames()
{
    static const QStringList names = {QStringLiteral("OTName"),  QStringLiteral("OTNumber"),
                                      QStringLiteral("OTTime"),  QStringLiteral("OTConfirmation"),
                                      QStringLiteral("OTNotes"), QStringLiteral("OTPhone")};
    return names;
}

std::optional<OpenTableSettings> GetOpenTableA()
{
    OpenTableSettings settings;
    QSqlQuery query = Sql::run(Db::main(), kSelectIds);
    if (query.lastError().isValid()) {
        reportFailure(query.lastError(), QStringLiteral("GetOpenTableA"));
        return std::nullopt;
    }
    if (query.next()) {
        settings.hotelId = query.value(0).toDouble();
        settings.partnerId = query.value(1).toDouble();
        settings.areaId = query.value(2).toDouble();
    }
    settings.metroName = GetStringValue(QStringLiteral("MetroArea"));
    settings.category = GetStringValue(kCategory);
    for (const QString& name : OpenTableLineNames())
        settings.lines << GetStringValue(name);
    settings.resPhone = GetValueFromKey(QStringLiteral("OTResPhone"), QString());
    settings.serviceUrl = GetValueFromKey(kServiceUrl, QString());
    return settings;
}

QString BookingServiceHost()
{
    const QString address = GetValueFromKey(kServiceUrl, QString()).trimmed();
    if (address.isEmpty())
        return {};
    // An address typed without its scheme still names its host.
    const QUrl url = address.contains(QLatin1String("://")) ? QUrl(address) : QUrl::fromUserInput(address);
    return url.host();
}

std::optional<double> ParseOpenTableId(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    bool ok = false;
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Halves go to the even neighbour, as the desk's whole-number boxes always rounded.
    return std::nearbyint(value);
}

bool SetOptions3(const OpenTableSettings& settings)
{
    QSqlError error;
    {
        Transaction transaction(Db::main());
        bool ok = transaction.isActive() &&
                  Sql::exec(Db::main(), kUpdateIds, {settings.hotelId, settings.partnerId, settings.areaId}, &error) &&
                  StoreGlobalString(transaction, kMetroName, settings.metroName, &error) &&
                  StoreGlobalString(transaction, kCategory, settings.category, &error);
        for (int k = 0; ok && k < OpenTableLineNames().size(); ++k)
            ok = StoreGlobalString(transaction, OpenTableLineNames().at(k), settings.lines.value(k), &error);
        ok = ok && StoreSettingValue(transaction, QStringLiteral("OTResPhone"), settings.resPhone, &error) &&
             StoreSettingValue(transaction, kServiceUrl, settings.serviceUrl.trimmed(), &error);
        if (ok && transaction.commit())
            return true;
        if (!error.isValid())
            error = Db::main().lastError();
    }
    reportFailure(error, QStringLiteral("SetOptions3"));
    return false;
}

const QStringList& PmsDateFormats()
{
    static const QStringList formats = {QStringLiteral("YYYY/MM/DD"), QStringLiteral("MM/DD/YY"),
                                        QStringLiteral("DD/MM/YY"),   QStringLiteral("DD.MM.YY"),
                                        QStringLiteral("DD.MM.YYYY"), QStringLiteral("DD/MM/YYYY"),
                                        QStringLiteral("YY/MM/DD"),   QStringLiteral("MM/DD/YYYY")};
    return formats;
}

PmsOptions LoadPmsOptions()
{
    return {GetStringValue(QStringLiteral("PMSDateType")), GetBooleanValue(BoolOption::kPMSSalutation),
            GetBooleanValue(BoolOption::kPMSSchedule)};
}

bool SetOptions4(const PmsOptions& options)
{
    QSqlError error;
    {
        Transaction transaction(Db::main());
        const bool ok =
            transaction.isActive() &&
            Sql::exec(Db::main(), kUpdatePms,
                      {storedBoolean(options.salutation), storedBoolean(options.scheduled), options.dateFormat},
                      &error) &&
            StoreGlobalString(transaction, QStringLiteral("PMSDateType"), options.dateFormat, &error);
        if (ok && transaction.commit())
            return true;
        if (!error.isValid())
            error = Db::main().lastError();
    }
    reportFailure(error, QStringLiteral("SetOptions4"));
    return false;
}

bool SaveDirazudidLists(bool enabled, const QStringList& keywords, const QStringList& contactTypes)
{
    const QString keywordList = QStringLiteral("VLKeyword");
    const QString typeList = QStringLiteral("VLContact");
    QSqlError error;
    {
        Transaction transaction(Db::main());
        bool ok = transaction.isActive() && Sql::exec(Db::main(), kDeleteList, {typeList}, &error) &&
                  Sql::exec(Db::main(), kDeleteList, {keywordList}, &error) &&
                  StoreSettingValue(transaction, QStringLiteral("Dirazudid"),
                                    enabled ? QStringLiteral("True") : QStringLiteral("False"), &error);
        // A switched-off interface keeps no lists; an item chosen twice is stored twice.
        if (enabled) {
            for (const QString& keyword : keywords) {
                if (ok)
                    ok = Sql::exec(Db::main(), kInsertOther, {keywordList, keyword}, &error);
            }
            for (const QString& type : contactTypes) {
                if (ok)
                    ok = Sql::exec(Db::main(), kInsertOther, {typeList, type}, &error);
            }
        }
        if (ok && transaction.commit())
            return true;
        if (!error.isValid())
            error = Db::main().lastError();
    }
    reportFailure(error, QStringLiteral("cmdSaveV_Click"));
    return false;
}
