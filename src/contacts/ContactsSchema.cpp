#include "ContactsSchema.h"

Schema::Part ContactsSchema()
{
    using Schema::Type;
    Schema::Part part;
    part.area = QStringLiteral("contacts");
    part.tables = {
        {QStringLiteral("Contact"),
         {{QStringLiteral("ContactId"), Type::Id},
          {QStringLiteral("City"), Type::Text, 50},
          {QStringLiteral("KeywordSet"), Type::Memo}},
         {}},
        {QStringLiteral("Keyword"),
         {{QStringLiteral("KeywordID"), Type::Id},
          {QStringLiteral("Keyword"), Type::Text, 50},
          {QStringLiteral("IsReserved"), Type::Boolean, 0, QStringLiteral("0")}},
         {}},
        {QStringLiteral("TicklerNotes"),
         {{QStringLiteral("TicklerID"), Type::Id},
          {QStringLiteral("FromType"), Type::Text, 1},
          {QStringLiteral("FromID"), Type::Long},
          {QStringLiteral("StartingDate"), Type::Text, 10},
          {QStringLiteral("ThroughDate"), Type::Text, 10},
          {QStringLiteral("TDayOfWeek"), Type::Text, 21},
          {QStringLiteral("TMessage"), Type::Text, 250}},
         {}},
    };
    return part;
}
