#include <staff/StaffAccountStore.h>

#include "DbTest.h"
#include "ProgramRace.h"
#include "StaffSamples.h"

#include <common/Clock.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <staff/RightsCatalogue.h>
#include <staff/StaffLookups.h>
#include <startup/Globals.h>
#include <startup/PasswordHash.h>

#include <QSet>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

// Every field of the record, for comparisons that name what differs.
QStringList describeAccount(const StaffAccount& a)
{
    auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    return {QString::number(a.conciergeId),
            a.name,
            a.initials,
            a.userProfile,
            a.jobTitle,
            a.telephone,
            a.emailAddress,
            a.eUserId,
            a.messageGroups,
            QString::number(a.otConciergeId),
            flag(a.authorized) + flag(a.inactive) + flag(a.restricted) + flag(a.readOnly) + flag(a.languageOnly) +
                flag(a.inhibitMsg) + flag(a.dniMessages),
            a.lastLogon,
            a.lastPWChange};
}

class StaffAccountStoreTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
    }
    void TearDown() override
    {
        Clock::setNow({});
        gConciergeID = 0;
        DbTest::TearDown();
    }

    QSqlRecord row(qint32 id)
    {
        QSqlQuery query = Sql::run(db(), QStringLiteral("SELECT * FROM Zedodidur WHERE ConciergeID = ?"), {id});
        return query.next() ? query.record() : QSqlRecord();
    }
    QString column(qint32 id, const char* name) { return row(id).value(QLatin1String(name)).toString(); }

    StaffAccount stored(const QString& name, const QString& initials, const QString& logonName, bool authorized = false,
                        bool restricted = false)
    {
        StaffAccount account = SampleStaffAccount(name, initials, logonName);
        account.authorized = authorized;
        account.restricted = restricted;
        EXPECT_EQ(InsertConcierge(account), StaffResult::Done);
        return account;
    }

    int count(const QString& sql, const QVariantList& params = {}) { return Sql::scalar(db(), sql, params)->toInt(); }

    // Two current entries, one archived one, and two messages to the name with their texts.
    void seedHistory(const QString& name, const QString& initials)
    {
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO Logbook (EntryType, EnteredBy, Initials) "
                                                 "VALUES ('Dining', ?, ?)"),
                                  {name, initials}));
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO LogbookArch (LogID, EntryType, EnteredBy, Initials) "
                                             "SELECT COALESCE(MAX(LogID), 0) + 1, 'Dining', ?, ? FROM LogbookArch"),
                              {name, initials}));
        for (int logbookId : {0, 12}) {
            const auto timer =
                Sql::insertId(db(),
                              QStringLiteral("INSERT INTO MsgTimer (MsgDateTime, SentFrom, ConciergeName, LogbookID) "
                                             "VALUES ('2024/03/01 10:00', 'Desk', ?, ?) RETURNING TimerID"),
                              {name, logbookId});
            ASSERT_TRUE(timer);
            ASSERT_TRUE(
                Sql::exec(db(), QStringLiteral("INSERT INTO MsgText (TimerID, Sequence, MsgText) VALUES (?, 1, 'Hi')"),
                          {*timer}));
        }
    }
    int entriesBy(const QString& table, const QString& name, const QString& initials)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                         QStringLiteral(" WHERE EnteredBy = ? AND Initials = ?"),
                     {name, initials});
    }
    int messagesTo(const QString& name)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer WHERE ConciergeName = ?"), {name});
    }
};

