#pragma once

#include <platform/db/ListReading.h>

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

// The profile searches of the main window's Profiles page and of the profile picker. The
// criteria arrive as values (ProfileFilter); the statements are put together from fixed pieces
// with every value bound, so no condition text ever passes between a window and the store.

// The conditions of one profile search, joined with "and", and the readable selection line
// that the lists print under their titles. Texts compare without regard to case, as the
// columns do; a Like value keeps its "%" and "_" wildcards.
struct ProfileFilter
{
    enum class Field {
        LastName,
        FirstName,
        Unit, // DocumentLink: the unit on residential sites
        State,
        City,
        PreferenceType,      // of the profile's indicators
        PreferenceSelection, // of the profile's indicators
        GroupID,
        ContactType, // of the profile's contact history
        ContactDate, // of the profile's contact history, "YYYY/MM/DD"
        ProfileType,
        Private,
    };
    enum class Match {
        Equal,   // field = value
        Like,    // field LIKE value
        AtLeast, // field >= value
        AtMost,  // field <= value
    };
    struct Condition
    {
        Field field = Field::LastName;
        Match match = Match::Equal;
        QVariant value;
    };

    // Empty: every profile (the single blank of the original).
    QList<Condition> conditions;
    // "Where ..." as the page shows and prints it.
    QString selectionLine;

    ProfileFilter& where(Field field, Match match, const QVariant& value)
    {
        conditions.append({field, match, value});
        return *this;
    }
    bool isBlank() const { return conditions.isEmpty(); }
};

// The Like pattern of a contains-match on the text.
QString ContainsPattern(const QString& text);

// What the Profiles page asks for.
struct ProfileSearch
{
    // 0 last name, 1 first name, 2 state and city, 3 column 6, 4 colour code.
    int sortCode = 0;
    ProfileFilter filter;
    // The page's criterion: 3 lists one row per matching indicator, 5 one row per matching
    // contact-history row; the others one row per profile.
    int criterion = 7;
    // What column 6 shows outside criteria 3 and 5: an indicator type (column6IsIndicator) or
    // "Email Address", "Business Email", "Group Name", "Job/Title", "Last Contacted".
    QString column6Name;
    bool column6IsIndicator = false;
    // Criterion 5: only contact-history rows without a result (empty or Null).
    bool noResults = false;
    // The profile-type filter; empty for none.
    QString profileType;
    // Column 3 shows the unit instead of the state.
    bool residential = false;
    // Private profiles are listed to administrators only.
    bool showPrivate = false;
    // The profile whose (last) row becomes the current row.
    qint32 selectProfileId = 0;
};

// One listed row: its texts in column order and the colours of its first eight cells (OLE
// values; fore -1 is the window-text colour).
struct ProfileSearchRow
{
    QStringList texts;
    qint32 fore = -1;
    qint32 back = -1;
};

struct ProfileSearchResult
{
    // False after the error box; nothing is listed then.
    bool ok = true;
    QList<ProfileSearchRow> rows;
    QString heading5;
    QString heading6;
    // The grid row of the profile asked for (the last when it is listed more than once); 0 for none.
    int selectRow = 0;
    // "n Entries were selected".
    QString status;
};

// The statement of the Profiles page's list with its values in binding order.
struct ProfileSearchStatement
{
    QString sql;
    QVariantList values;
};
ProfileSearchStatement ProfileSearchSql(const QSqlDatabase& db, const ProfileSearch& search);

// The column of the Profiles page's grid that holds the profile's id.
inline constexpr int kProfileIdColumn = 8;

// The Profiles page's list: 16 texts per row as the page's grid lays them out. Sort code 3
// orders the rows by column 6 after the statement's own order.
ProfileSearchResult GetTheProfiles(const ProfileSearch& search);

// The headings of columns 5 and 6 for the search.
struct ProfileHeadings
{
    QString column5;
    QString column6;
};
ProfileHeadings ProfileSearchHeadings(const ProfileSearch& search);
// The reading of the Profiles page's list (ListReading), its rows as GetTheProfiles lists them but
// for their band colours (GridBandColor of their grid row). The search's selected profile is left
// to the reader.
ListReading<ProfileSearchRow> ProfileSearchReading(const ProfileSearch& search);
void ShowProfileSearchError(const QSqlError& error);

// The picker's list in last-name, first-name order: 10 texts per row (first name with the
// salutation, last name, home, cell, business and fax phones, an empty column, job title,
// company, ProfileID) with the row's colour in fore. Nothing after the error box.
std::optional<QList<ProfileSearchRow>> GetTheProfilesB(const ProfileFilter& filter, bool showPrivate);
// The reading of the picker's list (ListReading), and its box.
ListReading<ProfileSearchRow> ProfilePickReading(const ProfileFilter& filter, bool showPrivate);
void ShowProfilePickError(const QSqlError& error);

// The location of the profile's picture link (described "Guest Picture" or "Photograph", in
// any letter case; the newest when there are several); empty when it has none or the read failed.
QString ProfilePictureLocation(qint32 profileId);
