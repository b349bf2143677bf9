#pragma once

#include <platform/db/ListReading.h>

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The contact search of the main window's Contacts tab and the lists its criteria offer.
// Contacts live on the common connection when the site shares its contacts (gCommonContacts).

// The criteria of one search, as the tab's controls hold them.
struct ContactSearch
{
    // 10 name, 11 contact data, 12 address, 13 keyword, 14 none, 15 restaurants with an
    // online-booking id.
    int criterion = 10;
    // The sort list's code, 10 to 17.
    int sortCode = 10;
    // Criteria 10 to 12: the text as typed, at the start of the field or anywhere in it.
    QString text;
    bool startsWith = false;
    // Criterion 13: the keyword.
    QString keyword;
    // The chosen city, or with 'byArea' the chosen area; empty for any.
    QString city;
    bool byArea = false;
    // The language of the contact entries.
    int languageId = 0;
    // Private contacts are listed to administrators only.
    bool showPrivate = false;
    // The contact whose row is selected when it is listed.
    qint32 selectContactId = 0;
    // At most this many contacts are read, before private ones are skipped (0: all): the
    // first screen of a long list.
    int limit = 0;
};

// The column of the Contacts grid that holds the contact's id.
inline constexpr int kContactIdColumn = 8;
// The hidden column of the Contacts grid that marks a closed contact ("1"; empty when open).
inline constexpr int kContactClosedColumn = 14;

// One listed contact: the 15 texts of the Contacts grid in column order and the colours of
// columns 0 to 7 (OLE values; fore -1 is the window-text colour).
struct ContactSearchRow
{
    QStringList texts;
    qint32 fore = -1;
    qint32 back = 0;
};

struct ContactSearchResult
{
    // Refused: an empty search text or keyword, after its message. Failed: after the error box.
    enum class Outcome { Listed, Refused, Failed };
    Outcome outcome = Outcome::Listed;
    QList<ContactSearchRow> rows;
    // The heading of column 5, which shows the sort's value.
    QString column5Heading;
    // The grid row to select (1 = the first listed contact); 0 when nothing is listed.
    int selectRow = 0;
    // "n Entries were selected" over the listed rows.
    QString status;
    // False when the limit may have cut the list short (as many contacts read as the limit).
    bool complete = true;
};

// The number of contacts in the current language (gLanguageID), private and closed ones
// included; 0 on any failure.
qint32 GetContactCount();

// The statement of a search on the contacts' connection 'db' with its values in binding order;
// nothing when its criterion wants a text or keyword and none was given.
struct ContactSearchStatement
{
    QString sql;
    QVariantList values;
    // On the main connection the list's options come with every row from this column on
    // (OptionColumnsSql); -1 when they are read apart.
    int optionColumn = -1;
};
std::optional<ContactSearchStatement> ContactSearchSql(const QSqlDatabase& db, const ContactSearch& search);

// Lists the contacts of the search's language that match it, in the sort code's order.
ContactSearchResult GetTheContactsSQL(const ContactSearch& search);

// The reading of the search's list (ListReading), its rows as GetTheContactsSQL lists them but for
// their band colours (ContactBandColour of their grid row), made on the desk's thread: nothing when
// its criterion wants a text or keyword and none was given (no box). The search's limit and
// selected contact are left to the reader.
std::optional<ListReading<ContactSearchRow>> ContactSearchReading(const ContactSearch& search);
// The heading of column 5 for the sort code.
QString ContactColumn5Heading(int sortCode);
// The band colour of a grid row.
qint32 ContactBandColour(int gridRow);
// The box of a search refused for want of a text or keyword, and that of a list that could not be read.
void ShowContactSearchRefusal();
void ShowContactSearchError(const QSqlError& error);
