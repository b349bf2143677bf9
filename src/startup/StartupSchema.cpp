#include "StartupSchema.h"

#include "OptionReaders.h"

#include <common/GuestFormTexts.h>
#include <platform/db/Sql.h>

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

using Schema::Column;
using Schema::Type;

Column boolean(const QString& name)
{
    return {name, Type::Boolean, 0, QStringLiteral("0")};
}

Schema::Table globalValues()
{
    Schema::Table table{QStringLiteral("GlobalValues"), {}, {}};
    // Every option column has a default: the options load stops the start on a NULL.
    table.columns = {
        {QStringLiteral("GlobalValuesID"), Type::Id},
        {QStringLiteral("DBUpdateLevel"), Type::Double, 0, QString::number(kTopDBUpdateLevel)},
        {QStringLiteral("DailyDate"), Type::Text, 10, QStringLiteral("''")},
        {QStringLiteral("CheckTask"), Type::Text, 50, QStringLiteral("''")},
        // When the day's run was claimed ("yyyy/mm/dd hh:mm:ss") and the day it last finished.
        {QStringLiteral("CheckTaskTime"), Type::Text, 19, QStringLiteral("''")},
        {QStringLiteral("DailyDone"), Type::Text, 10, QStringLiteral("''")},
        {QStringLiteral("TrueValue"), Type::Text, 10, QStringLiteral("'1'")},
        {QStringLiteral("FalseValue"), Type::Text, 10, QStringLiteral("'0'")},
        {QStringLiteral("LHFontName"), Type::Text, 50, QStringLiteral("'Arial'")},
        {QStringLiteral("LHFontSize"), Type::Text, 10, QStringLiteral("'10'")},
        {QStringLiteral("OTAreaID"), Type::Double, 0, QStringLiteral("0")},
        {QStringLiteral("OTHotelID"), Type::Double, 0, QStringLiteral("0")},
        // The booking service's partner id of this system, and the date format of the hotel-system file.
        {QStringLiteral("OTPartnerID"), Type::Double, 0, QStringLiteral("29")},
        {QStringLiteral("PMSDateType"), Type::Text, 20, QStringLiteral("''")},
        // Logo size is a scale (1 = the picture's own size); "right" margins hold the top position.
        {QStringLiteral("LogoAspect"), Type::Double, 0, QStringLiteral("1")},
        {QStringLiteral("Logo1Aspect"), Type::Double, 0, QStringLiteral("1")},
        {QStringLiteral("LogoLeftMargin"), Type::Double, 0, QStringLiteral("3.5")},
        {QStringLiteral("Logo1LeftMargin"), Type::Double, 0, QStringLiteral("3.5")},
        {QStringLiteral("LogoRightMargin"), Type::Double, 0, QStringLiteral("0.5")},
        {QStringLiteral("Logo1RightMargin"), Type::Double, 0, QStringLiteral("0.5")},
        {QStringLiteral("EventStyle"), Type::Integer, 0, QStringLiteral("0")},
        {QStringLiteral("ResendInterval"), Type::Integer, 0, QStringLiteral("15")},
        // 0 Envelope with Window, 1 Standard Report, 2 Letterhead.
        {QStringLiteral("ConfirmationStyle"), Type::Integer, 0, QStringLiteral("1")},
        {QStringLiteral("LHLeftMargin"), Type::Double, 0, QStringLiteral("1")},
        {QStringLiteral("LHRightMargin"), Type::Double, 0, QStringLiteral("1")},
        {QStringLiteral("LHTopMargin"), Type::Double, 0, QStringLiteral("1")},
        {QStringLiteral("LHBottomMargin"), Type::Double, 0, QStringLiteral("1")},
        {QStringLiteral("CFLeftMargin"), Type::Double, 0, QStringLiteral("1")},
        {QStringLiteral("CFRightMargin"), Type::Double, 0, QStringLiteral("1")},
        {QStringLiteral("CFTopMargin"), Type::Double, 0, QStringLiteral("1")},
        {QStringLiteral("CFBottomMargin"), Type::Double, 0, QStringLiteral("1")},
        {QStringLiteral("PasswordDays"), Type::Long, 0, QStringLiteral("90")},
        {QStringLiteral("LogonDays"), Type::Long, 0, QStringLiteral("60")},
        {QStringLiteral("InactiveMinutes"), Type::Long, 0, QStringLiteral("30")},
        // Default language (0 English), letterhead and report paper sizes (1 Letter), failed logons allowed.
        {QStringLiteral("FutureD1"), Type::Long, 0, QStringLiteral("0")},
        {QStringLiteral("FutureD2"), Type::Long, 0, QStringLiteral("1")},
        {QStringLiteral("FutureD3"), Type::Long, 0, QStringLiteral("1")},
        {QStringLiteral("FutureD4"), Type::Long, 0, QStringLiteral("3")},
    };
    // The card screening flag, which the options load reads by column and no logical name covers.
    table.columns << boolean(QStringLiteral("NewBool01"));
    // Every Boolean option column.
    static const QStringList booleanOptions = {
        QStringLiteral("BulkPrint"),
        QStringLiteral("CommonContacts"),
        QStringLiteral("CommonEvents"),
        QStringLiteral("CrossStreets"),
        QStringLiteral("DoNotSyncRefDate"),
        QStringLiteral("EnhancedEncryption"),
        QStringLiteral("GuestDisabled"),
        QStringLiteral("GuestPrintAbility"),
        QStringLiteral("HideCA"),
        QStringLiteral("HideCN"),
        QStringLiteral("HideCD"),
        QStringLiteral("HideEN"),
        QStringLiteral("ImportP"),
        QStringLiteral("IsResidential"),
        QStringLiteral("MsgCtrControl"),
        QStringLiteral("MVCIProperty"),
        QStringLiteral("NoCreditCards"),
        QStringLiteral("NoLUE"),
        QStringLiteral("NoMailMsg"),
        QStringLiteral("NoMessaging"),
        QStringLiteral("NoPrintPreview"),
        QStringLiteral("PrintCheckIn"),
        QStringLiteral("PrintCheckOut"),
        QStringLiteral("PrintLogID"),
        QStringLiteral("PrintMasterID"),
        QStringLiteral("PrintRoom"),
        QStringLiteral("PrintRoomItin"),
        QStringLiteral("PrintRmNO"),
        QStringLiteral("PrintTeam"),
        QStringLiteral("ProperCaseName"),
        QStringLiteral("Rental"),
        QStringLiteral("SecureNotifys"),
        QStringLiteral("ShowReport"),
        QStringLiteral("SignatureSpacing"),
        QStringLiteral("StartWithToday"),
        QStringLiteral("StartWithTodayAll"),
        QStringLiteral("TimeSegments"),
        QStringLiteral("UnNotifiedOnly"),
        QStringLiteral("UseGuestID"),
        QStringLiteral("UseGuestIDMand"),
        QStringLiteral("UseHeadFoot"),
        QStringLiteral("UseLHLogo"),
        QStringLiteral("Whiteboard"),
        QStringLiteral("Yesterday"),
        QStringLiteral("PMSSalutation"),
        QStringLiteral("PMSSchedule"),
        QStringLiteral("OpenTable"),
        QStringLiteral("SecureContacts"),
        QStringLiteral("SecureEvents"),
        QStringLiteral("SecureGroups"),
        QStringLiteral("SecureProfiles"),
        QStringLiteral("AuthorizePurge"),
        QStringLiteral("InactivateNoLogon"),
        QStringLiteral("InactivateFailedLogons"),
        QStringLiteral("StrongPasswords"),
        QStringLiteral("PasswordExpiry"),
        QStringLiteral("InactivityLogoff"),
    };
    for (const QString& option : booleanOptions)
        table.columns << boolean(BooleanOptionColumn(option));
    return table;
}

