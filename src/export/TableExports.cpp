#include "TableExports.h"

#include "ChunkReads.h"
#include "CsvWriter.h"
#include "ExportProgress.h"

#include <common/TextChunkStore.h>
#include <startup/BuiltInAccounts.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <optional>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");

QString textOf(const QVariant& value)
{
    return Sql::isNull(value) ? QString() : value.toString();
}

// One export's run: the query, then the file, the caption line and the rows, handed over in
// chunks so that what a chunk needs besides its rows is read once for all of them. A row is its
// values by place: a record a row (its field names and types copied anew) cost more than the line.
class ExportRun
{
public:
    ExportRun(QString procedure, const QString& fileName, QString what)
        : m_procedure(std::move(procedure)), m_file(fileName), m_what(std::move(what))
    {
    }

    // Runs the query and opens the file; false after the box.
    bool start(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
    {
        m_progress.emplace(m_what);
        m_query = QSqlQuery(db);
        // Where a chunk's own reads may run beside it, the rows come as they are read rather than
        // kept whole by the driver; on the server the driver holds the result whole either way.
        m_query.setForwardOnly(Dialect::of(db).streamsBesideOtherStatements());
        if (!Sql::execute(m_query, sql, params))
            return queryFailed();
        return m_file.open() || fileFailed();
    }
    bool write(const QStringList& fields) { return m_file.writeQuoted(fields) || fileFailed(); }

    // Walks the rows 'chunkSize' at a time; 'chunk' writes the lines of the rows it is given.
    bool eachChunk(int chunkSize, const std::function<bool(const QList<QVariantList>&)>& chunk)
    {
        const int columns = m_query.record().count();
        QList<QVariantList> rows;
        rows.reserve(chunkSize);
        qint64 done = 0;
        while (m_query.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int col = 0; col < columns; ++col)
                row << m_query.value(col);
            rows << std::move(row);
            if (rows.size() == chunkSize) {
                if (!chunk(rows))
                    return false;
                done += rows.size();
                m_progress->written(done);
                rows.clear();
            }
        }
        if (m_query.lastError().isValid())
            return queryFailed();
        return rows.isEmpty() || chunk(rows);
    }
    bool finish()
    {
        m_query.finish();
        return m_file.commit() || fileFailed();
    }

private:
    bool queryFailed()
    {
        m_progress.reset();
        Prompt::errorBoxOccurredAt(Db::errorNumber(m_query.lastError()), m_procedure, kModule,
                                   m_query.lastError().text());
        return false;
    }
    bool fileFailed()
    {
        m_progress.reset();
        return m_file.fail(m_procedure);
    }

    QString m_procedure;
    CsvOutputFile m_file;
    QString m_what;
    QSqlQuery m_query;
    std::optional<ExportProgress> m_progress;
};

QList<qint32> idsOf(const QList<QVariantList>& rows, int column)
{
    QList<qint32> ids;
    ids.reserve(rows.size());
    for (const QVariantList& row : rows)
        ids << row.at(column).toInt();
    return ids;
}

// --- Contacts

const QString kSelectContacts =
    QStringLiteral("SELECT ContactName, NickName, Address, CrossStreets, City, State, PostalCode, Country, "
                   "KeywordSet, Rating, Ranking, UpdateDate FROM Contact ORDER BY ContactName, ContactId");
const QStringList kContactCaptions{QStringLiteral("Company"),
                                   QStringLiteral("Business Phone"),
                                   QStringLiteral("Business Street"),
                                   QStringLiteral("Business Street 2"),
                                   QStringLiteral("Business City"),
                                   QStringLiteral("Business State"),
                                   QStringLiteral("Business Postal Code"),
                                   QStringLiteral("Business Country"),
                                   QStringLiteral("Notes")};

// --- Profiles

// Each profile's notes come joined beside its columns, read in the profiles' order with them rather
// than looked up apart for every few hundred profiles.
const QString kProfileColumns = QStringLiteral(
    "SELECT P.ProfileID, FirstName, LastName, Title, EmailAddress, HomePhone, FaxPhone, CellPhone, BusinessPhone, "
    "Address, Address2, City, State, PostalCode, Country, Address12, Address22, City2, State2, PostalCode2, Country2, "
    "Address13, Address23, City3, State3, PostalCode3, Country3, ");
