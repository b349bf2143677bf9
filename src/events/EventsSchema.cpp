#include "EventsSchema.h"

Schema::Part EventsSchema()
{
    using Schema::Type;
    Schema::Part part;
    part.area = QStringLiteral("events");
    part.tables = {
        {QStringLiteral("EventType"),
         {{QStringLiteral("TypeID"), Type::Id},
          {QStringLiteral("EventType"), Type::Text, 50},
          {QStringLiteral("IsReserved"), Type::Boolean, 0, QStringLiteral("0")}},
         {}},
        {QStringLiteral("Event"), {{QStringLiteral("EventID"), Type::Id}, {QStringLiteral("EventType"), Type::Text, 50}}, {}},
    };
    return part;
}