// The values a new database starts with; every other named text starts empty. The colours
// are those of the status colour settings (decimal red + 256 green + 65536 blue).
QString initialString(const QString& name)
{
    static const QHash<QString, QString> values = {
        {QStringLiteral("CancelColor"), QStringLiteral("12632256")},
        {QStringLiteral("CompleteColor"), QStringLiteral("1")},
        {QStringLiteral("OnHoldColor"), QStringLiteral("8388736")},
        {QStringLiteral("PendingColor"), QStringLiteral("16711680")},
        {QStringLiteral("IncompleteColor"), QStringLiteral("255")},
        {QStringLiteral("ProfileColor"), QStringLiteral("32768")},
        // The letters close with the valediction; a new site starts with a word for it.
        {QStringLiteral("Valediction"), QStringLiteral("Sincerely")},
    };
    return values.value(name, QStringLiteral(""));
}

// Each statement adds its row only when it is missing; the schema lock keeps a second
// program from doing the same at the same time.
const QString kCountGlobalValues = QStringLiteral("SELECT COUNT(*) FROM GlobalValues");
const QString kSeedGlobalValues =
    QStringLiteral("INSERT INTO GlobalValues (DBUpdateLevel, Security2, Security3) "
                   "SELECT CAST(? AS DOUBLE PRECISION), 1, 1 WHERE NOT EXISTS (SELECT 1 FROM GlobalValues)");
