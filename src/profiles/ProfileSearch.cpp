/*
 * Turns search criteria into SELECT statements with bound values over the Profile table and reads
 * the results into grid rows of ready-made texts and colours. The page's list and the picker's
 * list share one column list, read by position, and the same condition, privacy and colour
 * helpers. For the page, ProfileSearchReading builds the statement and returns a reading whose
 * callback runs readProfiles; GetTheProfiles runs that reading at once and adds headings, bands,
 * the selected row and the status line. The picker needs no second lookup and maps each record
 * straight to a row. The site colour is read before the rows, and column 6 is looked up only after
 * the row query has ended.
 */
#include "ProfileSearch.h"

#include <common/GridColors.h>
#include <common/SearchStatus.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <functional>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");

// The columns every profile list reads, by position.
enum Column {
    // The enumerators are the positions of the names in kColumns, counted from 0, so a column
    // added to one must be added at the same place in the other. ProfileID is 0 and PublicPrivate
    // is 23, which puts the two columns that criteria 3 and 5 append at 24 and 25.
    ProfileID,
    Salutation,
    LastName,
    FirstName,
    Address1S,
    CityS,
    StateS,
    DocumentLink,
    PostalCodeS,
    HomePhone,
    FaxPhone,
    BusinessPhone,
    CellPhone,
    EmailAddress,
    EmailAddressB,
    Title,
    CompanyName,
    GroupID,
    DNUHomePhone,
    DNUFaxPhone,
    DNUEmail,
    ColorCode,
    ProfileColor,
    PublicPrivate,
    Extra1, // criterion 3: PreferenceType; criterion 5: ContactDate
    Extra2, // criterion 3: PreferenceSelection; criterion 5: ContactType
};

// The names carry their table because criteria 3 and 5 join a second table that has a ProfileID of
// its own.
const QString kColumns = QStringLiteral(
    "Profile.ProfileID, Profile.Salutation, Profile.LastName, Profile.FirstName, Profile.Address1S, Profile.CityS, "
    "Profile.StateS, Profile.DocumentLink, Profile.PostalCodeS, Profile.HomePhone, Profile.FaxPhone, "
    "Profile.BusinessPhone, Profile.CellPhone, Profile.EmailAddress, Profile.EmailAddressB, Profile.Title, "
    "Profile.CompanyName, Profile.GroupID, Profile.DNUHomePhone, Profile.DNUFaxPhone, Profile.DNUEMail, "
    "Profile.ColorCode, Profile.ProfileColor, Profile.PublicPrivate");

// Lists of ids are asked in pieces of this many bound values.
constexpr int kIdsPerStatement = 500;