TEST_P(StaffAccountStoreTest, InsertStoresEachKindOfAccountWithItsRightsRow)
{
    struct Case
    {
        const char* label;
        bool authorized, restricted, languageOnly;
        const char* initials;
        bool rightsRow;
    };
    const Case cases[] = {
        {"ordinary, initials typed in lower case", false, false, false, " ab ", true},
        {"administrator", true, false, false, "CD", false},
        {"restricted", false, true, false, "EF", false},
        {"administrator and restricted", true, true, false, "GH", false},
        {"language only", false, false, true, "typed", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString logon = QStringLiteral("member") + QString::number(++n);
        StaffAccount account =
            SampleStaffAccount(QStringLiteral("  Member ") + QString::number(n) + QStringLiteral(" "),
                               QString::fromLatin1(c.initials), logon);
        account.authorized = c.authorized;
        account.restricted = c.restricted;
        account.languageOnly = c.languageOnly;
        ASSERT_EQ(InsertConcierge(account), StaffResult::Done);
        ASSERT_GT(account.conciergeId, 0);

        const QSqlRecord stored = row(account.conciergeId);
        EXPECT_EQ(stored.value(QStringLiteral("Zedodidur")).toString(), QStringLiteral("Member ") + QString::number(n));
        EXPECT_EQ(stored.value(QStringLiteral("Initials")).toString(), account.initials);
        EXPECT_EQ(stored.value(QStringLiteral("UserProfile")).toString(), account.userProfile);
        if (c.languageOnly) {
            // Named by its number, stored inactive, restricted, read-only and out of every list.
            EXPECT_TRUE(account.initials.startsWith(QLatin1Char('z')) && account.initials.size() == 5);
            EXPECT_EQ(account.userProfile, account.initials);
            EXPECT_TRUE(account.inactive && account.restricted && account.readOnly && account.inhibitMsg &&
                        account.dniMessages);
            EXPECT_EQ(stored.value(QStringLiteral("MessageGroup")).toString(), QString());
        } else {
            EXPECT_EQ(account.initials, QString::fromLatin1(c.initials).trimmed().toUpper());
            EXPECT_EQ(stored.value(QStringLiteral("MessageGroup")).toString(), QStringLiteral("Night Desk"));
        }
        EXPECT_EQ(stored.value(QStringLiteral("Status")).toString(),
                  c.languageOnly ? QStringLiteral("I") : QStringLiteral("A"));
        EXPECT_EQ(stored.value(QStringLiteral("Authorized")).toInt(), c.authorized ? 1 : 0);
        EXPECT_EQ(stored.value(QStringLiteral("Restricted")).toInt(), c.restricted || c.languageOnly ? 1 : 0);
        EXPECT_EQ(stored.value(QStringLiteral("ReadOnly")).toInt(), c.languageOnly ? 1 : 0);
        EXPECT_EQ(stored.value(QStringLiteral("DNIMessages")).toInt(), c.languageOnly ? 1 : 0);
        EXPECT_EQ(stored.value(QStringLiteral("InhibitMsg")).toInt(), c.languageOnly ? 1 : 0);
        EXPECT_EQ(stored.value(QStringLiteral("LSkillsOnly")).toInt(), c.languageOnly ? 1 : 0);
        EXPECT_EQ(stored.value(QStringLiteral("WorkSchedule")).toString(), QStringLiteral("0000000"));
        EXPECT_EQ(stored.value(QStringLiteral("AllLogs")).toInt(), 1);
        EXPECT_EQ(stored.value(QStringLiteral("AllRentals")).toInt(), 1);
        EXPECT_EQ(stored.value(QStringLiteral("LastLogon")).toString(), QStringLiteral("2024/03/05"));
        EXPECT_EQ(stored.value(QStringLiteral("LastPWChange")).toString(), QStringLiteral("2024/03/05"));
        // The logon name opens both passwords; the logon then asks for a new one.
        EXPECT_TRUE(VerifyPassword(account.userProfile, stored.value(QStringLiteral("Password")).toString()));
        EXPECT_TRUE(VerifyPassword(account.userProfile, stored.value(QStringLiteral("CCViewPW")).toString()));
        EXPECT_EQ(StoredRightsStrings(db(), account.conciergeId), c.rightsRow ? CreationRightsMasks() : QStringList());
        // What the window gets back is what a later load shows.
        const auto loaded = GetConciergeInformation(account.conciergeId);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(describeAccount(*loaded), describeAccount(account));
    }
}

TEST_P(StaffAccountStoreTest, UpdateRewritesTheAccountButNotItsPasswordsDatesScheduleOrSwitches)
{
    StaffAccount account = stored(QStringLiteral("Ann Berg"), QStringLiteral("AB"), QStringLiteral("ANNA"));
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("UPDATE Zedodidur SET WorkSchedule = '0100010', AllLogs = 0, AllRentals = 0, "
                                         "HoursShift = '7-3', LastLogon = '2010/06/21', Password = ? "
                                         "WHERE ConciergeID = ?"),
                          {StorePassword(QStringLiteral("opal9")), account.conciergeId}));
    account.initials = QStringLiteral("ax ");
    account.jobTitle = QStringLiteral("Chef Concierge");
    account.telephone = QString(); // an untouched box is stored as an empty text
    account.eUserId = QStringLiteral("  anna.berg ");
    account.otConciergeId = 77;
    account.readOnly = account.inhibitMsg = true;
    ASSERT_EQ(UpdateConcierge(account), StaffResult::Done);

    const QSqlRecord stored = row(account.conciergeId);
    EXPECT_EQ(stored.value(QStringLiteral("Initials")).toString(), QStringLiteral("AX"));
    EXPECT_FALSE(stored.value(QStringLiteral("Telephone")).isNull());
    EXPECT_EQ(stored.value(QStringLiteral("WorkSchedule")).toString(), QStringLiteral("0100010"));
    EXPECT_EQ(stored.value(QStringLiteral("AllLogs")).toInt(), 0);
    EXPECT_EQ(stored.value(QStringLiteral("AllRentals")).toInt(), 0);
    EXPECT_EQ(stored.value(QStringLiteral("HoursShift")).toString(), QStringLiteral("7-3"));
    EXPECT_EQ(stored.value(QStringLiteral("LastLogon")).toString(), QStringLiteral("2010/06/21"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("opal9"), stored.value(QStringLiteral("Password")).toString()));
    account.lastLogon = QStringLiteral("2010/06/21");
    EXPECT_EQ(describeAccount(*GetConciergeInformation(account.conciergeId)), describeAccount(account));

    // An existing language-only entry keeps its initials and logon name and is forced as on insert.
    account.languageOnly = true;
    ASSERT_EQ(UpdateConcierge(account), StaffResult::Done);
    EXPECT_EQ(column(account.conciergeId, "Initials"), QStringLiteral("AX"));
    EXPECT_EQ(column(account.conciergeId, "Status"), QStringLiteral("I"));
    EXPECT_TRUE(account.restricted && account.messageGroups.isEmpty());
    EXPECT_EQ(RightsRowCount(db(), account.conciergeId), 0);

    StaffAccount gone = account;
    gone.conciergeId = 9999;
    EXPECT_EQ(UpdateConcierge(gone), StaffResult::NoRecord);
}

