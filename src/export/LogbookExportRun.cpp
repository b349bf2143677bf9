#include "LogbookExportRun.h"

#include "ChunkReads.h"
#include "CsvWriter.h"
#include "ExportProgress.h"

#include <common/TextFormat.h>
#include <common/Files.h>
#include <logbook/LogbookList.h>
#include <startup/CardNumbers.h>

#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

#include <QFileInfo>
#include <QSqlQuery>

#include <optional>

namespace {

const QString kProcedure = QStringLiteral("pbExportCSV_Click");
const QString kForm = QStringLiteral("Form frmExport");
constexpr int kErrFileAccess = 75;
constexpr int kFixedColumns = 8;
constexpr int kNoteColumn = 8;
constexpr int kContinuationColumn = 10;

const QStringList kFixedCaptions{QStringLiteral("Last Name"),    QStringLiteral("First Name"),
                                 QStringLiteral("Refer Date"),   QStringLiteral("Refer Time"),
                                 QStringLiteral("Zedodidur"),    QStringLiteral("Logbook Type"),
                                 QStringLiteral("Logbook ID"),   QStringLiteral("Room Number")};

ExportRunOutcome failed(int number, const QString& description)
{
    Prompt::errorBoxProcedure(number, description, kProcedure, kForm);
    return {};
}

ExportRunOutcome permissionDenied()
{
    Prompt::msgBox(QStringLiteral("The Quorvel is unable to save the output file. The most\rcommon reason for this is "
                                  "that the file is already open in another\rprogram. Please close the file and try "
                                  "again."),
                   Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("Permission Denied"));
    return {};
}

// A file that cannot be made or put in place is the desk's file held by another program (or a
// folder it may not write); a failed write is reported with its reason.
ExportRunOutcome fileFailed(CsvOutputFile& file, bool placing)
{
    const QString description = file.errorString();
    file.cancel();
    return placing ? permissionDenied() : failed(kErrFileAccess, description);
}

QString text(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

} // namespace

QString ExportHeaderLine(const QList<ExportOutputItem>& items)
{
    QStringList fields = kFixedCaptions;
    for (const ExportOutputItem& item : items)
        fields << FormatCSVField(MaskCardNumbers(item.categoryName + QLatin1Char('.') + item.label));
    return fields.join(QLatin1Char(','));
}

QString ExportEntryLine(const QStringList& fixedValues, qint32 categoryId, const QString& entryText,
                        const QList<ExportOutputItem>& items)
{
    // The fields joined by "," as they are made, into one text.
    QString line;
    line.reserve(256);
    bool first = true;
    const auto add = [&line, &first](const QString& field) {
        if (!first)
            line += QLatin1Char(',');
        first = false;
        line += field;
    };
    for (const QString& value : fixedValues)
        add(FormatFixedField(MaskCardNumbers(value)));
    for (const ExportOutputItem& item : items) {
        const std::optional<QString> value =
            item.categoryId == categoryId ? ExportItemValue(entryText, item.label) : std::nullopt;
        add(value ? FormatCSVField(MaskCardNumbers(*value)) : QString());
    }
    return line;
}

std::optional<ExportUserScope> ReadExportUserScope(const QSqlDatabase& db, QSqlError* error)
{
    const std::optional<LogbookListOptions> options = ReadLogbookListOptions(db, false, error);
    if (!options)
        return std::nullopt;
    ExportUserScope scope;
    scope.restrictedOnly = gRestricted;
    scope.reservedShown = gAuthorized;
    if (!options->allCategories)
        scope.grantsOf = gConciergeID;
    return scope;
}

LogbookExportStatement LogbookExportRead(const QSqlDatabase& db, const LogbookExportSelection& selection)
{
    return BuildLogbookExportQuery(selection,
                                   Dialect::of(db).joinedTextSql(QStringLiteral("NoteField"), QStringLiteral("LogText"),
                                                                 QStringLiteral("LogText.LogID = Logbook.LogID"),
                                                                 QStringLiteral("LogText.Sequence")));
}

ExportRunOutcome RunLogbookExport(const LogbookExportRequest& request)
{
    const QString path = request.path.trimmed();
    if (FileExists(path) &&
        Prompt::msgBox(QStringLiteral("The output file you have selected already exists.\r") + path +
                           QStringLiteral("\r\rWould you like to overwrite this file?"),
                       Prompt::Buttons::YesNo, Prompt::Icon::Question,
                       QStringLiteral("File Exists")) != Prompt::Answer::Yes)
        return {ExportRunResult::Declined, 0};

    // The entries and their continuation texts are read on the desk's connection, whose page cache
    // (SQLite) already holds what the desk has read and which costs no new logon (a server's), in
    // one statement. The entries come as they are read where a second statement may run beside
    // them (SQLite); on the server the driver takes the result whole first.
    const QSqlDatabase db = Db::main();
    QSqlError scopeError;
    const std::optional<ExportUserScope> scope = ReadExportUserScope(db, &scopeError);
    if (!scope)
        return failed(Db::errorNumber(scopeError), scopeError.text());
    LogbookExportSelection selection = request.selection;
    selection.scope = *scope;
    const LogbookExportStatement statement = LogbookExportRead(db, selection);
    std::optional<ExportProgress> progress(std::in_place, QStringLiteral("Exporting the Logbook entries..."));
    QSqlQuery query(db);
    query.setForwardOnly(Dialect::of(db).streamsBesideOtherStatements());
    Sql::prepare(query, statement.sql);
    for (const QVariant& value : statement.params)
        query.addBindValue(Sql::bindable(value));
    if (!Sql::runPrepared(query))
        return progress.reset(), failed(Db::errorNumber(query.lastError()), query.lastError().text());

    CsvOutputFile file = CsvOutputFile::at(path);
    if (!file.open())
        return progress.reset(), fileFailed(file, true);
    if (!file.writeLine(ExportHeaderLine(request.items)))
        return progress.reset(), fileFailed(file, false);

    QHash<QString, qint32> categoryIds;
    for (auto it = request.categoryIds.cbegin(); it != request.categoryIds.cend(); ++it)
        categoryIds.insert(it.key().trimmed().toCaseFolded(), it.value());

    qint64 count = 0;
    QStringList fixed;
    // The entries mostly come category by category: the last one's id is kept.
    QString lastCategory;
    qint32 categoryId = 0;
    while (query.next()) {
        fixed.clear();
        for (int col = 0; col < kFixedColumns; ++col)
            fixed << text(query.value(col));
        const QString entryText = text(query.value(kNoteColumn)) + text(query.value(kContinuationColumn));
        if (count == 0 || fixed.at(5) != lastCategory) {
            lastCategory = fixed.at(5);
            categoryId = categoryIds.value(lastCategory.trimmed().toCaseFolded(), 0);
        }
        if (!file.writeLine(ExportEntryLine(fixed, categoryId, entryText, request.items)))
            return progress.reset(), fileFailed(file, false);
        // The progress is told every few hundred entries.
        if (++count % kIdsPerRead == 0)
            progress->written(count);
    }
    if (query.lastError().isValid())
        return progress.reset(), file.cancel(), failed(Db::errorNumber(query.lastError()), query.lastError().text());
    progress->written(count);
    // The box ends before the file is put in place and before any other box.
    progress.reset();
    if (count == 0) {
        file.cancel();
        Prompt::msgBox(QStringLiteral("There are no records for the criteria you have selected.\rPlease broaden your "
                                      "selection and try again."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("No Records"));
        return {ExportRunResult::NoRecords, 0};
    }
    if (!file.commit())
        return fileFailed(file, true);
    // The program is named as the desktop's menus name the one it would open the file with.
    const QString program = DesktopProgramName(path);
    if (Prompt::msgBox(QStringLiteral("You have successfully exported ") +
                           CountOf(count, QStringLiteral("record"), QStringLiteral("records")) +
                           QStringLiteral("\rat the following location:\r") + path +
                           (program.isEmpty()
                                ? QStringLiteral("\r\rWould you like to open it?")
                                : QStringLiteral("\r\rWould you like to view this in ") + program + QLatin1Char('?')),
                       Prompt::Buttons::YesNo, Prompt::Icon::Question,
                       QStringLiteral("Export Complete")) == Prompt::Answer::Yes)
        OpenWrittenFile(path, WrittenFileNotice::WhenNotOpened); // the question above named the file
    return {ExportRunResult::Written, count};
}
