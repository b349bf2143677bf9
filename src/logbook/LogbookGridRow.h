#pragma once

#include "EntryStatus.h"

#include <QString>
#include <QStringList>

// The rows of logbook entries in the main window's result grids: the Logbook tab's 18 columns,
// as the logbook search lists them and the entry window writes them back after a save, and the
// Messages tab's list of logbook messages. Other areas read these cells by position.

namespace LogbookGrid {

enum Column : int {
    LastName = 0, // profile marker and blank, last name, "  (CXL)" when cancelled
    FirstName = 1,
    Room = 2,
    Category = 3,
    Notify = 4,    // the guest id when the site uses guest ids, else Notified
    ReferDate = 5, // "YYYY/MM/DD"
    Time = 6,
    Who = 7, // the author's initials
    Description = 8,
    Spare = 9, // narrow, empty, only coloured
    LogId = 10,
    SortDate = 11,
    EnteredBy = 12,
    Complete = 13,    // "True" / "False"
    ArrivalDate = 14, // short date
    SortReferDate = 15,
    SortReferTime = 16,
    ContactId = 17,
    // Hidden: the profile marker kept with the row, so that whoever opens the row hands it on
    // without taking it apart from the name cell.
    ProfileMarker = 18,
};
inline constexpr int kColumnCount = 19;
// A row's status colour covers these columns.
inline constexpr int kFirstColouredColumn = LastName;
inline constexpr int kLastColouredColumn = Spare;

} // namespace LogbookGrid

namespace MessagesGrid {

enum Column : int {
    MessageDateTime = 0,
    SentTo = 1,
    SentFrom = 2,
    LogbookName = 3, // first and last name, "  (CXL)" when cancelled
    RoomNumber = 4,
    Category = 5,
    ReferDate = 6,
    Who = 7,
    Description = 8,
    LogId = 9,    // hidden
    TimerId = 10, // hidden
};
inline constexpr int kColumnCount = 11;

} // namespace MessagesGrid

// The mark a cancelled entry's name carries in the lists (two blanks first).
inline const QString kCancelledMark = QStringLiteral("  (CXL)");
// The marker of an entry linked to a profile whose type has no abbreviation (and of every
// archived entry with a profile).
inline const QString kProfileMarker = QStringLiteral("(P)");

// Column 0 of the Logbook list: the profile marker (empty when there is no profile) and a
// blank, the last name, and the cancelled mark.
QString LogbookNameCell(const QString& profileMarker, const QString& lastName, bool cancelled);
// The last name of a Logbook list name cell: without the row's profile marker (column 18), which
// the list writes before the name, and without the cancelled mark.
QString LogbookLastNameOfCell(const QString& cell, const QString& profileMarker);
// Column 3 of the Messages list: first and last name (trimmed), and the cancelled mark.
QString MessagesNameCell(const QString& firstName, const QString& lastName, bool cancelled);

// One entry's row of the Logbook list.
struct LogbookGridRow
{
    QString profileMarker; // "(P)", "(VIP)", ...; empty when the entry has no profile
    QString lastName;
    bool cancelled = false;
    QString firstName;
    QString roomNumber;
    QString category;
    QString notify;
    QString referDate; // "YYYY/MM/DD"; also the two sort columns
    QString referTime;
    QString who;
    QString description;
    qint32 logId = 0;
    QString enteredBy;
    bool complete = false;
    QString arrivalDate; // short date, empty for none
    qint32 contactId = 0;
    bool onHold = false;
    bool pending = false;

    // The 18 cells in column order.
    QStringList cells() const;
    ShownStatus status() const { return ShownStatusOf({complete, cancelled, onHold, pending}); }
    // The status colours of the row (OLE values of the grid colour settings): cancelled before
    // on hold, pending, complete, then incomplete.
    qint32 foreColor() const;
    qint32 statusBackColor() const;
    // The back colour at a grid row (the first data row is 1): the alternating bands when they
    // are on, else the status colour.
    qint32 backColor(int gridRow) const;
};

// The profile marker of a listed entry: none without a profile; "(" + the abbreviation of the
// linked profile's type + ")" when it has one (live entries only), else "(P)".
QString LogbookProfileMarker(qint32 profileId, const QString& typeAbbreviation);
