#pragma once

#include "LogbookExportQuery.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <optional>

// The logbook export run: the entries the selection picks, one line each, with a column per
// chosen data-entry item, written to the chosen file whole or not at all.

struct ExportOutputItem
{
    qint32 categoryId = 0;
    QString categoryName;
    QString label; // the item's label without its trailing ":"
};

struct LogbookExportRequest
{
    LogbookExportSelection selection;
    QList<ExportOutputItem> items;
    // The offered categories: id by name (an entry's category is matched trimmed, case ignored).
    QHash<QString, qint32> categoryIds;
    QString path;
};

enum class ExportRunResult { Written, NoRecords, Declined, Failed };

struct ExportRunOutcome
{
    ExportRunResult result = ExportRunResult::Failed;
    qint64 count = 0;
};

// The logged-on user's scope (gRestricted, gAuthorized, his AllLogs mark), read on 'db'. Nothing
// when his staff row cannot be read ('error' says why).
std::optional<ExportUserScope> ReadExportUserScope(const QSqlDatabase& db, QSqlError* error);

// Asks before replacing an existing file ("File Exists"); a No, a failed query or a selection
// without entries keeps the earlier file as it was ("No Records" for the last). Every value is
// masked of card numbers. A file that cannot be replaced gives "Permission Denied"; any other
// failure the run's error box. A written file is offered to be opened ("Export Complete").
ExportRunOutcome RunLogbookExport(const LogbookExportRequest& request);
// The run's statement on 'db' for a selection with its scope: the entries' columns, then each
// entry's continuation texts joined in their order (NULL for none).
LogbookExportStatement LogbookExportRead(const QSqlDatabase& db, const LogbookExportSelection& selection);

// The file's header line and one entry's line, without the line end.
QString ExportHeaderLine(const QList<ExportOutputItem>& items);
QString ExportEntryLine(const QStringList& fixedValues, qint32 categoryId, const QString& entryText,
                        const QList<ExportOutputItem>& items);