TEST_P(StaffAccountStoreTest, RightsRowFollowsTheStoredFlags)
{
    enum class Rights { None, Kept, Recreated };
    struct Case
    {
        const char* label;
        bool authorizedBefore, restrictedBefore, authorizedAfter, restrictedAfter;
        Rights rights;
    };
    const Case cases[] = {
        {"administrator on", false, false, true, false, Rights::None},
        {"administrator off", true, false, false, false, Rights::Recreated},
        {"restricted on", false, false, false, true, Rights::None},
        {"restricted off", false, true, false, false, Rights::Recreated},
        {"both off in one save", true, true, false, false, Rights::Recreated},
        {"one of both off", true, true, false, true, Rights::None},
        {"ordinary saved again", false, false, false, false, Rights::Kept},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ++n;
        StaffAccount account =
            stored(QStringLiteral("Member ") + QString::number(n), QStringLiteral("M") + QString::number(n),
                   QStringLiteral("M") + QString::number(n), c.authorizedBefore, c.restrictedBefore);
        // A row edited in the rights editor survives a save that changes no flag.
        const QString edited = QStringLiteral("101010101010101");
        Sql::exec(db(), QStringLiteral("UPDATE VazuzedavUdar SET Contacts = ? WHERE ConciergeID = ?"),
                  {edited, account.conciergeId});
        account.authorized = c.authorizedAfter;
        account.restricted = c.restrictedAfter;
        ASSERT_EQ(UpdateConcierge(account), StaffResult::Done);
        ASSERT_EQ(UpdateConcierge(account), StaffResult::Done); // a second save changes nothing
        QStringList expected;
        if (c.rights == Rights::Recreated)
            expected = RecreationRightsMasks();
        if (c.rights == Rights::Kept) {
            expected = CreationRightsMasks();
            expected[RightsIndex::Contacts] = edited;
        }
        EXPECT_EQ(StoredRightsStrings(db(), account.conciergeId), expected);
        EXPECT_EQ(RightsRowCount(db(), account.conciergeId), c.rights == Rights::None ? 0 : 1);
    }
}

