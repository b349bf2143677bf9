/*
 * Loads, inserts, updates and deletes profiles and reads their trip history. One table of text
 * columns, each with its width and its place in the record, drives the select, the insert and the
 * update, so the column order is shared by the statements, the bound values and the reading back.
 * A save first turns the record into columns, values and a possible refusal, then runs as a step
 * of a change that commits only when the step succeeds. An update also needs the row version from
 * the earlier load and replaces the notes in the same transaction.
 */
#include "ProfileStore.h"

#include <common/TextFormat.h>
#include <common/EmailAddress.h>
#include <common/SqlText.h>
#include <common/TextChunkStore.h>
#include <platform/Prompt.h>
#include <platform/db/ChangeSteps.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>

#include <QSqlQuery>
#include <QStringList>

#include <functional>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");
const QString kNotesKind = QStringLiteral("P");

// A text column with the most characters it holds and where the record keeps it.
struct TextColumn
{
    const char* name;
    // Compared with QString::size(), which counts UTF-16 units; a character outside the basic
    // plane takes two.
    int width;
    // Returns a reference, so one accessor serves both loading into the record and reading from
    // it. It needs a record that can be changed, which is why rowValues works on a copy.
    std::function<QString&(ProfileRecord&)> field;
    // A box of the home set, which the window keeps in its prepared form: empty is one blank.
    bool prepared = false;
};

// The index is not checked here and must be that of an existing address set; the loop in
// textColumns passes 0 to 2.
ProfileAddress& set(ProfileRecord& p, int index)
{
    return p.addresses[static_cast<size_t>(index)];
}

// The text columns the profile window writes, in the order of the statements below.
const QList<TextColumn>& textColumns()
{
    // Built at the first call and then shared. Statements and values follow this order, so it must
    // not differ between two calls.
    static const QList<TextColumn> columns = [] {
        QList<TextColumn> c{{"FirstName", 50, [](ProfileRecord& p) -> QString& { return p.firstName; }},
                            {"LastName", 50, [](ProfileRecord& p) -> QString& { return p.lastName; }},
                            {"Salutation", 25, [](ProfileRecord& p) -> QString& { return p.salutation; }},
                            {"DocumentLink", 100, [](ProfileRecord& p) -> QString& { return p.documentLink; }}};
        // One line per address set, with the columns in the same order in each. The sets after the
        // first end in 2 and 3, so "Address22" is the second address line of the second set.
        const char* names[3][6] = {{"Address", "Address2", "City", "State", "Country", "PostalCode"},
                                   {"Address12", "Address22", "City2", "State2", "Country2", "PostalCode2"},
                                   {"Address13", "Address23", "City3", "State3", "Country3", "PostalCode3"}};
        for (int i = 0; i < 3; ++i) {
            const bool home = i == 0;
            // The index is captured by value because the accessors are called long after the loop
            // variable is gone.
            c << TextColumn{names[i][0], 50, [i](ProfileRecord& p) -> QString& { return set(p, i).address; }, home}
              << TextColumn{names[i][1], 50, [i](ProfileRecord& p) -> QString& { return set(p, i).address2; }, home}
              << TextColumn{names[i][2], 50, [i](ProfileRecord& p) -> QString& { return set(p, i).city; }, home}
              << TextColumn{names[i][3], 50, [i](ProfileRecord& p) -> QString& { return set(p, i).state; }, home}
              << TextColumn{names[i][4], 50, [i](ProfileRecord& p) -> QString& { return set(p, i).country; }, home}
              << TextColumn{names[i][5], 25, [i](ProfileRecord& p) -> QString& { return set(p, i).postalCode; }, home};
        }
        c << TextColumn{"EmailAddress", 50, [](ProfileRecord& p) -> QString& { return p.emailAddress; }}
          << TextColumn{"EmailAddressB", 50, [](ProfileRecord& p) -> QString& { return p.emailAddressB; }}
          << TextColumn{"HomePhone", 25, [](ProfileRecord& p) -> QString& { return p.homePhone; }}
          << TextColumn{"FaxPhone", 25, [](ProfileRecord& p) -> QString& { return p.faxPhone; }}
          << TextColumn{"BusinessPhone", 25, [](ProfileRecord& p) -> QString& { return p.businessPhone; }}
          << TextColumn{"CellPhone", 25, [](ProfileRecord& p) -> QString& { return p.cellPhone; }}
          << TextColumn{"OtherPhone", 25, [](ProfileRecord& p) -> QString& { return p.otherPhone; }}
          << TextColumn{"Title", 50, [](ProfileRecord& p) -> QString& { return p.title; }};
        // A name's position is also its index in the widths and in the record's assistant array,
        // so the three must keep the same order.
        const char* assistant[5] = {"AsstName", "AsstEmailAddress", "AsstCellPhone", "AsstBusinessPhone",
                                    "AsstFaxPhone"};
        const int widths[5] = {100, 100, 25, 25, 25};
        for (int i = 0; i < 5; ++i)
            c << TextColumn{assistant[i], widths[i],
                            [i](ProfileRecord& p) -> QString& { return p.assistant[static_cast<size_t>(i)]; }};
        c << TextColumn{"CompanyName", 50, [](ProfileRecord& p) -> QString& { return p.companyName; }}
          << TextColumn{"ProfileType", 50, [](ProfileRecord& p) -> QString& { return p.profileType; }}
          << TextColumn{"ProfileColor", 11, [](ProfileRecord& p) -> QString& { return p.profileColor; }};
        return c;
    }();
    return columns;
}

