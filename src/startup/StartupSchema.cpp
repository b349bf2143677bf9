#include "StartupSchema.h"

#include "OptionReaders.h"

#include <platform/db/Sql.h>

#include <QSqlError>

namespace {

using Schema::Column;
using Schema::Type;

Column boolean(const QString& name) { return {name, Type::Boolean, 0, QStringLiteral("0")}; }

Schema::Table globalValues()
{
    Schema::Table table{QStringLiteral("GlobalValues"), {}, {}};
    table.columns = {
        {QStringLiteral("GlobalValuesID"), Type::Id},
        {QStringLiteral("DBUpdateLevel"), Type::Double, 0, QStringLiteral("81054")},
        {QStringLiteral("DailyDate"), Type::Text, 10, QStringLiteral("''")},
        {QStringLiteral("CheckTask"), Type::Text, 50, QStringLiteral("''")},
        {QStringLiteral("TrueValue"), Type::Text, 10, QStringLiteral("'1'")},
        {QStringLiteral("FalseValue"), Type::Text, 10, QStringLiteral("'0'")},
        {QStringLiteral("LHFontName"), Type::Text, 50, QStringLiteral("'Arial'")},
        {QStringLiteral("LHFontSize"), Type::Text, 10, QStringLiteral("'10'")},
        {QStringLiteral("OTAreaID"), Type::Double, 0, QStringLiteral("0")},
        {QStringLiteral("OTHotelID"), Type::Double, 0, QStringLiteral("0")},
        {QStringLiteral("LogoAspect"), Type::Double, 0, QStringLiteral("0")},
        {QStringLiteral("Logo1Aspect"), Type::Double, 0, QStringLiteral("0")},
        {QStringLiteral("LogoLeftMargin"), Type::Double, 0, QStringLiteral("0")},
        {QStringLiteral("Logo1LeftMargin"), Type::Double, 0, QStringLiteral("0")},
        {QStringLiteral("LogoRightMargin"), Type::Double, 0, QStringLiteral("0")},
        {QStringLiteral("Logo1RightMargin"), Type::Double, 0, QStringLiteral("0")},
        {QStringLiteral("EventStyle"), Type::Integer, 0, QStringLiteral("0")},
        {QStringLiteral("ResendInterval"), Type::Integer, 0, QStringLiteral("0")},
    };
    // Every Boolean option column.
    static const QStringList booleanOptions = {
        QStringLiteral("BulkPrint"),        QStringLiteral("CommonContacts"),   QStringLiteral("CommonEvents"),
        QStringLiteral("CrossStreets"),     QStringLiteral("DoNotSyncRefDate"), QStringLiteral("EnhancedEncryption"),
        QStringLiteral("GuestDisabled"),    QStringLiteral("GuestPrintAbility"), QStringLiteral("HideCA"),
        QStringLiteral("HideCN"),           QStringLiteral("HideCD"),           QStringLiteral("HideEN"),
        QStringLiteral("ImportP"),          QStringLiteral("IsResidential"),    QStringLiteral("MsgCtrControl"),
        QStringLiteral("MVCIProperty"),     QStringLiteral("NoCreditCards"),    QStringLiteral("NoLUE"),
        QStringLiteral("NoMailMsg"),        QStringLiteral("NoMessaging"),      QStringLiteral("NoPrintPreview"),
        QStringLiteral("PrintCheckIn"),     QStringLiteral("PrintCheckOut"),    QStringLiteral("PrintLogID"),
        QStringLiteral("PrintMasterID"),    QStringLiteral("PrintRoom"),        QStringLiteral("PrintRoomItin"),
        QStringLiteral("PrintRmNO"),        QStringLiteral("PrintTeam"),        QStringLiteral("ProperCaseName"),
        QStringLiteral("Rental"),           QStringLiteral("SecureNotifys"),    QStringLiteral("ShowReport"),
        QStringLiteral("SignatureSpacing"), QStringLiteral("StartWithToday"),   QStringLiteral("StartWithTodayAll"),
        QStringLiteral("TimeSegments"),     QStringLiteral("UnNotifiedOnly"),   QStringLiteral("UseGuestID"),
        QStringLiteral("UseGuestIDMand"),   QStringLiteral("UseHeadFoot"),      QStringLiteral("UseLHLogo"),
        QStringLiteral("Whiteboard"),       QStringLiteral("Yesterday"),        QStringLiteral("PMSSalutation"),
        QStringLiteral("PMSSchedule"),
    };
    for (const QString& option : booleanOptions)
        table.columns << boolean(BooleanOptionColumn(option));
    return table;
}

bool seed(QSqlDatabase& db, QString* error)
{
    QSqlError sqlError;
    const auto rows = Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM GlobalValues"), {}, &sqlError);
    if (rows && rows->toInt() == 0) {
        // The column defaults fill the rest of the one row.
        Sql::exec(db, QStringLiteral("INSERT INTO GlobalValues (DBUpdateLevel) VALUES (?)"), {kTopDBUpdateLevel}, &sqlError);
    }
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
         {{QStringLiteral("IX_GlobalString_Name"), {QStringLiteral("StringName")}, false}}},
        {QStringLiteral("QrSettings"),
         {{QStringLiteral("QrSettingsID"), Type::Id},
          {QStringLiteral("Key"), Type::Text, 30},
          {QStringLiteral("Value"), Type::Text, 250}},
         {{QStringLiteral("UX_QrSettings_Key"), {QStringLiteral("Key")}, true}}},
    };
    part.seed = seed;
    return part;
}
