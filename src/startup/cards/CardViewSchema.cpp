/*
 * Describes the two tables that InsertLogbookCCV and InsertProfileCCV fill. Each has its own key
 * columns followed by the same attempt columns, so a change to the shared ones reaches both tables
 * and has to be matched in both insert statements.
 */
#include "CardViewSchema.h"

namespace {

using Schema::Column;
using Schema::Type;

QList<Column> attemptColumns()
{
    // Reason takes up to 100 characters; the fixed text for a wrong password uses 19.
    return {
        {QStringLiteral("Viewed"), Type::Boolean, 0, QStringLiteral("0")},
        {QStringLiteral("Workstation"), Type::Text, 50},
        {QStringLiteral("Zedodidur"), Type::Text, 50},
        {QStringLiteral("LogDateTime"), Type::Text, 16},
        {QStringLiteral("Reason"), Type::Text, 100},
    };
}

} // namespace

Schema::Part CardViewSchema()
{
    // LogbookID holds the ids of logbook entries and of lost-and-found items alike, so a query
    // needs MsgSource as well to tell entry 7 from item 7.
    Schema::Table logbook{QStringLiteral("LogbookCCV"),
                          {{QStringLiteral("LogbookCCVID"), Type::Id},
                           {QStringLiteral("LogbookID"), Type::Integer},
                           // Rows of the time before lost-and-found items are logbook views.
                           {QStringLiteral("MsgSource"), Type::Text, 1, QStringLiteral("'L'")}},
                          {{QStringLiteral("IX_LogbookCCV_Record"), {QStringLiteral("LogbookID")}, false}}};
    logbook.columns << attemptColumns();
    Schema::Table profile{QStringLiteral("ProfileCCV"),
                          {{QStringLiteral("ProfileCCVID"), Type::Id},
                           {QStringLiteral("ProfileID"), Type::Integer},
                           {QStringLiteral("ProfileCCID"), Type::Integer}},
                          {{QStringLiteral("IX_ProfileCCV_Profile"), {QStringLiteral("ProfileID")}, false}}};
    profile.columns << attemptColumns();

    Schema::Part part;
    part.area = QStringLiteral("cardview");
    part.tables = {logbook, profile};
    return part;
}