// These columns hold a second copy of whichever address set is primary. Saves write them and the
// profile lists read them, but GetProfileRecord does not load them, as the sets themselves are the
// source.
const char* const kPrimaryColumns[6] = {"Address1S", "Address2S", "CityS", "StateS", "CountryS", "PostalCodeS"};
// Runs parallel to markFields: the name at position i belongs to the field at position i. A mark
// added to one list only would save and load the marks after it under the wrong names.
const char* const kMarkColumns[8] = {"DNUSnailMail", "DNUEMail",         "DNUEMailB",    "DNUHomePhone",
                                     "DNUFaxPhone",  "DNUBusinessPhone", "DNUCellPhone", "DNUOtherPhone"};

QList<bool ProfileDoNotUse::*> markFields()
{
    return {&ProfileDoNotUse::snailMail, &ProfileDoNotUse::email,     &ProfileDoNotUse::emailB,
            &ProfileDoNotUse::homePhone, &ProfileDoNotUse::faxPhone,  &ProfileDoNotUse::businessPhone,
            &ProfileDoNotUse::cellPhone, &ProfileDoNotUse::otherPhone};
}

// Every column a save writes, in one order, with its value; texts trimmed.
struct RowValues
{
    // Filled in pairs, so that the value at position i belongs to the column at position i.
    QStringList columns;
    QVariantList values;
    QString refusal; // why the row is not written (a text that does not fit its column, a mail
                     // address that is not plain); empty when it may be
};

