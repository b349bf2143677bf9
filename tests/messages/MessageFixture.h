/*
 * Gives message tests a database they can seed, a clock they can move and an in-memory host that
 * records what it is told. A test writes rows straight into the tables, runs the message code,
 * then reads the tables or the host's records back. SetUp installs no host: a test that needs one
 * passes it to SetMessengerHost itself, and TearDown takes it out again along with the clock and
 * the logon.
 */
#pragma once

#include "DbTest.h"
#include "MissingTable.h"

#include <common/Clock.h>
#include <messages/MessengerHost.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/Options.h>

#include <QMap>
#include <QSqlQuery>

// The main window's side as the message tests see it: the two presented lists in memory,
// and counts of the windows it was asked to open.
class FakeMessengerHost final : public MessengerHost
{
public:
    bool isPresented(PresentedList list, qint32 timerId) const override
    {
        // A list nobody has added to reads as empty. A row too short for the key column yields an
        // empty string, which toInt turns into 0.
        for (const QStringList& row : lists.value(list)) {
            if (row.value(keyColumn(list)).toInt() == timerId)
                return true;
        }
        return false;
    }
    void addPresented(PresentedList list, const QStringList& cells) override { lists[list].append(cells); }
    void removePresented(PresentedList list, qint32 timerId) override
    {
        QList<QStringList>& rows = lists[list];
        // Searches from the end and stops at the first hit, so of two rows with the same id only
        // the later one goes. An unknown id changes nothing.
        for (qsizetype row = rows.size() - 1; row >= 0; --row) {
            if (rows.at(row).value(keyColumn(list)).toInt() == timerId) {
                rows.removeAt(row);
                return;
            }
        }
    }
    bool showLogbookEntry(qint32 logId) override
    {
        // Recorded even when the answer is false, so a test can tell a refused request from one
        // that was never made.
        shownEntries << logId;
        return !entryWindowOpen;
    }
    void showAbout() override { ++aboutWindows; }

    // Counted from zero: the id is the sixth cell of a plain row and the eleventh of the other
    // kind. If the cells of either list move, this must move too, or lookups and removals miss
    // their rows.
    static int keyColumn(PresentedList list) { return list == PresentedList::Plain ? 5 : 10; }

    QMap<PresentedList, QList<QStringList>> lists;
    QList<qint32> shownEntries;
    bool entryWindowOpen = false;
    int aboutWindows = 0;
};

// A database with staff, a fixed "now" and the logged-on user Ann Baker.
class MessageTest : public DbTest
{
protected:
    struct Row
    {
        qint32 timerId = 0;
        QString msgDateTime;
        QString type;
        QString sentFrom;
        QString recipient;
        QString createDateTime;
        qint32 logbookId = 0;
        QString sendKey;
        QString text;
    };

    void SetUp() override
    {
        DbTest::SetUp();
        // The lambda reads the member on each call, so a test moves the clock by assigning to now.
        // It captures this, so TearDown has to clear it before the fixture is destroyed.
        Clock::setNow([this] { return now; });
        gConciergeName = QStringLiteral("Ann Baker");
        gConciergeInitials = QStringLiteral("AB");
        gAuthorized = false;
        gRestricted = false;
        gCardScreening = false;
        gNetworkPath = TestScratchFolder(QStringLiteral("messages"));
    }
    void TearDown() override
    {
        Clock::setNow({});
        // A host declared in the test's body is already destroyed when TearDown runs, so the
        // pointer must not stay behind.
        SetMessengerHost(nullptr);
        gSession.clearLogon();
        gCardScreening = false;
        DbTest::TearDown();
    }

    struct Staff
    {
        const char* name;
        const char* initials;
        const char* groups = "";
        const char* status = "A";
        bool restricted = false;
        bool inhibited = false;
    };
    void addStaff(const Staff& staff)
    {
        // The profile is made from the initials: AB is stored as AB-LOGON. A failing ASSERT leaves
        // only this helper; the calling test goes on.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, MessageGroup, "
                                             "Status, Restricted, InhibitMsg) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              {QString(QString::fromUtf8(staff.initials) + QStringLiteral("-LOGON")),
                               QString::fromUtf8(staff.initials), QString::fromUtf8(staff.name),
                               QString::fromUtf8(staff.groups), QString::fromUtf8(staff.status), staff.restricted,
                               staff.inhibited}));
    }

    // A row as another program might have stored it (no send key unless given).
    qint32 storeRow(const QString& recipient, const QString& msgDateTime, const QString& text = QStringLiteral("Hi"),
                    qint32 logbookId = 0, const QString& type = QString(),
                    const QString& sentFrom = QStringLiteral("Bo Diaz"),
                    const QVariant& createDateTime = QStringLiteral("2024/03/05 08:00"))
    {
        const auto id = Sql::insertId(db(),
                                      QStringLiteral("INSERT INTO MsgTimer (MsgDateTime, TypeOfMessage, SentFrom, "
                                                     "ConciergeName, CreateDateTime, LogbookID) VALUES (?, ?, ?, ?, ?, "
                                                     "?) RETURNING TimerID"),
                                      {msgDateTime, type, sentFrom, recipient, createDateTime, logbookId});
        EXPECT_TRUE(id);
        // Text is stored only for a row without a logbook entry, as a single piece with sequence
        // 1. Otherwise textOf finds nothing and gives an empty string.
        if (id && logbookId == 0 && !text.isEmpty()) {
            EXPECT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO MsgText (TimerID, Sequence, MsgText) VALUES (?, 1, ?)"),
                                  {*id, text}));
        }
        return id ? static_cast<qint32>(*id) : 0;
    }

    // The condition is pasted into the SQL, and params fill its question marks in order. Sorting
    // is by recipient before id, so rows need not come back in the order they were stored.
    QList<Row> rows(const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {})
    {
        QList<Row> result;
        QSqlQuery query =
            Sql::run(db(),
                     QStringLiteral("SELECT TimerID, MsgDateTime, TypeOfMessage, SentFrom, ConciergeName, "
                                    "CreateDateTime, LogbookID, SendKey FROM MsgTimer WHERE ") +
                         where + QStringLiteral(" ORDER BY ConciergeName, TimerID"),
                     params);
        while (query.next()) {
            Row row;
            row.timerId = query.value(0).toInt();
            row.msgDateTime = query.value(1).toString();
            row.type = query.value(2).toString();
            row.sentFrom = query.value(3).toString();
            row.recipient = query.value(4).toString();
            row.createDateTime = query.value(5).toString();
            row.logbookId = query.value(6).toInt();
            row.sendKey = query.value(7).toString();
            row.text = textOf(row.timerId);
            result << row;
        }
        return result;
    }
    QString textOf(qint32 timerId)
    {
        // Pieces are joined in sequence order with nothing between them: "Hel" and "lo" give
        // "Hello".
        QSqlQuery query = Sql::run(
            db(), QStringLiteral("SELECT MsgText FROM MsgText WHERE TimerID = ? ORDER BY Sequence"), {timerId});
        QString text;
        while (query.next())
            text += query.value(0).toString();
        return text;
    }
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        // With no value to return the answer is -1, so a failed query does not pass for a count of
        // zero.
        return Sql::scalar(db(), sql, params).value_or(-1).toLongLong();
    }
    void setResendInterval(int minutes)
    {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET ResendInterval = ?"), {minutes}));
    }

    // Six hours and five minutes after the creation time that storeRow uses by default.
    QDateTime now{QDate(2024, 3, 5), QTime(14, 5)};
};
