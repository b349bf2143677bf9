#pragma once

#include <platform/db/ListReading.h>

#include <QDate>
#include <QList>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <optional>

// One group or convention as the details window hands it to the store. Texts are the values
// to keep (single apostrophes); the dates are the first and last day of the stay.
struct GroupRecord
{
    qint32 groupId = 0; // 0 until stored
    QString groupName;
    qint32 attendees = 0;
    QDate arrivalDate;
    QDate departureDate;
    QString groupMgr; // an item of the "GroupMgr" pick list, empty for none
    QString salesMgr; // an item of the "SalesMgr" pick list, empty for none
    QString meetingPlanner;
    QString groupContact;
    QString notes;
    qint32 rowVersion = 0; // as the list read it (see RowVersion)
};

// The columns of a row of the groups list (grdGroup), which the details window reads back.
namespace GroupListColumn {
inline constexpr int Name = 0;
inline constexpr int Attendees = 1;
inline constexpr int Arrival = 2;
inline constexpr int Departure = 3;
inline constexpr int Contact = 4;
inline constexpr int GroupMgr = 5;
inline constexpr int Notes = 6;
inline constexpr int GroupId = 8;
inline constexpr int SalesMgr = 9;
inline constexpr int MeetingPlanner = 10;
inline constexpr int RowVersion = 11; // hidden
inline constexpr int Count = 12;
} // namespace GroupListColumn

// Stores a new group and returns its GroupID; nothing after the error box.
std::optional<qint32> InsertGroup(const GroupRecord& group);
// Rewrites every column of the group while it still has the row version the list read; false after
// the error box (also when the group is gone), or without one when another workstation changed the
// group meanwhile (RecordChangedError in 'failure').
bool UpdateGroup(const GroupRecord& group, QSqlError* failure = nullptr);
// Deletes the group, its entry set and its profile links and takes it off its logbook entries,
// in one transaction; its schedule and its profiles' GroupID stay. The failure, if any.
std::optional<QSqlError> DeleteGroup(qint32 groupId);
// Deletes every group that departed before 'today' with its entry set, schedule and profile
// links, and takes it off its profiles and logbook entries, all or nothing. False after the
// error box.
bool DeleteGroups(const QDate& today);

// The rows of the groups list, 12 cells each (GroupListColumn), by name: every group, or the
// groups in house on the day the text names (arriving on or before it, departing on or after
// it); a text that is no date lists none. Nothing after the error box.
std::optional<QList<QStringList>> GetTheGroups(bool showAll, const QString& dateText);
// The reading of the same list (ListReading), and the box of one that could not be read.
ListReading<QStringList> GroupListReading(bool showAll, const QString& dateText);
void ShowGroupListError(const QSqlError& error);
// The list row of one group as it is stored now; nothing when it is gone or after the error box.
std::optional<QStringList> GetGroupRow(qint32 groupId);