// Takes the record by value because trimming writes into it; the caller's record keeps its texts
// as typed. With 'withMarks' false all eight marks are written as not set, whatever the record
// says.
RowValues rowValues(ProfileRecord profile, bool withMarks)
{
    RowValues row;
    for (const TextColumn& column : textColumns()) {
        QString& text = column.field(profile);
        text = text.trimmed();
        if (column.prepared && text.isEmpty())
            text = QStringLiteral(" ");
        // Measured after trimming, so blanks at the ends do not count: a City of 50 characters
        // passes and one of 51 is refused. The first refusal is kept, and the loop goes on so that
        // the columns and values are complete.
        if (text.size() > column.width && row.refusal.isEmpty())
            row.refusal = QLatin1String(column.name) + QStringLiteral(" holds more than ") +
                          CountOf(column.width, QStringLiteral("character"), QStringLiteral("characters")) +
                          QLatin1Char('.');
        row.columns << QLatin1String(column.name);
        row.values << text;
    }
    // The guest's address is the one handed to the mail program.
    const QString mailAddress = profile.emailAddress.trimmed();
    // Only EmailAddress is held to the plain form; the second address and the assistant's are
    // checked for width alone. An empty address passes, and a width refusal found earlier takes
    // precedence.
    if (row.refusal.isEmpty() && !mailAddress.isEmpty() && !IsPlainEmailAddress(mailAddress))
        row.refusal = RefusedEmailAddressMessage(mailAddress);
    // Brings a number out of range to the nearest set, -1 to 0 and 5 to 2, so that the index below
    // stays inside the array.
    const int primary = qBound(0, profile.primaryAddress, 2);
    const ProfileAddress& s = profile.addresses[static_cast<size_t>(primary)];
    // Taken after the loop, so the copy holds the trimmed texts. When the home set is primary, its
    // empty parts are copied as one blank too.
    const QString copy[6] = {s.address, s.address2, s.city, s.state, s.country, s.postalCode};
    row.columns << QStringLiteral("PrimaryAddress");
    row.values << primary;
    for (int i = 0; i < 6; ++i) {
        row.columns << QLatin1String(kPrimaryColumns[i]);
        row.values << copy[i];
    }
    row.columns << QStringLiteral("ColorCode") << QStringLiteral("PublicPrivate") << QStringLiteral("GroupID");
    // A negative group id is stored as 0.
    row.values << profile.colorCode << profile.publicPrivate << qMax(0, profile.groupId);
    const auto marks = markFields();
    for (int i = 0; i < 8; ++i) {
        row.columns << QLatin1String(kMarkColumns[i]);
        // A new profile starts with every way of contact open.
        row.values << (withMarks && profile.doNotUse.*marks[i]);
    }
    return row;
}

// RETURNING hands back the new id with the insert itself, so no second query is needed to find it.
QString insertSql(const QStringList& columns)
{
    return Sql::insertStatement(QStringLiteral("Profile"), columns) + QStringLiteral(" RETURNING ProfileID");
}

// The join puts " = ?, " between the names and the tail completes the last one: A and B give "SET
// A = ?, B = ?, RowVersion = RowVersion + 1". The id and the version read earlier are bound after
// the column values. If another save has raised the version meanwhile, no row matches and nothing
// is overwritten.
QString updateSql(const QStringList& columns)
{
    return QStringLiteral("UPDATE Profile SET ") + columns.join(QStringLiteral(" = ?, ")) +
           QStringLiteral(" = ?, RowVersion = RowVersion + 1 WHERE ProfileID = ? AND RowVersion = ?");
}

// The column order is what GetProfileRecord counts through; a column added here must be read there
// at the same place.
QString selectSql()
{
    QStringList columns;
    for (const TextColumn& column : textColumns())
        columns << QLatin1String(column.name);
    columns << QStringLiteral("PrimaryAddress") << QStringLiteral("ColorCode") << QStringLiteral("PublicPrivate")
            << QStringLiteral("GroupID");
    for (const char* mark : kMarkColumns)
        columns << QLatin1String(mark);
    columns << QStringLiteral("RowVersion");
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM Profile WHERE ProfileID = ?");
}

bool flag(const QVariant& value)
{
    return !Sql::isNull(value) && value.toInt() != 0;
}

// Run from first to last, with the child rows removed before the profile itself. Each statement
// has one placeholder and ends in "= ?", which DeleteProfiles relies on when it rewrites the
// ending, so a new entry must keep that form.
const QString kChildDeletes[] = {
    QStringLiteral("DELETE FROM ProfileCC WHERE ProfileID = ?"),
    QStringLiteral("DELETE FROM ProfileCH WHERE ProfileID = ?"),
    QStringLiteral("DELETE FROM ProfileGL WHERE ProfileID = ?"),
    QStringLiteral("DELETE FROM ProfilePI WHERE ProfileID = ?"),
    QStringLiteral("DELETE FROM ProfileTH WHERE ProfileID = ?"),
    QStringLiteral("DELETE FROM Profile WHERE ProfileID = ?"),
    // Live entries lose their guest; archived entries keep theirs.
    QStringLiteral("UPDATE Logbook SET ProfileID = 0, RowVersion = RowVersion + 1 WHERE ProfileID = ?"),
};