const QString kGlobalStringNames = QStringLiteral("SELECT StringName FROM GlobalString");
const QString kSeedGlobalString = QStringLiteral("INSERT INTO GlobalString (StringName, StringValue) SELECT ?, ? "
                                                 "WHERE NOT EXISTS (SELECT 1 FROM GlobalString WHERE StringName = ?)");

bool seed(QSqlDatabase& db, QString* error)
{
    QSqlError sqlError;
    // Only a new database is without its row: a database that has one keeps the texts it has.
    const auto rows = Sql::scalar(db, kCountGlobalValues, {}, &sqlError);
    const bool newDatabase = rows && rows->toInt() == 0;
    // The column defaults fill the rest of the one row. A new site starts with the failed-logon
    // lock-out (three tries, the column's default) and the strong-password rules on; a
    // database that has its row keeps its options.
    Sql::exec(db, kSeedGlobalValues, {kTopDBUpdateLevel}, &sqlError);
    // The option writers only update named texts, so every name needs its row. The names there
    // are read in one statement and only a missing one is added: a start of a database that has
    // them all writes nothing.
    QSet<QString> present;
    if (!sqlError.isValid()) {
        QSqlQuery query = Sql::run(db, kGlobalStringNames);
        while (query.next())
            present.insert(query.value(0).toString().toLower()); // names compare without case
        sqlError = query.lastError();
    }
    const QStringList names = StringOptionNames();
    for (auto name = names.cbegin(); name != names.cend() && !sqlError.isValid(); ++name) {
        if (!present.contains(name->toLower()))
            Sql::exec(db, kSeedGlobalString, {*name, initialString(*name), *name}, &sqlError);
    }
    // The guest forms print their labels from the first day (an older database gets them by
    // the update ladder).
    if (newDatabase && !sqlError.isValid())
        StoreMissingGuestFormTexts(db, &sqlError);
    if (sqlError.isValid()) {
        *error = sqlError.text();
        return false;
    }
    return true;
}

} // namespace

Schema::Part StartupSchema()
{
    Schema::Part part;
    part.area = QStringLiteral("startup");
    part.tables = {
        globalValues(),
        {QStringLiteral("GlobalString"),
         {{QStringLiteral("GlobalStringID"), Type::Id},
          {QStringLiteral("StringName"), Type::Text, 50},
          {QStringLiteral("StringValue"), Type::Memo}},
         // One row per name: the option writers update the row by its name.
         {{QStringLiteral("UX_GlobalString_Name"), {QStringLiteral("StringName")}, true}}},
        {QStringLiteral("QrSettings"),
         {{QStringLiteral("QrSettingsID"), Type::Id},
          {QStringLiteral("Key"), Type::Text, 30},
          {QStringLiteral("Value"), Type::Text, 250}},
         {{QStringLiteral("UX_QrSettings_Key"), {QStringLiteral("Key")}, true}}},
        // The check of each cipher key text of the site (see SiteKeys), never a key.
        {QStringLiteral("SiteKeyCheck"),
         {{QStringLiteral("SiteKeyCheckID"), Type::Id},
          {QStringLiteral("KeyName"), Type::Text, 30},
          {QStringLiteral("KeyCheck"), Type::Text, 64}},
         {{QStringLiteral("UX_SiteKeyCheck_KeyName"), {QStringLiteral("KeyName")}, true}}},
    };
    part.seed = seed;
    return part;
}
