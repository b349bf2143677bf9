/*
 * Reads and writes the diary's notes in DayNotes and reads the day's group meetings from
 * GroupSchedule. The two list queries return nullopt with a failed status on an error, so an empty
 * day can be told from a failed read. For a repeated note, DiaryRepeatDates turns the range into
 * dates and InsertDatedNotes stores one row for each in a single transaction. Who may change a
 * note is decided by MayChangeNote alone: UpdateNote and DeleteDayNote do not check it, so callers
 * ask first.
 */
#include "DiaryStore.h"

#include <common/TextFormat.h>
#include <common/SqlText.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>
#include <QTime>

#include <functional>

namespace {

// "HH:MM" as "hh:mm am" on the 12-hour clock; any other text as it stands.
QString meetingTime(const QString& stored)
{
    // Takes the hour with one or two digits, so "9:05" and "09:05" both become "09:05 am".
    const QTime time = QTime::fromString(stored.trimmed(), QStringLiteral("H:mm"));
    if (!time.isValid())
        return stored;
    // Hours 0 and 12 both leave 0 and are written as 12: "00:30" becomes "12:30 am" and "13:05"
    // becomes "01:05 pm".
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

// The Sundays after 'start' up to and including 'through'.
qint64 calendarWeeks(const QDate& start, const QDate& through)
{
    // dayOfWeek is 7 on a Sunday, and the remainder makes that 0, so a Sunday start is its own
    // starting point. From Wednesday 3 January 2024 this is 31 December; through 16 January is 16
    // days, which makes 2 weeks, for the Sundays 7 and 14 January.
    const QDate sundayBefore = start.addDays(-(start.dayOfWeek() % 7));
    return sundayBefore.daysTo(through) / 7;
}

} // namespace

// Lists one day's notes by text, then by id, so that notes of equal text keep a fixed order. An
// empty group adds no condition and gives the notes of every group.
std::optional<QList<DayNoteRow>> GetNotes(const QDate& day, const QString& group, StoreStatus* status)
{
    QString sql = QStringLiteral("SELECT NoteID, Zedodidur, ConciergeID, DiaryGroup, ColorCode, NoteDate, NoteText, "
                                 "RowVersion FROM DayNotes WHERE NoteDate = ?");
    QVariantList params{Vb::dbDate(day)};
    if (!group.isEmpty()) {
        sql += QStringLiteral(" AND DiaryGroup = ?");
        params << group;
    }
    sql += QStringLiteral(" ORDER BY NoteText, NoteID");
    QSqlQuery query = Sql::run(Db::main(), sql, params);
    if (query.lastError().isValid()) {
        SetStoreStatus(status, StoreStatus::failed(QStringLiteral("GetNotes"), query.lastError()));
        return std::nullopt;
    }
    QList<DayNoteRow> rows;
    while (query.next()) {
        // The values are taken by position, so the column list of the SELECT, these indexes and
        // the fields of DayNoteRow have to stay in the same order.
        rows.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toLongLong(),
                     query.value(3).toString(), query.value(4).toInt() != 0, query.value(5).toString(),
                     query.value(6).toString(), query.value(7).toInt()});
    }
    SetStoreStatus(status, {});
    return rows;
}

