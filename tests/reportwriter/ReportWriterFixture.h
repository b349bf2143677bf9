#pragma once

#include "DbTest.h"
#include "StaffLogon.h"

#include <common/Clock.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>

#include <QStringList>

// Categories with panel labels, staff, and entries of the live and archived logbook as the
// report writer's cases need them.
class ReportWriterFixture : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Clock::setNow([] { return QDateTime(QDate(2030, 3, 20), QTime(9, 15)); });
        gConciergeName = QStringLiteral("Ann Able");
        gConciergeID = staff(QStringLiteral("Ann Able"), QStringLiteral("AA"));
        gUserProfile = QStringLiteral("AA-LOGON");
        StoreLogonFlags(true, gRestricted);
        // Distinct colours for the five states.
        const char* const names[] = {"CancelColor", "OnHoldColor", "PendingColor", "CompleteColor", "IncompleteColor"};
        for (int k = 0; k < 5; ++k)
            setString(QLatin1String(names[k]), QString::number(101 + k));
    }
    void TearDown() override
    {
        Clock::setNow(nullptr);
        gSession.clearLogon();
        DbTest::TearDown();
    }

    qint32 staff(const QString& name, const QString& initials, const QString& groups = QString(),
                 const QString& status = QStringLiteral("A"), bool restricted = false, bool inhibited = false)
    {
        const auto id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, MessageGroup, Status, Restricted, "
                           "InhibitMsg, AllLogs) VALUES (?, ?, ?, ?, ?, ?, ?, 1) RETURNING ConciergeID"),
            {QString(initials + QStringLiteral("-LOGON")), initials, name, groups, status, restricted, inhibited});
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    qint32 category(const QString& name, const QStringList& labels)
    {
        const auto id =
            Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?) RETURNING LogTypeID"), {name});
        EXPECT_TRUE(id);
        int slot = 0;
        for (const QString& label : labels)
            EXPECT_TRUE(Sql::exec(
                db(), QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, ?, ?)"),
                {qint32(id.value_or(0)), slot++, label}));
        return qint32(id.value_or(0));
    }
    void setString(const QString& row, const QString& value)
    {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM GlobalString WHERE StringName = ?"), {row}));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO GlobalString (StringName, StringValue) VALUES (?, ?)"),
                              {row, value}));
    }

    struct Entry
    {
        QString last = QStringLiteral("Smith");
        QString first = QStringLiteral("Jo");
        QString category = QStringLiteral("Dining");
        QString referDate = QStringLiteral("2030/03/05");
        QString entryDate = QStringLiteral("2030/03/01");
        QString initials = QStringLiteral("AA");
        QString enteredBy = QStringLiteral("Ann Able");
        QString text; // the whole text; a rest past 255 characters goes to the continuation rows
        bool cancelled = false;
        bool onHold = false;
        bool pending = false;
        bool complete = false;
        qint32 profileId = 0;
        qint32 groupId = 0;
        bool archive = false;
    };
    qint32 entry(const Entry& e)
    {
        const QString table = e.archive ? QStringLiteral("LogbookArch") : QStringLiteral("Logbook");
        const qint32 logId = ++m_nextId;
        EXPECT_TRUE(Sql::exec(
            db(),
            QStringLiteral("INSERT INTO ") + table +
                QStringLiteral(" (LogID, LastName, FirstName, EntryType, ReferDate, EntryDate, EntryTime, Initials, "
                               "EnteredBy, NoteField, Cancelled, OnHold, Pending, Complete, ProfileID, GroupID, "
                               "RoomNumber, Restricted) VALUES (?, ?, ?, ?, ?, ?, '10:20', ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, '412', 0)"),
            {logId, e.last, e.first, e.category, e.referDate, e.entryDate, e.initials, e.enteredBy, e.text.left(255),
             e.cancelled, e.onHold, e.pending, e.complete, e.profileId, e.groupId}));
        const QString rest = e.text.mid(255);
        int sequence = 0;
        for (qsizetype at = 0; at < rest.size(); at += 255)
            EXPECT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO ") +
                                      (e.archive ? QStringLiteral("LogTextArch") : QStringLiteral("LogText")) +
                                      QStringLiteral(" (LogID, Sequence, NoteField) VALUES (?, ?, ?)"),
                                  {logId, ++sequence, rest.mid(at, 255)}));
        return logId;
    }

private:
    qint32 m_nextId = 1000;
};