TEST_P(StaffAccountStoreTest, RightsRowGoesByTheRowAsStoredNotAsTheWindowLoadedIt)
{
    const StaffAccount loaded = stored(QStringLiteral("Ann Berg"), QStringLiteral("AB"), QStringLiteral("ANNA"));
    // Another workstation makes the account an administrator after this one loaded it.
    StaffAccount elsewhere = loaded;
    elsewhere.authorized = true;
    ASSERT_EQ(UpdateConcierge(elsewhere), StaffResult::Done);
    ASSERT_EQ(RightsRowCount(db(), loaded.conciergeId), 0);

    // The stale copy is refused and writes nothing: the account stays an administrator.
    StaffAccount stale = loaded;
    ASSERT_EQ(UpdateConcierge(stale), StaffResult::Changed);
    EXPECT_EQ(RightsRowCount(db(), loaded.conciergeId), 0);

    // Read again, taking the flag off brings the row back, once.
    StaffAccount fresh = *GetConciergeInformation(loaded.conciergeId);
    ASSERT_TRUE(fresh.authorized);
    fresh.authorized = false;
    ASSERT_EQ(UpdateConcierge(fresh), StaffResult::Done);
    EXPECT_EQ(StoredRightsStrings(db(), loaded.conciergeId), RecreationRightsMasks());
    ASSERT_EQ(UpdateConcierge(fresh), StaffResult::Done);
    EXPECT_EQ(RightsRowCount(db(), loaded.conciergeId), 1);
}