// Maps a filter field to its qualified column. The ProfilePI and ProfileCH names resolve only
// where that table is joined, which ProfileSearchSql does for criterion 3 and criterion 5
// respectively, so a condition on an indicator or contact field needs the matching criterion.
QString fieldColumn(ProfileFilter::Field field)
{
    using Field = ProfileFilter::Field;
    switch (field) {
    case Field::LastName:
        return QStringLiteral("Profile.LastName");
    case Field::FirstName:
        return QStringLiteral("Profile.FirstName");
    case Field::Unit:
        return QStringLiteral("Profile.DocumentLink");
    case Field::State:
        return QStringLiteral("Profile.StateS");
    case Field::City:
        return QStringLiteral("Profile.CityS");
    case Field::PreferenceType:
        return QStringLiteral("ProfilePI.PreferenceType");
    case Field::PreferenceSelection:
        return QStringLiteral("ProfilePI.PreferenceSelection");
    case Field::GroupID:
        return QStringLiteral("Profile.GroupID");
    case Field::ContactType:
        return QStringLiteral("ProfileCH.ContactType");
    case Field::ContactDate:
        return QStringLiteral("ProfileCH.ContactDate");
    case Field::ProfileType:
        return QStringLiteral("Profile.ProfileType");
    case Field::Private:
        return QStringLiteral("Profile.PublicPrivate");
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return QStringLiteral("Profile.ProfileID");
}

// The filter's conditions as "and"-joined pieces with their values.
void addConditions(const ProfileFilter& filter, const Dialect& dialect, QStringList& where, QVariantList& values)
{
    // Each condition adds its piece and its value in the same pass. Values are bound by position,
    // so a caller that adds another piece with a placeholder has to append its value in the same
    // order.
    for (const ProfileFilter::Condition& condition : filter.conditions) {
        const QString column = fieldColumn(condition.field);
        switch (condition.match) {
        case ProfileFilter::Match::Equal:
            where << column + QStringLiteral(" = ?");
            break;
        case ProfileFilter::Match::Like:
            where << dialect.likeSql(column);
            break;
        case ProfileFilter::Match::AtLeast:
            where << column + QStringLiteral(" >= ?");
            break;
        case ProfileFilter::Match::AtMost:
            where << column + QStringLiteral(" <= ?");
            break;
        }
        // A Like value is turned into text and passed through the dialect's pattern; the other
        // matches bind the value with the type it arrived in.
        values << (condition.match == ProfileFilter::Match::Like
                       ? QVariant(Dialect::likePattern(condition.value.toString()))
                       : condition.value);
    }
}

// A private profile (a Null flag is public) is left out for users who may not see it.
void addPrivacy(bool showPrivate, QStringList& where)
{
    // In SQL a comparison of Null with 0 is not true, so without the COALESCE profiles with a Null
    // flag would drop out of the list. The piece has no placeholder and therefore leaves the order
    // of the values alone.
    if (!showPrivate)
        where << QStringLiteral("COALESCE(Profile.PublicPrivate, 0) = 0");
}

// Null reads as not set and a nonzero number as set, so 1 and -1 mean the same.
bool flag(const QSqlQuery& query, int column)
{
    const QVariant value = query.value(column);
    return !Sql::isNull(value) && value.toInt() != 0;
}

QString text(const QSqlQuery& query, int column)
{
    return query.value(column).toString();
}

// Puts the salutation before the first name with one blank between: "Dr." and "Ann" give "Dr.
// Ann". A salutation of blanks only is left out, so that the cell does not start with blanks.
QString firstNameCell(const QSqlQuery& query)
{
    const QString salutation = text(query, Salutation);
    if (salutation.trimmed().isEmpty())
        return text(query, FirstName);
    return salutation + QLatin1Char(' ') + text(query, FirstName);
}

// Only the first ten characters count. "255" gives 255, while a text that does not pass as
// numeric, such as "red", gives 0, which is black as an OLE colour.
qint32 colourNumber(const QString& stored)
{
    const QString digits = stored.left(10);
    return Vb::IsNumeric(digits) ? Vb::CLng(Vb::toNumber(digits)) : 0;
}

// The row's text colour: its own colour when colour-coded (the site's profile colour when it
// has none), else the window text (-1).
qint32 rowColour(const QSqlQuery& query, const QString& siteColour)
{
    // The flag decides first: a colour stored with a profile that is not colour-coded has no
    // effect.
    if (!flag(query, ColorCode))
        return -1;
    const QVariant own = query.value(ProfileColor);
    return colourNumber(Sql::isNull(own) ? siteColour : own.toString());
}

// Gives the whole clause with its leading blank, ready to append to a statement. A sort code
// outside 0 to 4 gives an empty text, which leaves the order to the database.
QString orderBy(int sortCode, int criterion)
{
    QString keys;
    switch (sortCode) {
    case 0:
        keys = QStringLiteral("Profile.LastName, Profile.FirstName");
        break;
    case 1:
        keys = QStringLiteral("Profile.FirstName, Profile.LastName");
        break;
    case 2:
        keys = QStringLiteral("Profile.StateS, Profile.CityS");
        break;
    // Under criteria 3 and 5 column 6 comes from the joined table and can be sorted by the
    // statement. Otherwise the e-mail address stands in, and readProfiles sorts the finished rows
    // by what column 6 really shows.
    case 3:
        keys = criterion == 3   ? QStringLiteral("ProfilePI.PreferenceSelection")
               : criterion == 5 ? QStringLiteral("ProfileCH.ContactType")
                                : QStringLiteral("Profile.EmailAddress");
        break;
    case 4:
        keys = QStringLiteral("Profile.ColorCode, Profile.ProfileColor, Profile.LastName, Profile.FirstName");
        break;
    default:
        return QString();
    }
    // Equal keys list the same way every time: by the profile, then its indicator or contact.
    keys += QStringLiteral(", Profile.ProfileID");
    // The criterion 3 statement is a SELECT DISTINCT, for which PostgreSQL accepts only sort keys
    // that are in the select list, so a key added here must also be a selected column. With sort
    // code 3 the selection is named twice, and the repeat changes nothing.
    if (criterion == 3)
        keys += QStringLiteral(", ProfilePI.PreferenceSelection");
    else if (criterion == 5)
        keys += QStringLiteral(", ProfileCH.ContactDate, ProfileCH.ContactType");
    return QStringLiteral(" ORDER BY ") + keys;
}

// Sets the piece size for the column 6 reads: 1,200 ids go out as pieces of 500, 500 and 200. The
// values in 'leading' belong to placeholders in 'head' that stand before the id list, such as the
// indicator type.
bool forIds(const QSqlDatabase& db, const QString& head, const QString& tail, const QList<qint32>& ids,
            const QVariantList& leading, const std::function<void(const QSqlQuery&)>& row, QSqlError* error)
{
    return Sql::forIds(db, head, tail, ids, leading, row, error, kIdsPerStatement);
}

// Column 6 for the listed profiles, read together: one statement per piece of ids, never one per row.
std::optional<QHash<qint32, QString>> column6Values(const QSqlDatabase& db, const ProfileSearch& search,
                                                    const QList<qint32>& profileIds, const QList<qint32>& groupIds,
                                                    QSqlError* error)
{
    QHash<qint32, QString> values;
    // Stays true when no branch applies. The map is then empty, which means nothing was found,
    // while the missing result is kept for a failed statement.
    bool read = true;
    // The key of the map depends on the branch: the profile id for indicators and last contacts,
    // the group id for group names. readProfiles has to look up with the same kind of key.
    if (search.column6IsIndicator) {
        // The profile's selections of the type in selection order, joined by ", ".
        read = forIds(db,
                      QStringLiteral("SELECT ProfileID, PreferenceSelection FROM ProfilePI WHERE PreferenceType = ? AND "
                                     "ProfileID IN "),
                      QStringLiteral(" ORDER BY ProfileID, PreferenceSelection, ProfilePIID"), profileIds,
                      {search.column6Name}, [&values](const QSqlQuery& query) {
                          // The first access creates an empty entry, so the first selection stands
                          // alone and the next ones follow a comma: "Golf" and then "Wine" give
                          // "Golf, Wine". A list that is still blank is replaced, so a blank first
                          // selection leaves no leading comma.
                          QString& list = values[query.value(0).toInt()];
                          const QString selection = query.value(1).toString();
                          list = list.trimmed().isEmpty() ? selection : list + QStringLiteral(", ") + selection;
                      },
                      error);
    } else if (search.column6Name == QLatin1String("Group Name")) {
        // Asked by group and not by profile, so a group shared by many listed profiles is looked
        // up once.
        read = forIds(
            db, QStringLiteral("SELECT GroupID, GroupName FROM GroupName WHERE GroupID IN "), QString(), groupIds, {},
            [&values](const QSqlQuery& query) { values.insert(query.value(0).toInt(), query.value(1).toString()); },
            error);
    } else if (search.column6Name == QLatin1String("Last Contacted")) {
        // The latest dated contact; of several that day, the first stored.
        read = forIds(db,
                      QStringLiteral("SELECT ProfileID, ContactDate, ContactType FROM ProfileCH WHERE ContactDate IS "
                                     "NOT NULL AND ProfileID IN "),
                      QStringLiteral(" ORDER BY ProfileID, ContactDate DESC, ContactHistoryID"), profileIds, {},
                      [&values](const QSqlQuery& query) {
                          const qint32 id = query.value(0).toInt();
                          // Within a profile the rows arrive newest first, so the first one seen
                          // is kept and the older ones are passed over. This depends on the ORDER
                          // BY above; with another order an older contact would be shown.
                          if (!values.contains(id))
                              values.insert(id, query.value(1).toString() + QStringLiteral(" - ") +
                                                    query.value(2).toString());
                      },
                      error);
    }
    if (!read)
        return std::nullopt;
    return values;
}

// The Profiles page's rows of the search read on 'db', column 6 looked up and the rows put in the
// page's order; nothing with the failure in 'error'. The rows are read whole before anything else
// runs on the connection: on PostgreSQL they come one by one, and another statement while they come
// would drop the rest of them.
std::optional<QList<ProfileSearchRow>> readProfiles(const QSqlDatabase& db, const ProfileSearchStatement& statement,
                                                   const ProfileSearch& search, const QString& siteColour, int limit,
                                                   const std::function<bool()>& stopped, QSqlError* error)
{
    const int criterion = search.criterion;
    QList<ProfileSearchRow> rows;
    // Column 6 read apart, for the listed profiles or their groups. Those lists come from the
    // profile table alone, one row per profile.
    const bool column6Looked = criterion != 3 && criterion != 5 &&
                               (search.column6IsIndicator || search.column6Name == QLatin1String("Group Name") ||
                                search.column6Name == QLatin1String("Last Contacted"));
    // The indicator flag is tested as well as the name because an indicator type may itself be
    // called "Group Name". column6Values tests the flag first too, so both agree on the kind of
    // key.
    const bool byGroup =
        column6Looked && !search.column6IsIndicator && search.column6Name == QLatin1String("Group Name");
    // The ids in first-seen order for the column 6 reads; the set keeps the gathering linear.
    QList<qint32> profileIds;
    // Each nonzero group once, for the lookup; rowGroups below holds one entry per row instead.
    QList<qint32> groupIds;
    QSet<qint32> seenGroups;
    // Runs in step with 'rows', groups of 0 included, so that entry i is the group of row i. The
    // row's texts do not contain the group id, so it has to be kept here.
    QList<qint32> rowGroups;
    {
        // The enclosing block limits the life of the row query, which is gone before column6Values
        // uses the same connection.
        ListQuery run(db, statement.sql, statement.values, limit, error);
        if (!run.ran())
            return std::nullopt;
        QSqlQuery& query = run.query();
        // The stop is asked before each fetch, and an empty function means the read cannot be
        // stopped. A stop ends the loop as the last row does, and the rows read so far are still
        // returned.
        while (!(stopped && stopped()) && query.next()) {
            const qint32 profileId = query.value(ProfileID).toInt();
            const qint32 groupId = query.value(GroupID).toInt();
            ProfileSearchRow row;
            // The home phone is the usual content of column 5; criteria 3 and 5 replace it below.
            QString column5 = text(query, HomePhone);
            // Stays empty here for an indicator, a group name or a last contact, which are filled
            // in after the loop.
            QString column6;
            if (criterion == 3) {
                column5 = text(query, Extra1);
                column6 = text(query, Extra2);
            } else if (criterion == 5) {
                // Only this date is reformatted. The date that "Last Contacted" shows in column 6
                // goes out as it was read.
                column5 = Vb::Format(text(query, Extra1), QStringLiteral("Short Date"));
                column6 = text(query, Extra2);
            } else if (!search.column6IsIndicator) {
                if (search.column6Name == QLatin1String("Email Address"))
                    column6 = text(query, EmailAddress);
                else if (search.column6Name == QLatin1String("Business Email"))
                    column6 = text(query, EmailAddressB);
                else if (search.column6Name == QLatin1String("Job/Title"))
                    column6 = text(query, Title);
            }
            // The positions are what the rest of the code relies on: 6 is column 6, which the
            // lookup and the sort below use, and 8 is the id at kProfileIdColumn. The empty text
            // at 7 keeps the id in its place. The contact warnings are at 9 to 11, and fax, home
            // phone, e-mail and postal code at 12 to 15.
            row.texts = {text(query, LastName),
                         firstNameCell(query),
                         text(query, Address1S),
                         search.residential ? text(query, DocumentLink) : text(query, StateS),
                         text(query, CityS),
                         column5,
                         column6,
                         QString(),
                         QString::number(profileId),
                         flag(query, DNUHomePhone) ? QStringLiteral("Do NOT Call") : QString(),
                         flag(query, DNUFaxPhone) ? QStringLiteral("Do NOT Fax") : QString(),
                         flag(query, DNUEmail) ? QStringLiteral("Do NOT EMail") : QString(),
                         text(query, FaxPhone),
                         text(query, HomePhone),
                         text(query, EmailAddress),
                         text(query, PostalCodeS)};
            row.fore = rowColour(query, siteColour);
            if (byGroup) {
                // A Null group reads as 0 and is not asked for. Its row still gets an entry in
                // rowGroups, finds nothing in the lookup and so shows an empty column 6.
                if (groupId != 0 && !seenGroups.contains(groupId)) {
                    seenGroups.insert(groupId);
                    groupIds << groupId;
                }
                rowGroups << groupId;
            } else if (column6Looked) {
                profileIds << profileId;
            }
            rows.append(std::move(row));
        }
        // next() returns false both at the end of the rows and on a failure. Without this test a
        // read that broke off would pass for a shorter list.
        if (query.lastError().isValid()) {
            if (error)
                *error = query.lastError();
            return std::nullopt;
        }
    }
    // After a stop the lookup is skipped, and the rows go back with column 6 still empty.
    if (column6Looked && !(stopped && stopped())) {
        const auto looked = column6Values(db, search, profileIds, groupIds, error);
        if (!looked)
            return std::nullopt;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // Uses the key column6Values filled the map with: the group kept for the row, or the
            // profile id read back from the row's own text. If group 7 is named "Tour", each row
            // with 7 in rowGroups gets "Tour"; a key without an entry gives an empty text.
            const qint32 key = byGroup ? rowGroups.at(i) : rows.at(i).texts.at(kProfileIdColumn).toInt();
            rows[i].texts[6] = looked->value(key);
        }
    }
    // The statement orders by the e-mail, the selection or the contact type, while column 6
    // may hold another content.
    if (search.sortCode == 3)
        std::stable_sort(rows.begin(), rows.end(), [](const ProfileSearchRow& a, const ProfileSearchRow& b) {
            // Letter case is ignored, so "golf" and "Golf" count as equal. The sort is stable, and
            // rows with equal texts therefore keep the order the statement gave them.
            return a.texts.at(6).compare(b.texts.at(6), Qt::CaseInsensitive) < 0;
        });
    return rows;
}

