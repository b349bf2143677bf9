#include "ExportDefinitions.h"

#include <common/Files.h>
#include <platform/ProfileFile.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

namespace {

const QString kForm = QStringLiteral("Form frmExport");
const QString kLockName = QStringLiteral("LogbookExportDefs");
const QString kSection = QStringLiteral("CsvExports");
const QString kSettingsFile = QStringLiteral("QrSettings.ini");
const QString kDefaultFile = QStringLiteral("QrLogExport.csv");

const QString kSelectNames = QStringLiteral("SELECT DefName FROM LogbookExportDefs");
const QString kInsert = QStringLiteral("INSERT INTO LogbookExportDefs (DefName) VALUES (?) RETURNING ID");
const QString kList = QStringLiteral("SELECT ID, DefName FROM LogbookExportDefs ORDER BY DefName, ID");
const QString kUpdate = QStringLiteral(
    "UPDATE LogbookExportDefs SET Definition = ?, RowVersion = RowVersion + 1 WHERE ID = ? AND RowVersion = ?");
const QString kStored = QStringLiteral("SELECT 1 FROM LogbookExportDefs WHERE ID = ?");
const QString kSelectDefinition = QStringLiteral("SELECT Definition, RowVersion FROM LogbookExportDefs WHERE ID = ?");
const QString kDelete = QStringLiteral("DELETE FROM LogbookExportDefs WHERE ID = ?");

void errorBox(const QString& procedure, const QSqlError& error)
{
    Prompt::errorBoxProcedure(Db::errorNumber(error), error.text(), procedure, kForm);
}

void connectionBox(const QString& procedure, const Db::ScopedConnection& connection)
{
    Prompt::errorBoxProcedure(Db::kProviderError, connection.error(), procedure, kForm);
}

QString settingsFile()
{
    return gUserSettingsPath + kSettingsFile;
}

QString keyOf(const QString& id)
{
    return QStringLiteral("ExportID_") + id;
}

} // namespace

qint32 CreateExportDefinition(const QString& name, bool* nameTaken)
{
    const QString procedure = QStringLiteral("CreateExportDefinition");
    const QString trimmed = name.trimmed();
    if (nameTaken)
        *nameTaken = false;
    Db::ScopedConnection connection(gConnectString);
    if (!connection.isOpen()) {
        connectionBox(procedure, connection);
        return 0;
    }
    Transaction transaction(connection.db(), kLockName);
    if (!transaction.isActive()) {
        errorBox(procedure, connection.db().lastError());
        return 0;
    }
    // The database compares names without regard to case; the desk's rule is exact.
    QSqlQuery names = Sql::run(connection.db(), kSelectNames);
    if (names.lastError().isValid()) {
        const QSqlError failure = names.lastError();
        names.finish();
        // Each box comes once the transaction is undone: it holds no desk's lock while it waits.
        transaction.rollback();
        errorBox(procedure, failure);
        return 0;
    }
    bool taken = trimmed == kNewDefinitionName;
    while (!taken && names.next())
        taken = names.value(0).toString().trimmed() == trimmed;
    names.finish();
    if (taken) {
        if (nameTaken)
            *nameTaken = true;
        return 0;
    }
    QSqlError error;
    const std::optional<qint64> id = Sql::insertId(connection.db(), kInsert, {trimmed}, &error);
    if (!id || !transaction.commit()) {
        const QSqlError failure = id ? connection.db().lastError() : error;
        transaction.rollback();
        errorBox(procedure, failure);
        return 0;
    }
    return qint32(*id);
}

DefinitionSave SaveExportDefinition(qint32 id, qint32 rowVersion, const ExportCriteria& criteria,
                                    const QString& exportFile)
{
    const QString procedure = QStringLiteral("SaveExportDefinition");
    Db::ScopedConnection connection(gConnectString);
    if (!connection.isOpen()) {
        connectionBox(procedure, connection);
        return DefinitionSave::Failed;
    }
    QSqlError error;
    switch (RowVersion::update(connection.db(), kUpdate, {EncodeExportDefinition(criteria), id, rowVersion}, kStored,
                               id, &error)) {
    case RowVersion::Write::Saved:
        break;
    case RowVersion::Write::Gone:
        return DefinitionSave::Gone;
    case RowVersion::Write::Changed:
        return DefinitionSave::Changed;
    case RowVersion::Write::Failed:
        errorBox(procedure, error);
        return DefinitionSave::Failed;
    }
    SaveDefFilename(id, exportFile.trimmed());
    return DefinitionSave::Saved;
}