TEST_P(StaffAccountStoreTest, TakenInitialsLogonOrDisplayNameIsRefusedWithNothingChanged)
{
    stored(QStringLiteral("Ann Berg"), QStringLiteral("AB"), QStringLiteral("ANNA"));
    const StaffAccount carl = stored(QStringLiteral("Carl Dunn"), QStringLiteral("CD"), QStringLiteral("CARL"));
    seedHistory(QStringLiteral("Carl Dunn"), QStringLiteral("CD"));
    const QString carlPassword = column(carl.conciergeId, "Password");
    const int accounts = count(QStringLiteral("SELECT COUNT(*) FROM Zedodidur"));

    struct Case
    {
        const char* label;
        const char* initials;
        const char* logonName;
        const char* name;
        StaffResult result;
    };
    const Case cases[] = {
        {"initials in another letter case", "ab", "NEW1", "New One", StaffResult::DuplicateInitials},
        {"logon name", "N2", "anna ", "New Two", StaffResult::DuplicateLogonName},
        {"display name", "N3", "NEW3", "ANN berg", StaffResult::DuplicateName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StaffAccount added = SampleStaffAccount(QString::fromLatin1(c.name), QString::fromLatin1(c.initials),
                                                QString::fromLatin1(c.logonName));
        EXPECT_EQ(InsertConcierge(added), c.result);
        EXPECT_EQ(added.conciergeId, 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Zedodidur")), accounts);

        // Carl renamed, made inactive, with every follow-up agreed: none of it happens.
        StaffAccount changed = carl;
        changed.initials = QString::fromLatin1(c.initials);
        changed.userProfile = QString::fromLatin1(c.logonName);
        changed.name = QString::fromLatin1(c.name);
        changed.inactive = true;
        EXPECT_EQ(UpdateConcierge(changed, {true, true, true}), c.result);
        EXPECT_EQ(describeAccount(*GetConciergeInformation(carl.conciergeId)), describeAccount(carl));
        EXPECT_EQ(column(carl.conciergeId, "Password"), carlPassword);
        EXPECT_EQ(entriesBy(QStringLiteral("Logbook"), QStringLiteral("Carl Dunn"), QStringLiteral("CD")), 2);
        EXPECT_EQ(messagesTo(QStringLiteral("Carl Dunn")), 2);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Zedodidur WHERE Zedodidur = 'Ann Berg' AND Initials = 'AB' "
                                   "AND UserProfile = 'ANNA'")),
              1);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(StaffAccountStoreTest, AgreedFollowUpsRunWithTheUpdate)
{
    struct Case
    {
        const char* label;
        StaffFollowUps followUps;
        bool renamedEntries;
        int messagesToNew, messagesToOld;
        bool passwordReset;
    };
    const Case cases[] = {
        {"rename", {true, false, false}, true, 2, 0, false},
        {"rename and inactivate, messages deleted", {true, true, true}, true, 0, 0, true},
        {"inactivate without the rename, messages deleted", {false, true, true}, false, 0, 0, true},
        {"inactivate, messages kept", {false, false, true}, false, 0, 2, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ++n;
        const QString oldName = QStringLiteral("Old Name ") + QString::number(n);
        const QString newName = QStringLiteral("New Name ") + QString::number(n);
        const QString oldInitials = QStringLiteral("O") + QString::number(n);
        StaffAccount account = stored(oldName, oldInitials, QStringLiteral("LOGON") + QString::number(n));
        seedHistory(oldName, oldInitials);
        // The user has chosen a password of their own since.
        Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET Password = ? WHERE ConciergeID = ?"),
                  {StorePassword(QStringLiteral("opal9")), account.conciergeId});
        account.name = newName;
        account.initials = QStringLiteral("n") + QString::number(n);
        account.inactive = c.followUps.resetPassword;
        ASSERT_EQ(UpdateConcierge(account, c.followUps), StaffResult::Done);

        const QString newInitials = QStringLiteral("N") + QString::number(n);
        EXPECT_EQ(entriesBy(QStringLiteral("Logbook"), newName, newInitials), c.renamedEntries ? 2 : 0);
        EXPECT_EQ(entriesBy(QStringLiteral("Logbook"), oldName, oldInitials), c.renamedEntries ? 0 : 2);
        EXPECT_EQ(entriesBy(QStringLiteral("LogbookArch"), oldName, oldInitials), 1); // the archive keeps its names
        EXPECT_EQ(messagesTo(newName), c.messagesToNew);
        EXPECT_EQ(messagesTo(oldName), c.messagesToOld);
        EXPECT_EQ(VerifyPassword(account.userProfile, column(account.conciergeId, "Password")), c.passwordReset);
        EXPECT_EQ(VerifyPassword(QStringLiteral("opal9"), column(account.conciergeId, "Password")), !c.passwordReset);
    }
    // No text is left behind by a deleted message.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgText WHERE TimerID NOT IN (SELECT TimerID FROM MsgTimer)")),
              0);
}

TEST_P(StaffAccountStoreTest, DeleteRemovesTheAccountAndMarksItsMessagesPresented)
{
    const StaffAccount ann = stored(QStringLiteral("Ann Berg"), QStringLiteral("AB"), QStringLiteral("ANNA"));
    seedHistory(QStringLiteral("Ann Berg"), QStringLiteral("AB"));
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                         "VALUES (?, 'U', 1, 'Dining'), (?, 'L', 1, 'French')"),
                          {ann.conciergeId, ann.conciergeId}));

    ASSERT_EQ(DeleteConcierge(ann.conciergeId), StaffResult::Done);
    EXPECT_TRUE(row(ann.conciergeId).isEmpty());
    EXPECT_EQ(RightsRowCount(db(), ann.conciergeId), 0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer WHERE ConciergeName = 'Ann Berg' AND LogbookID = -1")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConKey = ? AND EvConType <> 'I'"),
                    {ann.conciergeId}),
              2);
    EXPECT_EQ(DeleteConcierge(ann.conciergeId), StaffResult::NoRecord);
}

