// Records every desk reads are stamped "now" by the clock the desks share, never by the saving
// desk's own: two desks whose clocks stand two hours ahead and two hours behind the database's
// save in turn through every writer of such a stamp (an entry's creation, change and history, a
// group's entries with their note stamps, a contact's and an event's creation and change, a
// restaurant linked to a contact), and each stamp is the shared clock's moment of its save, in the
// order the desks saved. A scan of the sources keeps new writers to the same clock.
#include <common/Clock.h>
#include <contacts/ContactRetrieval.h>
#include <contacts/ContactStore.h>
#include <events/EventStore.h>
#include <groups/GroupLogEntries.h>
#include <groups/GroupStore.h>
#include <interfaces/RestaurantImport.h>
#include <logbook/LogbookStore.h>

#include "DbTest.h"
#include "ElementCheck.h"
#include "QueryRows.h"

#include <platform/db/SharedClock.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

constexpr qint64 kHour = 3600;

class SharedStampsSweepTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Near midnight: a desk's clock two hours off would also stamp another day.
        SharedClock::setNow([this] { return m_shared; });
        Clock::setNow([this] { return m_shared.addSecs(m_deskAhead); });
        gConciergeName.clear();
        gConciergeInitials = QStringLiteral("ML");
    }
    void TearDown() override
    {
        SharedClock::setNow({});
        Clock::setNow({});
        gConciergeInitials.clear();
        DbTest::TearDown();
    }
    // The next save is made at a desk 'ahead' hours off the shared clock, a minute after the last.
    void atDesk(int ahead)
    {
        m_shared = m_shared.addSecs(60);
        m_deskAhead = ahead * kHour;
    }
    QString column(const QString& sql, const QVariantList& values)
    {
        return Sql::scalar(db(), sql, values).value_or(QVariant()).toString();
    }

    QDateTime m_shared = QDateTime(QDate(2031, 3, 4), QTime(23, 0));
    qint64 m_deskAhead = 0;
};

// One writer: saves a record (its id), and reads back the stamps it wrote, each to be the shared
// clock's date ("yyyy/MM/dd") or date and time ("yyyy/MM/dd HH:mm") of the save.
struct StampWriter
{
    const char* what;
    std::function<qint32(int desk)> save;
    std::function<QStringList(qint32 id)> stamps;
    std::function<QStringList(const QDateTime& now)> expected;
};

QStringList dayAndMinute(const QDateTime& now, int days, int minutes)
{
    QStringList stamps;
    for (int i = 0; i < days; ++i)
        stamps << now.toString(QStringLiteral("yyyy/MM/dd"));
    for (int i = 0; i < minutes; ++i)
        stamps << now.toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    return stamps;
}

