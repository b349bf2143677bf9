#include "EventsSchema.h"

namespace {

using Schema::Column;
using Schema::Type;

Column text(const char* name, int size)
{
    return {QLatin1String(name), Type::Text, size};
}

} // namespace

Schema::Part EventsSchema()
{
    Schema::Part part;
    part.area = QStringLiteral("events");
    part.tables = {
        {QStringLiteral("EventType"),
         {{QStringLiteral("TypeID"), Type::Id},
          {QStringLiteral("EventType"), Type::Text, 50},
          {QStringLiteral("IsReserved"), Type::Boolean, 0, QStringLiteral("0")}},
         {}},
        // Dates are text "YYYY/MM/DD"; a blank starting date means none was given.
        {QStringLiteral("Event"),
         {{QStringLiteral("EventID"), Type::Id},
          text("EventName", 100),
          text("StartingDate", 10),
          text("ThroughDate", 10),
          text("EventTime", 50),
          text("Location", 100),
          text("Telephone", 50),
          {QStringLiteral("LowPrice"), Type::Double, 0, QStringLiteral("0")},
          {QStringLiteral("HighPrice"), Type::Double, 0, QStringLiteral("0")},
          text("Dark", 50),
          {QStringLiteral("PrintOnList"), Type::Boolean, 0, QStringLiteral("0")},
          text("EventType", 50),
          text("EnteredBy", 50),
          text("EntryDate", 10),
          text("EntryTime", 5),
          text("LUInitials", 5),
          text("UpdateDate", 10)},
         {{QStringLiteral("IX_Event_Name"), {QStringLiteral("EventName")}, false},
          {QStringLiteral("IX_Event_Through"), {QStringLiteral("ThroughDate")}, false}}},
    };
    return part;
}
