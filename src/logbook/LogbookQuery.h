#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// What a logbook list asks for, as values: the lister turns it into its statement from fixed
// pieces and binds every value, so no condition text ever passes between the window and the
// store. Texts compare without regard to case, as the stored columns do; a Like value keeps
// its "%" and "_" wildcards.
struct LogbookQuery
{
    // The entry columns a criterion may test.
    enum class Field {
        ArrivalDate,
        DepartureDate,
        EntryDate,
        UpdatedDate,
        ReferDate,
        EnteredBy,
        GroupID,
        LastName,
        FirstName,
        RoomNumber,
        GuestID,
        LogID,
    };
    enum class Match {
        Equal,   // field = value
        Between, // value <= field <= upTo
        AtMost,  // field <= value
        Like,    // field LIKE value
    };
    struct Condition
    {
        Field field = Field::LogID;
        Match match = Match::Equal;
        QVariant value;
        QVariant upTo;
    };
    enum class Status { All, Open, Closed };

    // Joined with "and"; empty for no criterion.
    QList<Condition> conditions;
    // The entry's category (EntryType); empty for any.
    QString category;
    // A data-entry label the entry's whole text must contain, letter case included; empty for
    // none. The list then shows that element's value as the description.
    QString element;
    // The type of the guest profile the entry is linked to; empty for any.
    QString profileType;
    Status status = Status::All;
    bool noCancels = false;

    LogbookQuery& where(Field field, Match match, const QVariant& value, const QVariant& upTo = {})
    {
        conditions.append({field, match, value, upTo});
        return *this;
    }
    // The default time frame of the list does not apply to a query led by one of these dates.
    bool ledByDate() const
    {
        if (conditions.isEmpty())
            return false;
        const Field first = conditions.first().field;
        return first == Field::EntryDate || first == Field::ArrivalDate || first == Field::ReferDate ||
               first == Field::DepartureDate;
    }
};