TEST_P(StaffAccountStoreTest, DeleteRefusesTheOwnAccountAndTheLastActiveAdministrator)
{
    const qint32 manager = GetConciergeID(QStringLiteral("Zedodidur Manager"));
    ASSERT_GT(manager, 0);
    const StaffAccount carl = stored(QStringLiteral("Carl Dunn"), QStringLiteral("CD"), QStringLiteral("CARL"));
    gConciergeID = carl.conciergeId;
    EXPECT_EQ(DeleteConcierge(carl.conciergeId), StaffResult::OwnAccount);
    EXPECT_FALSE(row(carl.conciergeId).isEmpty());
    EXPECT_EQ(RightsRowCount(db(), carl.conciergeId), 1);

    // Neither an inactive administrator nor a support account keeps a site reachable.
    StaffAccount inactive = stored(QStringLiteral("Dora Eck"), QStringLiteral("DE"), QStringLiteral("DORA"), true);
    inactive.inactive = true;
    ASSERT_EQ(UpdateConcierge(inactive), StaffResult::Done);
    stored(QStringLiteral("support profile"), QStringLiteral("@@"), QStringLiteral("SUPPORT"), true);
    EXPECT_EQ(DeleteConcierge(manager), StaffResult::LastAdministrator);
    EXPECT_FALSE(row(manager).isEmpty());

    const StaffAccount second = stored(QStringLiteral("Eve Fox"), QStringLiteral("EF"), QStringLiteral("EVE"), true);
    EXPECT_EQ(DeleteConcierge(manager), StaffResult::Done);
    EXPECT_EQ(DeleteConcierge(second.conciergeId), StaffResult::LastAdministrator);
    EXPECT_EQ(DeleteConcierge(inactive.conciergeId), StaffResult::Done);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(StaffAccountStoreTest, LoadingAnAccountThatIsNotThereShowsTheProcedureBox)
{
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(GetConciergeInformation(4242));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().at(0).text.contains(QLatin1String("GetConciergeInformation of Module modDatabase")));
}

TEST_P(StaffAccountStoreTest, NetworkUserIdNamesTheOtherAccountThatHasIt)
{
    StaffAccount ann = stored(QStringLiteral("Ann Berg"), QStringLiteral("AB"), QStringLiteral("ANNA"));
    ann.eUserId = QStringLiteral("ab\"1");
    ASSERT_EQ(UpdateConcierge(ann), StaffResult::Done);
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, EUserID) "
                                               "VALUES ('NONAME', 'NN', '  ', 'blank1')")));
    struct Case
    {
        const char* label;
        qint32 id;
        const char* eUserId;
        const char* holder;
    };
    const Case cases[] = {
        {"new entry", 0, "ab\"1", "Ann Berg"},
        {"the account itself", ann.conciergeId, "ab\"1", ""},
        {"holder without a name", ann.conciergeId, "blank1", "another user"},
        {"nobody", 0, "zz9", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CheckEUserID(c.id, QString::fromLatin1(c.eUserId)), QString::fromLatin1(c.holder));
    }
}