TEST_P(SharedStampsSweepTest, EveryStampOfARecordAllDesksReadIsTheSharedClocks)
{
    AddCategoryWithPanel(db(), QStringLiteral("Dining"), {QStringLiteral("Party Size")});
    const auto entryStamps = [this](qint32 id) {
        return QStringList{
            column(QStringLiteral("SELECT UpdatedDate FROM Logbook WHERE LogID = ?"), {id}),
            column(QStringLiteral("SELECT EntryDate || ' ' || EntryTime FROM Logbook WHERE LogID = ?"), {id})};
    };
    GroupRecord group;
    group.groupName = QStringLiteral("Medics");
    const qint32 groupId = InsertGroup(group).value_or(0);
    ASSERT_GT(groupId, 0);
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO GroupLog (GroupID, LogName, EntryType, ReferDate, ReferTime, "
                                         "LogData1) VALUES (?, 'Dinner', 'Dining', '2031/03/06', '20:00', 'Table')"),
                          {groupId}));
    qint32 contactId = 0;
    qint32 eventId = 0;

    const StampWriter writers[] = {
        {"a logbook entry created",
         [](int desk) {
             LogbookEntry entry;
             entry.entryType = QStringLiteral("Dining");
             entry.lastName = QStringLiteral("Guest ") + QString::number(desk);
             return InsertLogBook(entry, CardInput::none());
         },
         entryStamps, [](const QDateTime& now) { return dayAndMinute(now, 1, 1); }},
        {"a logbook entry changed, with its history row",
         [](int desk) {
             LogbookEntry entry;
             entry.entryType = QStringLiteral("Dining");
             entry.lastName = QStringLiteral("Changed ") + QString::number(desk);
             const qint32 id = InsertLogBook(entry, CardInput::none());
             // Created a day before by the shared clock, changed now.
             Sql::exec(Db::main(),
                       QStringLiteral("UPDATE Logbook SET EntryDate = '2000/01/01', UpdatedDate = "
                                      "'2000/01/01' WHERE LogID = ?"),
                       {id});
             LogbookEntry stored = GetTheLogEntry(id, LogSource::Current).value_or(LogbookEntry{});
             stored.roomNumber = QStringLiteral("12");
             return UpdateLogBook(stored, CardInput::unchanged()) ? id : 0;
         },
         [this](qint32 id) {
             return QStringList{
                 column(QStringLiteral("SELECT UpdatedDate FROM Logbook WHERE LogID = ?"), {id}),
                 column(QStringLiteral("SELECT MAX(LogDateTime) FROM LogbookHistory WHERE LogbookID = ?"), {id})};
         },
         [](const QDateTime& now) { return dayAndMinute(now, 1, 1); }},
        {"a group's entries, with their note stamps",
         [groupId](int desk) {
             const GroupLogResult created = CreateGroupLogEntries(
                 groupId, {40 + desk, QStringLiteral("Jo"), QStringLiteral("Hara"), QString(), QString()});
             return created.outcome == GroupLogOutcome::Created ? 40 + desk : 0;
         },
         [this](qint32 profileId) {
             const QString note =
                 column(QStringLiteral("SELECT NoteField FROM Logbook WHERE ProfileID = ?"), {profileId});
             return QStringList{
                 column(QStringLiteral("SELECT EntryDate || ' ' || EntryTime FROM Logbook WHERE ProfileID = ?"),
                        {profileId}),
                 note.mid(note.lastIndexOf(QLatin1String("(ML ")) + 4, 16)};
         },
         [](const QDateTime& now) { return dayAndMinute(now, 0, 2); }},
        {"a contact created",
         [&contactId](int desk) {
             ContactRecord contact;
             contact.contactName = QStringLiteral("Contact ") + QString::number(desk);
             contact.otRestaurantId = QStringLiteral("0");
             contactId = InsertContact(contact).value_or(0);
             return contactId;
         },
         [this](qint32 id) {
             return QStringList{
                 column(QStringLiteral("SELECT UpdateDate FROM Contact WHERE ContactID = ?"), {id}),
                 column(QStringLiteral("SELECT EntryDate || ' ' || EntryTime FROM Contact WHERE ContactID = ?"), {id})};
         },
         [](const QDateTime& now) { return dayAndMinute(now, 1, 1); }},
        {"a contact changed",
         [&contactId](int) {
             ContactRecord contact = GetTheContact(contactId).value_or(ContactRecord{});
             contact.city = QStringLiteral("Nice");
             return UpdateContact(contactId, contact) ? contactId : 0;
         },
         [this](qint32 id) {
             return QStringList{column(QStringLiteral("SELECT UpdateDate FROM Contact WHERE ContactID = ?"), {id})};
         },
         [](const QDateTime& now) { return dayAndMinute(now, 1, 0); }},
        {"a restaurant linked to a contact",
         [&contactId](int desk) {
             RestaurantRow row;
             row.restaurant = QStringLiteral("Bistro");
             row.otListId = 70 + desk;
             row.otId = 700 + desk;
             return LinkRestaurant(row, contactId) == ImportResult::Done ? row.otListId : 0;
         },
         [this, &contactId](qint32 listId) {
             return QStringList{
                 column(QStringLiteral("SELECT UpdateDate FROM Contact WHERE ContactID = ?"), {contactId}),
                 column(QStringLiteral("SELECT ImportDate FROM OTListImported WHERE OTListID = ?"), {listId})};
         },
         [](const QDateTime& now) { return dayAndMinute(now, 2, 0); }},
        {"an event created",
         [&eventId](int desk) {
             EventRecord event;
             event.eventName = QStringLiteral("Concert ") + QString::number(desk);
             event.startingDate = QStringLiteral("2031/03/10");
             eventId = InsertEvent(event).eventId;
             return eventId;
         },
         [this](qint32 id) {
             return QStringList{
                 column(QStringLiteral("SELECT UpdateDate FROM Event WHERE EventID = ?"), {id}),
                 column(QStringLiteral("SELECT EntryDate || ' ' || EntryTime FROM Event WHERE EventID = ?"), {id})};
         },
         [](const QDateTime& now) { return dayAndMinute(now, 1, 1); }},
        {"an event changed",
         [&eventId](int) {
             EventRecord event = GetTheEvent(eventId).value_or(EventRecord{});
             event.location = QStringLiteral("Harbour");
             return UpdateEvent(event) ? eventId : 0;
         },
         [this](qint32 id) {
             return QStringList{column(QStringLiteral("SELECT UpdateDate FROM Event WHERE EventID = ?"), {id})};
         },
         [](const QDateTime& now) { return dayAndMinute(now, 1, 0); }},
    };
    for (const StampWriter& writer : writers) {
        SCOPED_TRACE(writer.what);
        // The desk ahead saves first, the desk behind a minute later.
        for (const int desk : {2, -2}) {
            atDesk(desk);
            const qint32 id = writer.save(desk);
            ASSERT_GT(id, 0) << prompt.texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(writer.stamps(id), writer.expected(m_shared)) << "the desk " << desk << " hours ahead";
        }
    }
    // The two desks' entries list in the order they were made.
    EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT LastName FROM Logbook WHERE LastName LIKE 'Guest %' "
                                             "ORDER BY EntryDate, EntryTime")),
              (QStringList{QStringLiteral("Guest 2"), QStringLiteral("Guest -2")}));
}

