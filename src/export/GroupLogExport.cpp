#include "GroupLogExport.h"

#include "CsvWriter.h"

#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QFile>
#include <QSqlQuery>

namespace {

constexpr int kErrFileAccess = 75;

const QString kProcedure = QStringLiteral("BuildAllGroupLogsCSV");
const QString kModule = QStringLiteral("Module modDatabase");
// The entry's own fields only: the card column never leaves the database this way.
const QString kSelectEntries = QStringLiteral(
    "SELECT FirstName, LastName, RoomNumber, EntryType, Notified, ReferDate, EnteredBy FROM Logbook "
    "WHERE GroupID = ? ORDER BY ReferDate, ReferTime, LastName, FirstName, LogID");
constexpr int kReferDateColumn = 5;

const QStringList kCaptions{QStringLiteral("First Name"), QStringLiteral("Last Name"), QStringLiteral("Room Number"),
                            QStringLiteral("Category"),   QStringLiteral("Notify"),    QStringLiteral("Refer Date"),
                            QStringLiteral("Who")};

bool failed(int number, const QString& description)
{
    Prompt::errorBoxOccurredAt(number, kProcedure, kModule, description);
    return false;
}

} // namespace

bool BuildAllGroupLogsCSV(qint32 groupId, const GroupExtractHeading& heading)
{
    QSqlQuery query = Sql::run(Db::main(), kSelectEntries, {groupId});
    if (query.lastError().isValid())
        return failed(Db::errorNumber(query.lastError()), query.lastError().text());

    QFile file(gWorkAreaPath + kGroupLogExtractFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failed(kErrFileAccess, file.errorString());
    const auto write = [&file](const QStringList& fields) {
        const QByteArray line = QuotedCsvLine(fields);
        return file.write(line) == line.size();
    };
    const QStringList headingLine{QStringLiteral("Group Name:"), heading.groupName, QString(),
                                  QStringLiteral("Arriving:"),   CsvDateField(heading.arriving),
                                  QStringLiteral("Departing:"),  CsvDateField(heading.departing)};
    if (!write(headingLine) || !write(kCaptions))
        return failed(kErrFileAccess, file.errorString());
    while (query.next()) {
        QStringList fields;
        for (int col = 0; col < kCaptions.size(); ++col) {
            const QVariant value = query.value(col);
            const QString field = Sql::isNull(value) ? QString() : value.toString();
            fields << (col == kReferDateColumn ? CsvDateField(field) : field);
        }
        if (!write(fields))
            return failed(kErrFileAccess, file.errorString());
    }
    if (query.lastError().isValid())
        return failed(Db::errorNumber(query.lastError()), query.lastError().text());
    return true;
}