// Builds display lines rather than records: each group gets a blank line, a heading with its name
// and attendees, another blank line and then its meetings. One group with two meetings gives five
// lines.
std::optional<QList<DiaryLine>> GetGroupDiary(const QDate& day, StoreStatus* status)
{
    QSqlQuery query = Sql::run(Db::main(),
                               QStringLiteral("SELECT n.GroupName, n.Attendees, s.MeetingTime, s.MeetingName, s.Venue "
                                              "FROM GroupSchedule s INNER JOIN GroupName n ON s.GroupID = n.GroupID "
                                              "WHERE s.MeetingDate = ? ORDER BY n.GroupName, s.MeetingTime"),
                               {Vb::dbDate(day)});
    if (query.lastError().isValid()) {
        SetStoreStatus(status, StoreStatus::failed(QStringLiteral("GetGroupDiary"), query.lastError()));
        return std::nullopt;
    }
    QList<DiaryLine> lines;
    // Unset before the first row, so even a group with an empty name gets its heading.
    std::optional<QString> previous;
    while (query.next()) {
        const QString name = query.value(0).toString();
        // A heading is due whenever the name changes, which works because the query sorts by group
        // name first.
        if (!previous || *previous != name) {
            lines.append(DiaryLine{});
            lines.append({name.toUpper() + QStringLiteral("   (") +
                              CountOf(query.value(1).toInt(), QStringLiteral("Attendee"), QStringLiteral("Attendees")) +
                              QLatin1Char(')'),
                          QString()});
            lines.append(DiaryLine{});
            previous = name;
        }
        // The key "0" marks a meeting line; headings have an empty key.
        lines.append({meetingTime(query.value(2).toString()) + QStringLiteral(" - ") + query.value(3).toString() +
                          QStringLiteral(" at ") + query.value(4).toString(),
                      QStringLiteral("0")});
    }
    SetStoreStatus(status, {});
    return lines;
}

// Works out the dates of a repeated note, the start date first. Invalid or reversed dates give an
// empty list, and a kind that is not weekly, biweekly or monthly is taken as daily.
QList<QDate> DiaryRepeatDates(const QString& kind, const QDate& start, const QDate& through)
{
    QList<QDate> dates;
    if (!start.isValid() || !through.isValid() || through < start)
        return dates;
    qint64 count = 0;
    std::function<QDate(qint64)> dateAt;
    if (kind.compare(kDiaryWeekly, Qt::CaseInsensitive) == 0) {
        // This can be one too many, as it counts Sundays and not full weeks: 3 to 16 January 2024
        // gives 2, but the date for i = 2 is the 17th, and the loop below stops there.
        count = calendarWeeks(start, through);
        dateAt = [&](qint64 i) { return start.addDays(7 * i); };
    } else if (kind.compare(kDiaryBiWeekly, Qt::CaseInsensitive) == 0) {
        const qint64 weeks = calendarWeeks(start, through);
        // Half the weeks, a half rounded to the even number.
        count = weeks / 2 + ((weeks % 2 == 1 && (weeks / 2) % 2 == 1) ? 1 : 0);
        dateAt = [&](qint64 i) { return start.addDays(14 * i); };
    } else if (kind.compare(kDiaryMonthly, Qt::CaseInsensitive) == 0) {
        count = (qint64(through.year()) * 12 + through.month()) - (qint64(start.year()) * 12 + start.month());
        // Months are added to the start date each time and not to the previous date, so a short
        // month does not shift later ones: 31 January is followed by 29 February in a leap year
        // and then by 31 March.
        dateAt = [&](qint64 i) { return start.addMonths(int(i)); };
    } else {
        // Both ends count: from the 1st through the 3rd the count is 2, and the loop gives three
        // dates.
        count = start.daysTo(through);
        dateAt = [&](qint64 i) { return start.addDays(i); };
    }
    // The count is of steps after the start, hence the <=. The list may grow to one more than
    // kDiaryMaxDates, which is how callers see that the range is too long.
    for (qint64 i = 0; i <= count && dates.size() <= kDiaryMaxDates; ++i) {
        const QDate date = dateAt(i);
        if (date > through)
            break;
        dates.append(date);
    }
    return dates;
}

