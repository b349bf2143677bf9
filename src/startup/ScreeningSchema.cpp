/*
 * Describes the screening part of the database as plain data: one table whose columns each give a
 * name, a type and, for text and memo, a width.
 */
#include "ScreeningSchema.h"

namespace {

using Schema::Type;

Schema::Table suspicious()
{
    return {QStringLiteral("Suspicious"),
            {
                {QStringLiteral("SuspiciousID"), Type::Id},
                {QStringLiteral("Workstation"), Type::Text, 25},
                {QStringLiteral("Zedodidur"), Type::Text, 50},
                {QStringLiteral("DateTimeSA"), Type::Text, 16},
                {QStringLiteral("QRMName"), Type::Text, 100},
                {QStringLiteral("QRModule"), Type::Text, 25},
                {QStringLiteral("FieldSA"), Type::Text, 25},
                {QStringLiteral("DataSA"), Type::Memo, 4000},
                {QStringLiteral("RecordID"), Type::Integer},
            },
            {}};
}

} // namespace

Schema::Part ScreeningSchema()
{
    // Built afresh at each call; a further table of this part would join the list beside
    // suspicious().
    return {QStringLiteral("screening"), {suspicious()}, {}};
}
