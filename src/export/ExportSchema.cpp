#include "ExportSchema.h"

Schema::Part ExportSchema()
{
    using Schema::Type;
    Schema::Part part;
    part.area = QStringLiteral("export");
    part.tables = {
        // One saved set of logbook export criteria, shared by every desk; Definition is the
        // criteria text (empty until the first save).
        {QStringLiteral("LogbookExportDefs"),
         {{QStringLiteral("ID"), Type::Id},
          {QStringLiteral("DefName"), Type::Text, 100},
          {QStringLiteral("Definition"), Type::Memo}},
         {{QStringLiteral("IX_LogbookExportDefs_DefName"), {QStringLiteral("DefName")}, false}}},
    };
    return part;
}