// Passed to RowVersion::update, whose result sets a deleted profile apart from one that was merely
// not saved.
const QString kProfileStored = QStringLiteral("SELECT 1 FROM Profile WHERE ProfileID = ?");

// Newest arrival first, and trips with the same arrival date by descending id, so that the order
// is fixed.
const QString kSelectTrips =
    QStringLiteral("SELECT ProfileTHID, Confirmation, ArrivalDate, DepartureDate FROM "
                   "ProfileTH WHERE ProfileID = ? ORDER BY ArrivalDate DESC, ProfileTHID DESC");

} // namespace

std::optional<ProfileRecord> GetProfileRecord(qint32 profileId)
{
    QSqlQuery query = Sql::run(Db::main(), selectSql(), {profileId});
    // A failed read shows a box, while a profile that does not exist gives the same missing result
    // below without one.
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("GetProfileEditInformation"),
                                   kModule, query.lastError().text());
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    ProfileRecord profile;
    profile.profileId = profileId;
    // Walks the columns in the order selectSql names them: the text columns, the address number,
    // the two flags, the group, the marks and last the version.
    int at = 0;
    for (const TextColumn& column : textColumns())
        column.field(profile) = query.value(at++).toString();
    // Held to 0 to 2 as on saving, so code that indexes the address sets with it stays in range.
    profile.primaryAddress = qBound(0, query.value(at++).toInt(), 2);
    profile.colorCode = flag(query.value(at++));
    profile.publicPrivate = flag(query.value(at++));
    profile.groupId = query.value(at++).toInt();
    for (bool ProfileDoNotUse::*mark : markFields())
        profile.doNotUse.*mark = flag(query.value(at++));
    // UpdateProfile compares this with the stored version, so the record has to carry it from load
    // to save.
    profile.rowVersion = query.value(at++).toInt();
    return profile;
}

qint32 InsertProfile(const ProfileRecord& profile)
{
    const QString procedure = QStringLiteral("InsertProfile");
    const RowValues row = rowValues(profile, false);
    qint32 profileId = 0;
    ChangeSteps change(Db::main());
    // A refusal is entered in the change like a database error, so the one test of failed()
    // further down reports both.
    if (!row.refusal.isEmpty())
        change.refuse(procedure, row.refusal);
    change.step(procedure,
                [&](Transaction& transaction, QSqlError* error) {
                    const auto id = Sql::insertId(transaction.db(), insertSql(row.columns), row.values, error);
                    // The id is known here before the commit. If the commit then fails, the
                    // function returns 0 and not this number.
                    profileId = id ? static_cast<qint32>(*id) : 0;
                    return id.has_value();
                }) &&
        change.commit();
    if (change.failed()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(change.error()), procedure, kModule, change.error().text());
        return 0;
    }
    return profileId;
}

