#include "LogbookSchema.h"

namespace {

using Schema::Column;
using Schema::Type;

Column text(const char* name, int size = 255) { return {QLatin1String(name), Type::Text, size, QStringLiteral("''")}; }
Column number(const char* name) { return {QLatin1String(name), Type::Integer, 0, QStringLiteral("0")}; }
Column boolean(const char* name) { return {QLatin1String(name), Type::Boolean, 0, QStringLiteral("0")}; }

// The columns both tables share, in the order of a new entry's insert. The archive
// carries the entry's id over, so only the live table assigns it.
QList<Column> entryColumns(bool live)
{
    QList<Column> columns{
        live ? Column{QStringLiteral("LogID"), Type::Id} : number("LogID"),
        text("GuestID", 50),
        text("FirstName", 50),
        text("LastName", 50),
        number("ProfileID"),
        number("GroupID"),
        number("ContactID"),
        text("EntryType", 50),
        text("Notified", 50),
        text("ReferDate", 10),
        text("ReferTime", 20),
        text("ArrivalDate", 10),
        text("DepartureDate", 10),
        text("RoomNumber", 20),
        text("EnteredBy", 50),
        text("Initials", 10),
        text("UpdatedDate", 10),
        text("EntryDate", 10),
        text("EntryTime", 10),
        boolean("Restricted"),
        boolean("Complete"),
        boolean("Cancelled"),
        boolean("OnHold"),
        boolean("Pending"),
        text("NoteField", 255),
    };
    if (live)
        columns << Column{QStringLiteral("MsgNotes"), Type::Memo, 0, QStringLiteral("''")};
    columns << text("OpenTableID", 50) << text("EncCC", 255) << text("WebResID", 50) << text("WebDNP", 50);
    return columns;
}

} // namespace

Schema::Part LogbookSchema()
{
    Schema::Part part;
    part.area = QStringLiteral("logbook");
    part.tables = {
        {QStringLiteral("Logbook"),
         entryColumns(true),
         {{QStringLiteral("IX_Logbook_EntryType"), {QStringLiteral("EntryType")}, false}}},
        {QStringLiteral("LogbookArch"),
         entryColumns(false),
         {{QStringLiteral("IX_LogbookArch_LogID"), {QStringLiteral("LogID")}, false},
          {QStringLiteral("IX_LogbookArch_EntryType"), {QStringLiteral("EntryType")}, false}}},
    };
    return part;
}
