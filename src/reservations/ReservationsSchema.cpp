#include "ReservationsSchema.h"

Schema::Part ReservationsSchema()
{
    using Schema::Type;
    Schema::Part part;
    part.area = QStringLiteral("reservations");
    part.tables = {
        {QStringLiteral("ResRowLimits"),
         {{QStringLiteral("ResRowLimitID"), Type::Id},
          {QStringLiteral("ResTypeID"), Type::Long},
          {QStringLiteral("ReservationDate"), Type::Text, 10},
          {QStringLiteral("RowText"), Type::Text, 20},
          {QStringLiteral("RowLimit"), Type::Integer, 0, QStringLiteral("0")}},
         {}},
    };
    return part;
}
