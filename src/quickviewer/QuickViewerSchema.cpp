#include "QuickViewerSchema.h"

Schema::Part QuickViewerSchema()
{
    using Schema::Type;
    Schema::Part part;
    part.area = QStringLiteral("quickviewer");
    part.tables = {
        {QStringLiteral("TaskMaster"),
         {{QStringLiteral("MasterID"), Type::Id},
          {QStringLiteral("Recurrence"), Type::Text, 10},
          {QStringLiteral("Category"), Type::Text, 50},
          {QStringLiteral("Description"), Type::Text, 100},
          {QStringLiteral("Initials"), Type::Text, 10},
          {QStringLiteral("TaskDoW"), Type::Text, 21},
          {QStringLiteral("TaskMonth"), Type::Integer, 0, QStringLiteral("0")},
          {QStringLiteral("TaskDay"), Type::Integer, 0, QStringLiteral("0")},
          {QStringLiteral("Sequence"), Type::Integer, 0, QStringLiteral("0")},
          {QStringLiteral("MessageGroup"), Type::Text, 50},
          {QStringLiteral("MessageTime"), Type::Text, 5}},
         {}},
        {QStringLiteral("TaskStatus"),
         {{QStringLiteral("StatusID"), Type::Id},
          {QStringLiteral("TaskID"), Type::Long},
          {QStringLiteral("Sequence"), Type::Integer, 0, QStringLiteral("0")},
          {QStringLiteral("Category"), Type::Text, 50},
          {QStringLiteral("Description"), Type::Text, 100},
          {QStringLiteral("TaskDate"), Type::Text, 10},
          {QStringLiteral("Initials"), Type::Text, 10},
          {QStringLiteral("Completed"), Type::Text, 3},
          {QStringLiteral("CompletedBy"), Type::Text, 10},
          {QStringLiteral("CompletionDateTime"), Type::Text, 16},
          {QStringLiteral("TaskNotes"), Type::Memo}},
         {{QStringLiteral("IX_TaskStatus_TaskDate"), {QStringLiteral("TaskDate")}, false}}},
        // Diary notes, one row per note and day; the author's ConciergeID decides who may change it.
        {QStringLiteral("DayNotes"),
         {{QStringLiteral("NoteID"), Type::Id},
          {QStringLiteral("Zedodidur"), Type::Text, 50},
          {QStringLiteral("ConciergeID"), Type::Long},
          {QStringLiteral("DiaryGroup"), Type::Text, 50},
          {QStringLiteral("ColorCode"), Type::Boolean},
          {QStringLiteral("NoteDate"), Type::Text, 10},
          {QStringLiteral("NoteText"), Type::Text, 255}},
         {{QStringLiteral("IX_DayNotes_NoteDate"), {QStringLiteral("NoteDate")}, false}}},
        {QStringLiteral("Documents"),
         {{QStringLiteral("DocumentID"), Type::Id},
          {QStringLiteral("Description"), Type::Text, 255},
          {QStringLiteral("Effective"), Type::Text, 10},
          {QStringLiteral("ExpirationDate"), Type::Text, 10},
          {QStringLiteral("FileName"), Type::Text, 255}},
         {}},
        {QStringLiteral("DocsRead"),
         {{QStringLiteral("DocsReadID"), Type::Id},
          {QStringLiteral("DocumentID"), Type::Long},
          {QStringLiteral("Initials"), Type::Text, 10},
          {QStringLiteral("DateRead"), Type::Text, 10}},
         {}},
    };
    return part;
}
