/*
 * Fills the entry window's profile pane with the matches of a guest search or with the summary of
 * one profile. The search runs one statement for the profiles and a second, under the same
 * condition, for their indicators, and joins the two by profile id while it adds rows. The pane is
 * written in a set order: the old matches go once the first statement has succeeded, then rows are
 * added, and the selection comes last. Both functions hold no state of their own and reach the
 * window only through GuestProfilePane.
 */
#include "ProfilePaneStore.h"

#include <common/TextChunkStore.h>
#include <common/TextFormat.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <array>
#include <optional>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");

// Columns are read by position, 0 to 8. The text ends in WHERE so that the search condition can
// follow directly.
const QString kMatchColumns =
    QStringLiteral("SELECT ProfileID, Salutation, FirstName, LastName, City, State, GroupID, PublicPrivate, "
                   "DocumentLink FROM Profile WHERE ");
// Takes two bound values, the indicator type and the exact selection, in that order.
const QString kByGuestId = QStringLiteral("ProfileID IN (SELECT ProfileID FROM ProfilePI WHERE PreferenceType = ? "
                                          "AND PreferenceSelection = ?)");
const QString kByGuestIdOrder = QStringLiteral(" ORDER BY ProfileID");
// Serves the search by last name, yet sorts by first name before last name.
const QString kByLastNameOrder = QStringLiteral(" ORDER BY FirstName, LastName");
// The indicators of every profile the condition finds, each type's first selection first.
const QString kMatchIndicators =
    QStringLiteral("SELECT ProfileID, PreferenceType, PreferenceSelection FROM ProfilePI WHERE PreferenceType IN "
                   "(?, ?, ?) AND ProfileID IN (SELECT ProfileID FROM Profile WHERE ");
// The bracket closes the inner SELECT left open above. The sort by SequenceNo matters:
// readRowIndicators keeps the first row it meets for each type.
const QString kMatchIndicatorsOrder = QStringLiteral(") ORDER BY ProfileID, PreferenceType, SequenceNo, PreferenceSelection");

const QString kSelectSummary =
    QStringLiteral("SELECT ProfileID, Salutation, FirstName, LastName, Address1S, CityS, StateS, PostalCodeS, "
                   "EmailAddress, EmailAddressB, HomePhone, CellPhone, BusinessPhone, FaxPhone, DocumentLink "
                   "FROM Profile WHERE ProfileID = ?");

// The indicators a match row carries, in the order of its columns 7 to 9.
const std::array<QString, 3> kRowIndicators = {QStringLiteral("GuestID"), QStringLiteral("Arrival Date"),
                                               QStringLiteral("Departure Date")};

// A profile is private only when its flag is set; an unset flag counts as public.
bool isPublic(const QVariant& flag)
{
    // Any number other than 0 makes the profile private.
    return Sql::isNull(flag) || flag.toInt() == 0;
}

QString nameWithSalutation(const QString& salutation, const QString& first, const QString& last)
{
    // A salutation of blanks only is left out together with its separating blank, so the name does
    // not begin with a space.
    if (salutation.trimmed().isEmpty())
        return first + QLatin1Char(' ') + last;
    return salutation + QLatin1Char(' ') + first + QLatin1Char(' ') + last;
}

void showLookupError(const QSqlQuery& query)
{
    Prompt::errorBoxProcedure(Db::errorNumber(query.lastError()), query.lastError().text(),
                              QStringLiteral("GetGuestSelections"), kModule);
}

// The first selection of each of the row indicators per profile, in the order GetProfilePreference
// reads a single one.
using RowIndicators = QHash<qint32, std::array<QString, 3>>;
// Reads the indicators of all matching profiles in one statement instead of one per row. No value
// means that the error box has already been shown; a profile without these indicators simply has
// no entry in the result.
std::optional<RowIndicators> readRowIndicators(const QSqlDatabase& db, const QString& condition,
                                               const QVariantList& conditionValues)
{
    // The three types come first because their placeholders stand before the condition. A search
    // by guest id thus binds five values: the three types, then "GuestID" and the text searched
    // for.
    QVariantList values{kRowIndicators[0], kRowIndicators[1], kRowIndicators[2]};
    values += conditionValues;
    QSqlQuery query = Sql::run(db, kMatchIndicators + condition + kMatchIndicatorsOrder, values);
    if (query.lastError().isValid()) {
        showLookupError(query);
        return std::nullopt;
    }
    RowIndicators indicators;
    QHash<qint32, std::array<bool, 3>> seen;
    while (query.next()) {
        const qint32 profileId = query.value(0).toInt();
        const QString type = query.value(1).toString();
        for (size_t i = 0; i < kRowIndicators.size(); ++i) {
            // A separate mark is kept because the first selection may itself be empty; testing the
            // stored text would let a later one replace it.
            if (type.compare(kRowIndicators[i], Qt::CaseInsensitive) != 0 || seen[profileId][i])
                continue;
            seen[profileId][i] = true;
            indicators[profileId][i] = query.value(2).toString();
        }
    }
    return indicators;
}

} // namespace

