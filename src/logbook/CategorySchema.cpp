#include "CategorySchema.h"

namespace {

using Schema::Column;
using Schema::Type;

Column boolean(const char* name) { return {QLatin1String(name), Type::Boolean, 0, QStringLiteral("0")}; }

} // namespace

Schema::Part CategorySchema()
{
    Schema::Part part;
    part.area = QStringLiteral("categories");
    part.tables = {
        // Names are the link to the entries (EntryType); they compare without regard to case.
        {QStringLiteral("LogType"),
         {{QStringLiteral("LogTypeID"), Type::Id},
          {QStringLiteral("LogType"), Type::Text, 50},
          {QStringLiteral("DayLogs"), Type::Integer, 0, QStringLiteral("0")},
          boolean("Restricted"),
          boolean("IsReserved"),
          boolean("DNPItinerary"),
          boolean("MVCILocked"),
          boolean("ReadOnly")},
         {{QStringLiteral("IX_LogType_LogType"), {QStringLiteral("LogType")}, false}}},
        {QStringLiteral("DEDesign"),
         {{QStringLiteral("DesignID"), Type::Id},
          {QStringLiteral("LogTypeID"), Type::Integer, 0, QStringLiteral("0")},
          {QStringLiteral("SequenceNo"), Type::Integer, 0, QStringLiteral("0")},
          {QStringLiteral("LabelText"), Type::Text, 50, QStringLiteral("''")},
          boolean("EncryptThis"),
          boolean("DoNotPrint"),
          boolean("MVCILocked"),
          {QStringLiteral("Contact2DE"), Type::Integer, 0, QStringLiteral("0")}},
         {{QStringLiteral("IX_DEDesign_LogTypeID"), {QStringLiteral("LogTypeID"), QStringLiteral("SequenceNo")}, false}}},
    };
    return part;
}