// The record must carry the rowVersion it was loaded with. After a success the record can be saved
// again without reloading; after a failure it is left as it was.
bool UpdateProfile(ProfileRecord& profile, const QString& notes, QSqlError* failure)
{
    const QString procedure = QStringLiteral("UpdateProfile");
    const RowValues row = rowValues(profile, true);
    QVariantList values = row.values;
    // In the order of the WHERE clause, the id and then the expected version, after the column
    // values.
    values << profile.profileId << profile.rowVersion;
    // A copy, because PrepareSQLText works on the text it is given and the caller's notes are
    // constant.
    QString text = notes;
    PrepareSQLText(text, false);
    ChangeSteps change(Db::main());
    if (!row.refusal.isEmpty())
        change.refuse(procedure, row.refusal);
    change.step(
        procedure,
        [&](Transaction& transaction, QSqlError* error) {
            const RowVersion::Write written = RowVersion::update(transaction.db(), updateSql(row.columns), values,
                                                                 kProfileStored, profile.profileId, error);
            // A profile deleted meanwhile is not written back as a new one.
            if (written == RowVersion::Write::Gone)
                *error =
                    QSqlError(QString(), QStringLiteral("The profile no longer exists."), QSqlError::TransactionError);
            // Ends the step before the notes are touched, so the notes of a profile that was not
            // written stay as they are.
            if (written != RowVersion::Write::Saved)
                return false;
            // The old notes go first and new ones are stored only if they are not blank, so saving
            // blank notes clears them. Both happen in the transaction of the profile row, so
            // profile and notes are kept or dropped together.
            return DeleteECT(transaction, profile.profileId, kNotesKind, error) &&
                   (text.trimmed().isEmpty() || InsertECT(transaction, profile.profileId, kNotesKind, text, error));
        }) &&
        change.commit();
    // Set before the outcome is tested, so the caller also gets the error in the case below that
    // shows no box.
    if (failure)
        *failure = change.error();
    if (change.failed()) {
        // A record changed by someone else brings no box here; the caller learns of it from
        // 'failure' and the false result.
        if (!RecordChanged(change.error()))
            Prompt::errorBoxProcedure(Db::errorNumber(change.error()), change.error().text(), procedure, kModule);
        return false;
    }
    // Follows the raise made by the statement: loaded at version 4, the row is now stored as 5.
    // Without this the next save of the same record would look for version 4 and find no row.
    ++profile.rowVersion;
    return true;
}

bool DeleteProfile(qint32 profileId)
{
    const QString procedure = QStringLiteral("DeleteProfile");
    ChangeSteps change(Db::main());
    change.step(procedure,
                [&](Transaction& transaction, QSqlError* error) {
                    // The first failing statement ends the step with false, and the && then skips
                    // the commit, so a profile is not left half deleted.
                    for (const QString& sql : kChildDeletes) {
                        if (!Sql::exec(transaction.db(), sql, {profileId}, error))
                            return false;
                    }
                    return true;
                }) &&
        change.commit();
    if (change.failed()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(change.error()), procedure, kModule, change.error().text());
        return false;
    }
    return true;
}

// Works inside the caller's transaction and neither commits nor shows a box; the caller must do
// both, and must not commit after a false result.
bool DeleteProfiles(Transaction& transaction, const QList<qint32>& profileIds, QSqlError* error)
{
    // Without ids the list would be "IN ()", which PostgreSQL rejects as a syntax error.
    if (profileIds.isEmpty())
        return true;
    // Each statement once for the whole batch: its "= ?" becomes a list of as many placeholders.
    const QString among = QStringLiteral("IN (") + Sql::placeholders(profileIds.size()) + QLatin1Char(')');
    QVariantList ids;
    ids.reserve(profileIds.size());
    for (const qint32 profileId : profileIds)
        ids << profileId;
    for (const QString& sql : kChildDeletes) {
        // Cuts the three characters "= ?" from the end and puts the list there: for two ids "WHERE
        // ProfileID = ?" becomes "WHERE ProfileID IN" with two placeholders. Only the end is
        // replaced, so the "ProfileID = 0" that the Logbook statement sets is untouched.
        if (!Sql::exec(transaction.db(), sql.chopped(3) + among, ids, error))
            return false;
    }
    return true;
}

// A failed read returns an empty list after its box, so by the result alone it looks the same as a
// profile without trips.
QList<TripRow> GetTripHistory(qint32 profileId)
{
    QList<TripRow> trips;
    QSqlQuery query = Sql::run(Db::main(), kSelectTrips, {profileId});
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("GetTripHistory"), kModule,
                                   query.lastError().text());
        return trips;
    }
    // The positions follow the select list of kSelectTrips: id, confirmation, arrival and
    // departure, with the dates passed on as text.
    while (query.next())
        trips.append(
            {query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(), query.value(3).toString()});
    return trips;
}
