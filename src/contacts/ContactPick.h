#pragma once

#include <platform/db/ListReading.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The contact picker's search: one filter over the current language's contacts, and the rows
// of the picker's eight-column grid.

// What a contact must contain: a bound LIKE pattern on one of three columns.
struct ContactFilter
{
    enum class Column { ContactName, Address, KeywordSet };
    Column column = Column::ContactName;
    QString pattern;
};

// The filter of a search mode (0 name, 1 address, 2 keyword) for the text as typed: contained
// anywhere, "%" and "_" kept as wildcards; none for any other mode.
std::optional<ContactFilter> ContactFilterFor(int mode, const QString& text);

// One listed contact: the texts of grid columns 0 to 7 and the text colour (OLE value; -1 is
// the window-text colour).
struct ContactPickRow
{
    QStringList texts;
    qint32 fore = -1;
};

struct ContactPickList
{
    QList<ContactPickRow> rows;
    // After the error box; the rows read before the failure are kept.
    bool failed = false;
};

// The contacts of the language (no filter: all of them) in ranking order, then by name; private
// ones only with 'showPrivate'. Closed contacts are red, colour-coded ones take the ColorProfile
// colour; with the OpenTable option a booking-service restaurant's name ends in " (OT)", and
// with the CrossStreets option column 3 holds the cross streets instead of the city.
ContactPickList ReadPickContacts(const std::optional<ContactFilter>& filter, int languageId, bool showPrivate);
// The reading of the same list (ListReading), its options read first, and the box of one that
// could not be read.
ListReading<ContactPickRow> PickContactsReading(const std::optional<ContactFilter>& filter, int languageId,
                                                bool showPrivate);
void ShowPickContactsError(const QSqlError& error);

// The heading of grid column 3, chosen by the CrossStreets option.
QString PickColumn3Heading();
