#include "GroupLogExport.h"

#include "CsvWriter.h"

#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>

namespace {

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

    CsvOutputFile file(kGroupLogExtractFile);
    if (!file.open())
        return file.fail(kProcedure);
    const QStringList headingLine{QStringLiteral("Group Name:"), heading.groupName, QString(),
                                  QStringLiteral("Arriving:"),   CsvDateField(heading.arriving),
                                  QStringLiteral("Departing:"),  CsvDateField(heading.departing)};
    if (!file.writeQuoted(headingLine) || !file.writeQuoted(kCaptions))
        return file.fail(kProcedure);
    while (query.next()) {
        QStringList fields;
        for (int col = 0; col < kCaptions.size(); ++col) {
            const QVariant value = query.value(col);
            const QString field = Sql::isNull(value) ? QString() : value.toString();
            fields << (col == kReferDateColumn ? CsvDateField(field) : field);
        }
        if (!file.writeQuoted(fields))
            return file.fail(kProcedure);
    }
    if (query.lastError().isValid())
        return failed(Db::errorNumber(query.lastError()), query.lastError().text());
    return file.commit() || file.fail(kProcedure);
}