QUORVEL_DB_TEST_SUITE(SharedStampsSweepTest);

// A store file that writes such a stamp, and why it may still read the desk's own clock.
struct DeskClockKept
{
    const char* file;
    const char* why;
};
// clang-format off
const DeskClockKept kDeskClockKept[] = {
    {"src/options/DateShift.cpp", "the support's date shift moves stored dates by whole days; the desk's clock names the run and its month"},
};
// clang-format on

QString sourceText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The sources cannot stamp a shared record by the desk's clock unseen: a save's moment comes from
// CurrentSaveStamp only, no note is stamped with the desk's clock, and a store that writes a stamp
// column reads no desk clock, unless listed with why.
TEST(SharedStampsSweep, NoStoreStampsARecordAllDesksReadByTheDesksClock)
{
    const QString root = QStringLiteral(QUORVEL_SOURCE_DIR);
    static const QRegularExpression madeStamp(QStringLiteral("\\bSaveStamp(\\s+\\w+)?\\{"));
    static const QRegularExpression deskNoted(
        QStringLiteral("\\b(LogNoteStamp|ArchiveNoteText|NoteStamp)\\([^;]*Clock::(now|today)\\(\\)"));
    static const QRegularExpression stampColumn(
        QStringLiteral("\\b(EntryDate|EntryTime|UpdatedDate|UpdateDate|LogbookHistory|ImportDate)\\b"));
    static const QRegularExpression writes(QStringLiteral("INSERT INTO|UPDATE [A-Za-z]"));
    static const QRegularExpression deskClock(QStringLiteral("Clock::(now|today)\\(\\)"));
    QStringList made;
    QStringList noted;
    QStringList deskStamped;
    QDirIterator files(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = QDir(root).relativeFilePath(files.next());
        const QString text = sourceText(root + QLatin1Char('/') + path);
        if (text.contains(madeStamp))
            made << path;
        if (text.contains(deskNoted))
            noted << path;
        const bool kept = std::any_of(std::begin(kDeskClockKept), std::end(kDeskClockKept),
                                      [&path](const DeskClockKept& k) { return path == QLatin1String(k.file); });
        if (!path.contains(QLatin1String("/frm")) && text.contains(stampColumn) && text.contains(writes) &&
            text.contains(deskClock) && !kept)
            deskStamped << path;
    }
    EXPECT_EQ(made, QStringList{QStringLiteral("src/logbook/LogbookStore.cpp")})
        << "a save's moment is made by CurrentSaveStamp only";
    EXPECT_TRUE(noted.isEmpty()) << noted.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(deskStamped.isEmpty()) << deskStamped.join(QLatin1Char(' ')).toStdString()
                                       << ": stamp by Clock::sharedNow, or list the file here with why";
}

} // namespace