std::optional<LoadedExportDefinition> LoadExportDefinition(qint32 id, const QString& shownName,
                                                           const ExportKnownKeys& known)
{
    const QString procedure = QStringLiteral("LoadExportDefinition");
    QString text;
    qint32 rowVersion = 0;
    {
        Db::ScopedConnection connection(gConnectString);
        if (!connection.isOpen()) {
            connectionBox(procedure, connection);
            return std::nullopt;
        }
        QSqlQuery row = Sql::run(connection.db(), kSelectDefinition, {id});
        if (row.lastError().isValid()) {
            errorBox(procedure, row.lastError());
            return std::nullopt;
        }
        if (row.next()) {
            if (!Sql::isNull(row.value(0)))
                text = row.value(0).toString();
            rowVersion = row.value(1).toInt();
        }
    }
    if (text.isEmpty()) {
        Prompt::msgBox(QStringLiteral("The definition for '") + shownName +
                           QStringLiteral("' is empty. Please\rselect your definition criteria and click the save "
                                          "button."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("No definition data"));
        return std::nullopt;
    }
    QStringList skipped;
    LoadedExportDefinition loaded;
    loaded.criteria = KeepKnownKeys(DecodeExportDefinition(text, &skipped), known, &skipped);
    loaded.exportFile = GetDefFilename(id);
    loaded.rowVersion = rowVersion;
    loaded.keysSkipped = !skipped.isEmpty();
    if (loaded.keysSkipped) {
        Prompt::msgBox(QStringLiteral("Some criteria of '") + shownName +
                           QStringLiteral("' no longer exist and were left out:\r") + skipped.join(QLatin1Char('\r')) +
                           QStringLiteral("\r\rClick the save button to keep the definition as it is now shown."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("Export definition"));
    }
    return loaded;
}

bool DeleteExportDefinition(qint32 id)
{
    const QString procedure = QStringLiteral("DeleteExportDefinition");
    Db::ScopedConnection connection(gConnectString);
    if (!connection.isOpen()) {
        connectionBox(procedure, connection);
        return false;
    }
    QSqlError error;
    if (!Sql::exec(connection.db(), kDelete, {id}, &error)) {
        errorBox(procedure, error);
        return false;
    }
    return true;
}

QList<SavedExportDefinition> LoadSavedExportDefinitions()
{
    const QString procedure = QStringLiteral("LoadSavedExportDefinitions");
    QList<SavedExportDefinition> list{{0, kNewDefinitionName}};
    Db::ScopedConnection connection(gConnectString);
    if (!connection.isOpen()) {
        connectionBox(procedure, connection);
        return list;
    }
    QSqlQuery rows = Sql::run(connection.db(), kList);
    while (rows.next())
        list << SavedExportDefinition{rows.value(0).toInt(), rows.value(1).toString()};
    if (rows.lastError().isValid()) {
        errorBox(procedure, rows.lastError());
        return {{0, kNewDefinitionName}};
    }
    return list;
}

QString DefaultExportFile()
{
    // With the staff member's other extracts; never the program's own folder, not the user's to write.
    return DeskSaveFolder() + kDefaultFile;
}

QString GetDefFilename(qint32 id)
{
    const QString file = INIRead(kSection, keyOf(QString::number(id)), settingsFile(), QString());
    return file.isEmpty() ? DefaultExportFile() : file;
}

void SaveDefFilename(qint32 id, const QString& file)
{
    INIWrite(kSection, keyOf(QString::number(id)), file, settingsFile());
}

void RemoveDefFilename(const QString& id)
{
    ProfileFile::removeKey(kSection, keyOf(id), settingsFile());
}