// Stores the same note once for each date. An empty list inserts nothing and still succeeds.
bool InsertDatedNotes(const QList<QDate>& dates, const QString& author, qint64 conciergeId, const QString& group,
                      bool colorCode, const QString& text, StoreStatus* status)
{
    // Checked before the transaction begins, so too long a list writes nothing.
    if (dates.size() > kDiaryMaxDates) {
        SetStoreStatus(status, StoreStatus::failed(QStringLiteral("InsertDatedNote"), QSqlError(kDiaryTooManyDates)));
        return false;
    }
    Transaction transaction(Db::main());
    QSqlError error;
    for (const QDate& date : dates) {
        if (!Sql::exec(Db::main(),
                       QStringLiteral("INSERT INTO DayNotes (Zedodidur, ConciergeID, DiaryGroup, ColorCode, NoteDate, "
                                      "NoteText) VALUES (?, ?, ?, ?, ?, ?)"),
                       {author, conciergeId, group, colorCode, Vb::dbDate(date), text}, &error)) {
            SetStoreStatus(status, StoreStatus::failed(QStringLiteral("InsertDatedNote"), error));
            // Returns without the commit, so the notes inserted for earlier dates are not
            // committed either.
            return false;
        }
    }
    if (!transaction.commit()) {
        SetStoreStatus(status, StoreStatus::failed(QStringLiteral("InsertDatedNote"), Db::main().lastError()));
        return false;
    }
    SetStoreStatus(status, {});
    return true;
}

// Changes a note only if it still has the row version the caller read, and raises the version with
// it: a desk that saves version 3 makes it 4, and a second desk still holding 3 matches no row.
// Without a group the second statement leaves DiaryGroup untouched.
bool UpdateNote(qint32 noteId, qint32 rowVersion, const QString& text, const std::optional<QString>& group,
                bool colorCode, StoreStatus* status)
{
    // Finds the note by id whatever its version, so a changed note can be told from a deleted one
    // when the update matches no row.
    const QString stored = QStringLiteral("SELECT 1 FROM DayNotes WHERE NoteID = ?");
    return group
               ? RowVersion::saveOne(Db::main(),
                                     QStringLiteral("UPDATE DayNotes SET NoteText = ?, DiaryGroup = ?, ColorCode = ?, "
                                                    "RowVersion = RowVersion + 1 WHERE NoteID = ? AND RowVersion = ?"),
                                     {text, *group, colorCode, noteId, rowVersion}, stored, {noteId},
                                     QStringLiteral("UpdateNote"), status)
               : RowVersion::saveOne(Db::main(),
                                     QStringLiteral("UPDATE DayNotes SET NoteText = ?, ColorCode = ?, "
                                                    "RowVersion = RowVersion + 1 WHERE NoteID = ? AND RowVersion = ?"),
                                     {text, colorCode, noteId, rowVersion}, stored, {noteId},
                                     QStringLiteral("UpdateNote"), status);
}

// Goes by the id alone, so a note changed at another desk since it was listed is deleted as well.
bool DeleteDayNote(qint32 noteId, StoreStatus* status)
{
    QSqlError error;
    const bool ok = Sql::exec(Db::main(), QStringLiteral("DELETE FROM DayNotes WHERE NoteID = ?"), {noteId}, &error);
    SetStoreStatus(status, ok ? StoreStatus{} : StoreStatus::failed(QStringLiteral("DeleteDayNote"), error));
    return ok;
}

qint32 CountTodaysNotes(const QDate& today)
{
    const auto count = Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(NoteID) FROM DayNotes WHERE NoteDate = ?"),
                                   {Vb::dbDate(today)});
    // A failed count reads as 0; no error is passed on.
    return count ? count->toInt() : 0;
}

// Administrators may change any note. Otherwise a stored author id decides alone, so an equal name
// does not help when the ids differ. Only notes without an id (0) go by name, in any letter case,
// and a blank author matches nobody.
bool MayChangeNote(const QString& author, qint64 authorId, const QString& userName, qint64 userId, bool administrator)
{
    if (administrator)
        return true;
    if (authorId != 0)
        return authorId == userId;
    return !author.trimmed().isEmpty() && author.compare(userName, Qt::CaseInsensitive) == 0;
}

// PrepareSQLText works on the typed text first and SingleApostrophes on its result. The statements
// above bind the note as a parameter, so it is not pasted into the SQL.
QString StoredNoteText(const QString& typed)
{
    QString text = typed;
    return SingleApostrophes(PrepareSQLText(text, true));
}