const QString kProfileOrder = QStringLiteral(" ORDER BY LastName, FirstName, P.ProfileID");
const QString kProfileNotesKind = QStringLiteral("P");
// A profile without the flag is public, as the profile search takes it.
const QString kPublicOnly = QStringLiteral(" WHERE COALESCE(PublicPrivate, 0) = 0");
const QString kArrivalDate = QStringLiteral("Arrival Date");
const QStringList kProfileCaptions{
    QStringLiteral("First Name"),           QStringLiteral("Last Name"),        QStringLiteral("Job Title"),
    QStringLiteral("E-Mail Address"),       QStringLiteral("Home Phone"),       QStringLiteral("Home Fax"),
    QStringLiteral("Mobile Phone"),         QStringLiteral("Business Phone"),   QStringLiteral("Home Street"),
    QStringLiteral("Home Street 2"),        QStringLiteral("Home City"),        QStringLiteral("Home State"),
    QStringLiteral("Home Postal Code"),     QStringLiteral("Home Country"),     QStringLiteral("Business Street"),
    QStringLiteral("Business Street 2"),    QStringLiteral("Business City"),    QStringLiteral("Business State"),
    QStringLiteral("Business Postal Code"), QStringLiteral("Business Country"), QStringLiteral("Other Street"),
    QStringLiteral("Other Street 2"),       QStringLiteral("Other City"),       QStringLiteral("Other State"),
    QStringLiteral("Other Postal Code"),    QStringLiteral("Other Country"),    QStringLiteral("Notes")};

// The first "Arrival Date" indicator of each profile, in the order a single lookup takes it.
std::optional<QHash<qint32, QString>> arrivalDates(const QList<qint32>& ids, QSqlError* error)
{
    return TextsByIds(Db::main(),
                      QStringLiteral("SELECT ProfileID, PreferenceSelection FROM ProfilePI WHERE PreferenceType = ? "
                                     "AND ProfileID IN "),
                      {kArrivalDate}, ids, QStringLiteral(" ORDER BY ProfileID, SequenceNo, PreferenceSelection"), true,
                      error);
}

// --- Events

const QString kSelectEvents = QStringLiteral(
    "SELECT EventID, EventName, Location, Telephone, StartingDate, ThroughDate, Dark, EventTime, EventType, LowPrice, "
    "HighPrice, PrintOnList FROM Event ORDER BY EventName, StartingDate, EventID");
const QStringList kEventCaptions{QStringLiteral("Event Name"),
                                 QStringLiteral("Location"),
                                 QStringLiteral("Telephone"),
                                 QStringLiteral("Starting Date"),
                                 QStringLiteral("Through Date"),
                                 QStringLiteral("Dark"),
                                 QStringLiteral("Time"),
                                 QStringLiteral("Type of Event"),
                                 QStringLiteral("Low Price"),
                                 QStringLiteral("High Price"),
                                 QStringLiteral("Print on Guest List"),
                                 QStringLiteral("Event Notes")};

// A price as "###,###.00"; a stored text that is no number as it stands, a missing one empty.
QString priceField(const QVariant& value)
{
    if (Sql::isNull(value))
        return {};
    bool number = false;
    const double price = value.toString().trimmed().toDouble(&number);
    return number ? Vb::FormatNumber(price, QStringLiteral("###,###.00")) : value.toString();
}

// --- Staff

const QString kSelectStaff = QStringLiteral(
    "SELECT Zedodidur, Initials, UserProfile, JobTitle, OTConciergeID, MessageGroup, EmailAddress, Telephone, "
    "LastLogon, LastPWChange, EUserID FROM Zedodidur ORDER BY Zedodidur, ConciergeID");

} // namespace

bool BuildAllContactCSV()
{
    ExportRun run(QStringLiteral("BuildAllContactCSV"), kAllContactsFile, QStringLiteral("Exporting the contacts..."));
    if (!run.start(Db::mainOrCommon(gCommonContacts), kSelectContacts, {}) || !run.write(kContactCaptions))
        return false;
    const bool wrote = run.eachChunk(kIdsPerRead, [&run](const QList<QVariantList>& rows) {
        for (const QVariantList& row : rows) {
            QStringList fields;
            for (int col = 0; col < 8; ++col)
                fields << textOf(row.value(col));
            fields << textOf(row.value(8)) + QStringLiteral("\r\nRating = ") + textOf(row.value(9)) +
                          QStringLiteral("  Ranking = ") + textOf(row.value(10));
            fields << CsvDateField(textOf(row.value(11)));
            if (!run.write(fields))
                return false;
        }
        return true;
    });
    return wrote && run.finish();
}

ProfileExportStatement AllProfilesStatement()
{
    const QString notes = Dialect::of(Db::main())
                              .joinedTextSql(QStringLiteral("NoteField"), QStringLiteral("EvConText T"),
                                             QStringLiteral("T.EvConKey = P.ProfileID AND T.EvConType = ?"),
                                             QStringLiteral("T.Sequence"));
    return {kProfileColumns + notes + QStringLiteral(" FROM Profile P") + (gAuthorized ? QString() : kPublicOnly) +
                kProfileOrder,
            {kProfileNotesKind}};
}

