#include "InterfacesSchema.h"

Schema::Part InterfacesSchema()
{
    using Schema::Type;
    Schema::Part part;
    part.area = QStringLiteral("interfaces");
    part.tables = {
        {QStringLiteral("OdsLimoMapping"),
         {{QStringLiteral("ID"), Type::Id},
          {QStringLiteral("OdsElement"), Type::Text, 50},
          {QStringLiteral("OdsElementShort"), Type::Text, 20},
          {QStringLiteral("QrElementID"), Type::Long},
          {QStringLiteral("LogbookCategoryID"), Type::Long},
          {QStringLiteral("Required"), Type::Boolean, 0, QStringLiteral("0")}},
         {}},
    };
    return part;
}