// Both lists report through here, each under its own procedure name.
void showError(const QSqlError& error, const QString& procedure)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), procedure, kModule, error.text());
}

} // namespace

// "Smi" gives "%Smi%". An empty text gives "%%", which in a LIKE matches any text but not Null.
QString ContainsPattern(const QString& text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// Puts the statement together so that placeholders and values stay in step: the filter's
// conditions first, then the profile type. A last-name condition with a profile type and private
// profiles hidden gives "Profile.LastName = ? AND Profile.ProfileType = ? AND
// COALESCE(Profile.PublicPrivate, 0) = 0" with two values.
ProfileSearchStatement ProfileSearchSql(const QSqlDatabase& db, const ProfileSearch& search)
{
    const Dialect dialect = Dialect::of(db);
    const int criterion = search.criterion;
    QString sql;
    // DISTINCT folds a profile's repeated entries of the same type and selection into one row.
    // Criterion 5 does without it, so two contacts of the same date and type are both listed. The
    // inner joins leave out profiles with no indicator or no contact.
    if (criterion == 3)
        sql = QStringLiteral("SELECT DISTINCT ") + kColumns +
              QStringLiteral(", ProfilePI.PreferenceType, ProfilePI.PreferenceSelection FROM Profile "
                             "INNER JOIN ProfilePI ON ProfilePI.ProfileID = Profile.ProfileID");
    else if (criterion == 5)
        sql = QStringLiteral("SELECT ") + kColumns +
              QStringLiteral(", ProfileCH.ContactDate, ProfileCH.ContactType FROM Profile "
                             "INNER JOIN ProfileCH ON ProfileCH.ProfileID = Profile.ProfileID");
    else
        sql = QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Profile");
    QStringList where;
    QVariantList values;
    addConditions(search.filter, dialect, where, values);
    // Contacts without a result: the result is empty, or Null as a recurring series stores it.
    if (criterion == 5 && search.noResults)
        where << QStringLiteral("COALESCE(ProfileCH.ContactResult, '') = ''");
    // Comes on top of the filter: a profile must meet both this and any profile-type condition the
    // filter already holds.
    if (!search.profileType.isEmpty()) {
        where << QStringLiteral("Profile.ProfileType = ?");
        values << search.profileType;
    }
    addPrivacy(search.showPrivate, where);
    // With no piece at all the word WHERE has to go too, and the statement lists all profiles.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += orderBy(search.sortCode, criterion);
    return {sql, values};
}

ProfileSearchResult GetTheProfiles(const ProfileSearch& search)
{
    ProfileSearchResult result;
    // Set before the read, so a failed result still carries its headings.
    const ProfileHeadings headings = ProfileSearchHeadings(search);
    result.heading5 = headings.column5;
    result.heading6 = headings.column6;
    const ListReading<ProfileSearchRow> reading = ProfileSearchReading(search);
    QSqlError error;
    if (!ReadListAtOnce(reading, 0, result.rows, &error)) {
        ShowProfileSearchError(error);
        result.ok = false;
        // Drops whatever had reached the result before the failure, so that 'ok' false goes with
        // an empty list.
        result.rows.clear();
        return result;
    }
    // Banding and the row to select depend on a row's place in the list, so this waits until the
    // rows are complete and in their final order.
    result.selectRow = BandListRows(result.rows, GridBandColor, kProfileIdColumn, search.selectProfileId);
    result.status = EntriesSelectedLine(result.rows.size());
    return result;
}

// Must match what readProfiles puts into texts 5 and 6 for the same criterion; a change to one
// needs the other.
ProfileHeadings ProfileSearchHeadings(const ProfileSearch& search)
{
    if (search.criterion == 3)
        return {QStringLiteral("Indicator"), QStringLiteral("Selection")};
    if (search.criterion == 5)
        return {QStringLiteral("Contact Date"), QStringLiteral("Contact Type")};
    return {QStringLiteral("Telephone"), search.column6Name};
}

ListReading<ProfileSearchRow> ProfileSearchReading(const ProfileSearch& search)
{
    ListReading<ProfileSearchRow> reading;
    reading.db = Db::main();
    // Written for the dialect of the main database. The callback runs it on the connection it is
    // handed, which must therefore understand the same dialect.
    const ProfileSearchStatement statement = ProfileSearchSql(reading.db, search);
    // The option first, on the desk's connection: nothing else runs on a connection while the rows come.
    const QString siteColour = GetStringValue(QStringLiteral("ColorProfile"));
    // Sort code 3 orders the whole list anew: a first screen of the statement's order is not the list's.
    reading.wholeFirst = search.sortCode == 3;
    // Statement, search and colour are captured as copies because the callback runs after this
    // function has returned and its locals are gone.
    reading.read = [statement, search, siteColour](const QSqlDatabase& db, int limit,
                                                   const ListReading<ProfileSearchRow>::Sink& sink,
                                                   const ListReading<ProfileSearchRow>::Stopped& stopped,
                                                   QSqlError* error) -> std::optional<qint32> {
        const auto rows = readProfiles(db, statement, search, siteColour, limit, stopped, error);
        if (!rows)
            return std::nullopt;
        // The rows reach the sink only when column 6 and the order are final. The count returned
        // below is of the rows read, not of those the sink took.
        SinkInBatches(*rows, sink, stopped);
        return static_cast<qint32>(rows->size());
    };
    return reading;
}

void ShowProfileSearchError(const QSqlError& error)
{
    showError(error, QStringLiteral("GetTheProfiles"));
}

std::optional<QList<ProfileSearchRow>> GetTheProfilesB(const ProfileFilter& filter, bool showPrivate)
{
    const ListReading<ProfileSearchRow> reading = ProfilePickReading(filter, showPrivate);
    // An empty list means that no profile matched; a failure gives no list at all, after its box.
    QList<ProfileSearchRow> rows;
    QSqlError error;
    if (!ReadListAtOnce(reading, 0, rows, &error)) {
        ShowProfilePickError(error);
        return std::nullopt;
    }
    return rows;
}

// Selects from Profile alone, so the filter may use only fields of that table; a condition on an
// indicator or a contact would name a table the statement does not join. The conditions are the
// only pieces with values, so their order is the binding order.
ListReading<ProfileSearchRow> ProfilePickReading(const ProfileFilter& filter, bool showPrivate)
{
    ListReading<ProfileSearchRow> reading;
    reading.db = Db::main();
    QStringList where;
    QVariantList values;
    addConditions(filter, Dialect::of(reading.db), where, values);
    addPrivacy(showPrivate, where);
    QString sql = QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Profile");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // The id as last key gives profiles of the same name a fixed order.
    sql += QStringLiteral(" ORDER BY Profile.LastName, Profile.FirstName, Profile.ProfileID");
    // The option first, on the desk's connection: nothing else runs on a connection while the rows come.
    const QString siteColour = GetStringValue(QStringLiteral("ColorProfile"));
    // Each row is complete from its own record, with nothing to look up and no sorting afterwards,
    // so wholeFirst is left as it is. The colour is captured as a copy because the function
    // outlives this call.
    reading.read = StatementRows<ProfileSearchRow>(sql, values, [siteColour](const QSqlQuery& query) {
        ProfileSearchRow row;
        // The layout differs from the page's: the first name leads and the id is at position 9, so
        // kProfileIdColumn does not apply to these rows.
        row.texts = {firstNameCell(query),
                     text(query, LastName),
                     text(query, HomePhone),
                     text(query, CellPhone),
                     text(query, BusinessPhone),
                     text(query, FaxPhone),
                     QString(),
                     text(query, Title),
                     text(query, CompanyName),
                     text(query, ProfileID)};
        row.fore = rowColour(query, siteColour);
        return std::optional<ProfileSearchRow>(std::move(row));
    });
    return reading;
}

void ShowProfilePickError(const QSqlError& error)
{
    showError(error, QStringLiteral("GetTheProfilesB"));
}

QString ProfilePictureLocation(qint32 profileId)
{
    // The description is raised to upper case and compared with upper-case values, so letter case
    // does not matter even where the database compares exactly. The descending DocumentID puts the
    // newest link first, and only that row is read.
    QSqlQuery query = Sql::run(Db::main(),
                               QStringLiteral("SELECT FileName, FileName2 FROM ContactDocs WHERE ContactID = ? AND "
                                              "SourceType = 'P' AND UPPER(Description) IN (?, ?) "
                                              "ORDER BY DocumentID DESC"),
                               {profileId, QStringLiteral("GUEST PICTURE"), QStringLiteral("PHOTOGRAPH")});
    // A failed read shows no box and looks to the caller like a profile without a picture.
    if (query.lastError().isValid() || !query.next())
        return QString();
    // The location is the two columns set end to end, and a Null part adds nothing. Trimming comes
    // after the joining, so a blank where the parts meet is kept.
    return QString(query.value(0).toString() + query.value(1).toString()).trimmed();
}