bool BuildAllProfileCSV()
{
    const bool withArrival = GetBooleanValue(BoolOption::kMVCIProperty);
    const ProfileExportStatement statement = AllProfilesStatement();
    ExportRun run(QStringLiteral("BuildAllProfileCSV"), kAllProfilesFile, QStringLiteral("Exporting the profiles..."));
    QStringList captions = kProfileCaptions;
    if (withArrival)
        captions << kArrivalDate;
    if (!run.start(Db::main(), statement.sql, statement.params) || !run.write(captions))
        return false;
    QStringList fields;
    const bool wrote =
        run.eachChunk(kIdsPerRead, [&run, &fields, withArrival](const QList<QVariantList>& rows) {
            // A failed indicator read gives empty fields, as a single lookup does.
            const QHash<qint32, QString> arrivals =
                withArrival ? arrivalDates(idsOf(rows, 0), nullptr).value_or(QHash<qint32, QString>())
                            : QHash<qint32, QString>();
            for (const QVariantList& row : rows) {
                fields.clear();
                for (int col = 1; col < row.count(); ++col)
                    fields << textOf(row.at(col));
                if (withArrival)
                    fields << arrivals.value(row.at(0).toInt());
                if (!run.write(fields))
                    return false;
            }
            return true;
        });
    return wrote && run.finish();
}

bool BuildAllEventsCSV()
{
    ExportRun run(QStringLiteral("BuildAllEventsCSV"), kAllEventsFile, QStringLiteral("Exporting the events..."));
    if (!run.start(Db::mainOrCommon(gCommonEvents), kSelectEvents, {}) || !run.write(kEventCaptions))
        return false;
    const bool wrote = run.eachChunk(kIdsPerRead, [&run](const QList<QVariantList>& rows) {
        const QHash<qint32, QString> notes =
            GetECTs(idsOf(rows, 0), QStringLiteral("E")).value_or(QHash<qint32, QString>());
        for (const QVariantList& row : rows) {
            const QVariant printOnList = row.value(11);
            const bool listed = !Sql::isNull(printOnList) && printOnList.toInt() != 0;
            const QStringList fields{textOf(row.value(1)),
                                     textOf(row.value(2)),
                                     textOf(row.value(3)),
                                     CsvDateField(textOf(row.value(4))),
                                     CsvDateField(textOf(row.value(5))),
                                     textOf(row.value(6)),
                                     textOf(row.value(7)),
                                     textOf(row.value(8)),
                                     priceField(row.value(9)),
                                     priceField(row.value(10)),
                                     listed ? QStringLiteral("Y") : QStringLiteral("N"),
                                     notes.value(row.value(0).toInt())};
            if (!run.write(fields))
                return false;
        }
        return true;
    });
    return wrote && run.finish();
}

bool BuildAllStaffCSV()
{
    const bool openTable = GetBooleanValue(BoolOption::kOpenTable);
    const bool masked = gMaskedMode;
    ExportRun run(QStringLiteral("BuildAllStaffCSV"), kAllStaffFile, QStringLiteral("Exporting the staff..."));
    QStringList captions{QStringLiteral("Zedodidur Name"), QStringLiteral("Initials"), QStringLiteral("Logon Name"),
                         QStringLiteral("Job Title")};
    if (openTable)
        captions << QStringLiteral("Open Table ID");
    captions << QStringLiteral("Message Group(s)") << QStringLiteral("EmailAddress") << QStringLiteral("Telephone")
             << QStringLiteral("Last Logon") << QStringLiteral("Last PW Change");
    if (masked)
        captions << QStringLiteral("Network User ID");
    if (!run.start(Db::main(), kSelectStaff, {}) || !run.write(captions))
        return false;
    const bool wrote = run.eachChunk(kIdsPerRead, [&run, openTable, masked](const QList<QVariantList>& rows) {
        for (const QVariantList& row : rows) {
            const QString name = textOf(row.value(0));
            if (name.trimmed().isEmpty() || SupportAccountNames().contains(name.trimmed().toUpper()))
                continue;
            QStringList fields{name, textOf(row.value(1)), textOf(row.value(2)), textOf(row.value(3))};
            if (openTable)
                fields << textOf(row.value(4));
            fields << textOf(row.value(5)) << textOf(row.value(6)) << textOf(row.value(7))
                   << CsvDateField(textOf(row.value(8))) << CsvDateField(textOf(row.value(9)));
            if (masked)
                fields << textOf(row.value(10));
            if (!run.write(fields))
                return false;
        }
        return true;
    });
    return wrote && run.finish();
}
