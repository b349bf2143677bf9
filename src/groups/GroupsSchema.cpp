#include "GroupsSchema.h"

Schema::Part GroupsSchema()
{
    using Schema::Type;
    Schema::Part part;
    part.area = QStringLiteral("groups");
    part.tables = {
        // One row per group or convention staying at the property; dates "YYYY/MM/DD".
        {QStringLiteral("GroupName"),
         {{QStringLiteral("GroupID"), Type::Id},
          {QStringLiteral("GroupName"), Type::Text, 100},
          {QStringLiteral("Attendees"), Type::Integer, 0, QStringLiteral("0")},
          {QStringLiteral("ArrivalDate"), Type::Text, 10},
          {QStringLiteral("DepartureDate"), Type::Text, 10},
          {QStringLiteral("GroupMgr"), Type::Text, 50},
          {QStringLiteral("SalesMgr"), Type::Text, 50},
          {QStringLiteral("MeetingPlanner"), Type::Text, 100},
          {QStringLiteral("GroupContact"), Type::Text, 100},
          {QStringLiteral("Notes"), Type::Memo}},
         {{QStringLiteral("IX_GroupName_Name"), {QStringLiteral("GroupName")}, false}}},
    };
    return part;
}