void GetGuestSelections(const QString& searchText, GuestProfilePane& pane, GuestSearchField field, bool listFlag)
{
    const QSqlDatabase db = Db::main();
    const bool byGuestId = field == GuestSearchField::GuestID;
    // The condition and its values must be chosen together, as both statements use the pair. By
    // last name, "son" is searched as "%son%".
    const QString condition = byGuestId ? kByGuestId : Dialect::of(db).likeSql(QStringLiteral("LastName"));
    const QVariantList values =
        byGuestId ? QVariantList{QStringLiteral("GuestID"), searchText}
                  : QVariantList{Dialect::likePattern(QLatin1Char('%') + searchText + QLatin1Char('%'))};
    QSqlQuery query = Sql::run(db, kMatchColumns + condition + (byGuestId ? kByGuestIdOrder : kByLastNameOrder), values);
    if (query.lastError().isValid()) {
        showLookupError(query);
        return;
    }
    // Cleared only now, so a failed search leaves the earlier matches standing.
    pane.ClearMatches();
    // Without permission to list, the old matches are still cleared and the heading row is still
    // selected, but no row is read.
    const bool listed = listFlag || gAuthorized;
    // When nothing is to be listed, an empty set stands in for the second statement. It still
    // counts as a value, so the function goes on to the selection instead of leaving as after an
    // error.
    const std::optional<RowIndicators> indicators =
        listed ? readRowIndicators(db, condition, values) : std::optional<RowIndicators>(RowIndicators{});
    if (!indicators)
        return;
    // Row 0 is the heading, which stays selected when the linked profile is not among the matches.
    int linkedRow = 0;
    const QString linked = pane.LinkedProfileID();
    while (listed && query.next()) {
        // Private profiles are dropped here and not by the statement, so the indicators read above
        // may include theirs; those are never looked up.
        if (!isPublic(query.value(7)))
            continue;
        const qint32 profileId = query.value(0).toInt();
        const QString salutation = query.value(1).toString();
        const QString first = query.value(2).toString();
        const QString last = query.value(3).toString();
        // A NULL group becomes "0".
        const QString groupId = QString::number(query.value(6).toInt());
        // A profile without indicators gets three empty texts.
        const std::array<QString, 3> rowIndicators = indicators->value(profileId);
        const QString salutedFirst = salutation.trimmed().isEmpty() ? first : salutation + QLatin1Char(' ') + first;
        // The cells go in by position: the ProfileID is column 3, the group 6, the indicators 7 to
        // 9 in the order of kRowIndicators, and the unit 10.
        const int row =
            pane.AddMatch({nameWithSalutation(salutation, first, last),
                           CityAndState(query.value(4).toString(), query.value(5).toString()), QString(),
                           QString::number(profileId), salutedFirst, last, groupId, rowIndicators[0], rowIndicators[1],
                           rowIndicators[2], Sql::isNull(query.value(8)) ? QString() : query.value(8).toString()});
        // Compared as numbers, so an entry with no linked profile counts as 0.
        if (linked.toInt() == profileId) {
            linkedRow = row;
            pane.LinkedProfileListed(QString::number(profileId), groupId);
        }
    }
    pane.SelectMatch(linkedRow);
}

void GetProfileDisplayInformation(qint32 profileId, GuestProfilePane& pane)
{
    QSqlQuery query = Sql::run(Db::main(), kSelectSummary, {profileId});
    if (query.lastError().isValid()) {
        Prompt::errorBoxOccurredAt(Db::errorNumber(query.lastError()), QStringLiteral("GetProfileDisplayInformation"),
                                   kModule, query.lastError().text());
        return;
    }
    // A missing profile leaves the pane as it was, without a box.
    if (!query.next())
        return;
    const auto text = [&query](int column) { return query.value(column).toString(); };
    pane.SetSummaryText(SummaryField::Name, nameWithSalutation(text(1), text(2), text(3)));
    pane.SetSummaryText(SummaryField::Address,
                        text(4) + QLatin1Char('\n') + CityStatePostal(text(5), text(6), text(7), QStringLiteral("  ")));
    pane.SetSummaryText(SummaryField::EmailAddress, text(8));
    pane.SetSummaryText(SummaryField::EmailAddressB, text(9));
    pane.SetSummaryText(SummaryField::Telephone, text(10));
    pane.SetSummaryText(SummaryField::CellPhone, text(11));
    pane.SetSummaryText(SummaryField::BPhone, text(12));
    pane.SetSummaryText(SummaryField::Facsimile, text(13));
    pane.SetPicProfileID(text(0));
    // Unlike the other lines, a Null unit is not written as empty; the line keeps the text it had.
    if (pane.UnitShown() && !Sql::isNull(query.value(14)))
        pane.SetSummaryText(SummaryField::Unit, text(14));
    // The row cannot be read after this, so its columns are all used above. The notes come from
    // the text-chunk store under type "P".
    query.finish();
    pane.SetSummaryText(SummaryField::Notes, GetECT(profileId, QStringLiteral("P")));
}