TEST_P(StaffAccountStoreTest, LanguageOnlyNumbersAreNeverHandedOutTwice)
{
    auto addLanguageOnly = [](const QString& name) {
        StaffAccount account = SampleStaffAccount(name, QString(), QString());
        account.languageOnly = true;
        EXPECT_EQ(InsertConcierge(account), StaffResult::Done);
        return account.initials;
    };
    auto counter = [this] {
        return count(QStringLiteral("SELECT OTConciergeID FROM Zedodidur WHERE Zedodidur = 'Support Profile'"));
    };
    // A new database has no counter row: the numbers follow the highest one in use.
    EXPECT_EQ(addLanguageOnly(QStringLiteral("Lingo 1")), QStringLiteral("z0001"));
    EXPECT_EQ(addLanguageOnly(QStringLiteral("Lingo 2")), QStringLiteral("z0002"));
    stored(QStringLiteral("Typed Zed"), QStringLiteral("Z0010"), QStringLiteral("zed"));
    EXPECT_EQ(addLanguageOnly(QStringLiteral("Lingo 3")), QStringLiteral("z0011"));

    // With the support account, its counter moves on, and never below a number in use.
    ASSERT_TRUE(
        Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, OTConciergeID) "
                                       "VALUES ('SUPPORT', '@@', 'Support Profile', 41)")));
    EXPECT_EQ(addLanguageOnly(QStringLiteral("Lingo 4")), QStringLiteral("z0042"));
    EXPECT_EQ(counter(), 42);
    Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET OTConciergeID = 5 WHERE Zedodidur = 'Support Profile'"));
    EXPECT_EQ(addLanguageOnly(QStringLiteral("Lingo 5")), QStringLiteral("z0043"));
    EXPECT_EQ(counter(), 43);

    // A save that does not go through gives its number back.
    {
        Transaction transaction(db(), kStaffAccountsLock);
        QSqlError error;
        EXPECT_EQ(GetNextOTID(transaction, &error), 44);
    }
    EXPECT_EQ(counter(), 43);
    StaffAccount refused = SampleStaffAccount(QStringLiteral("Lingo 1"), QString(), QString());
    refused.languageOnly = true;
    EXPECT_EQ(InsertConcierge(refused), StaffResult::DuplicateName);
    EXPECT_EQ(counter(), 43);
    EXPECT_EQ(LanguageOnlyIdentity(12345), QStringLiteral("z12345"));
}

const char* const kStaffAccountStoreRaceDatabase = "QUORVEL_ZNUMBER_RACE_DATABASE";
const char* const kStaffAccountStoreRaceFolder = "QUORVEL_ZNUMBER_RACE_FOLDER";
const char* const kStaffAccountStoreRaceTag = "QUORVEL_ZNUMBER_RACE_TAG";
constexpr int kStaffAccountStoreRaceRounds = 15;

// Each program adds one language-only entry per round, at the same moment as the other.
TEST(LanguageOnlyRaceProgram, AddsOneEntryEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kStaffAccountStoreRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the language-only race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kStaffAccountStoreRaceTag);
    for (int round = 0; round < kStaffAccountStoreRaceRounds; ++round) {
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kStaffAccountStoreRaceFolder), round, tag));
        StaffAccount account =
            SampleStaffAccount(QStringLiteral("Lingo ") + tag + QString::number(round), QString(), QString());
        account.languageOnly = true;
        ASSERT_EQ(InsertConcierge(account), StaffResult::Done) << round;
    }
    Db::close(Db::kMain);
}

TEST_P(StaffAccountStoreTest, TwoProgramsAddingLanguageOnlyEntriesAtOnceGetDistinctNumbers)
{
    const QString folder = TestScratchFolder(QStringLiteral("znumber-race"));
    RunTwoRacePrograms(QStringLiteral("LanguageOnlyRaceProgram.*"), kStaffAccountStoreRaceDatabase, gConnectString,
                       kStaffAccountStoreRaceFolder, folder, kStaffAccountStoreRaceTag);
    QSqlQuery query =
        Sql::run(db(), QStringLiteral("SELECT Initials, UserProfile FROM Zedodidur WHERE LSkillsOnly = 1"));
    QSet<QString> numbers;
    int entries = 0;
    while (query.next()) {
        ++entries;
        EXPECT_EQ(query.value(0).toString(), query.value(1).toString());
        numbers.insert(query.value(0).toString());
    }
    EXPECT_EQ(entries, 2 * kStaffAccountStoreRaceRounds);
    EXPECT_EQ(numbers.size(), 2 * kStaffAccountStoreRaceRounds);
}

QUORVEL_DB_TEST_SUITE(StaffAccountStoreTest);

} // namespace
