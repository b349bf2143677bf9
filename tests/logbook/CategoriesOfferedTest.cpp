/*
 * Checks which log categories a user is offered, may save into and has counted, depending on
 * rights, grants and the calling window. SetUp stores four categories and four member rows; a test
 * then calls logOn to put one user's rights into the program globals that the list and count
 * functions go by. Their results pass through names() and are compared, order included, with a
 * comma list cut up by split(). MaySaveIntoCategory is the exception: it is given a member id and
 * goes by the stored account.
 */
#include <logbook/CategoriesOffered.h>

#include "DbTest.h"

#include <platform/db/Sql.h>
#include <startup/Globals.h>

#include <gtest/gtest.h>

namespace {

enum class User { Administrator, Restricted, Guest, Granted, AllLogs };

// Bell is open to everyone, Spa to restricted users, Vault is for administrators,
// Lobby is both. The granted member may use Bell and Vault.
class CategoriesOfferedTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addCategory(QStringLiteral("Vault"), false, true);
        addCategory(QStringLiteral("Bell"), false, false);
        addCategory(QStringLiteral("Spa"), true, false);
        addCategory(QStringLiteral("Lobby"), true, true);
        s_members[int(User::Administrator)] = addMember("admin", false); // without AllLogs of his own
        s_members[int(User::Granted)] = addMember("granted", false);
        s_members[int(User::AllLogs)] = addMember("all", true);
        s_members[int(User::Restricted)] = addMember("restricted", false);
        s_members[int(User::Guest)] = -1; // the guest viewer has no staff row
        // A grant is a row of type 'U' under the member's id with the category's name as its text.
        // "bell" is in lower case while the category is "Bell", so the expected lists also need
        // grants to match regardless of letter case.
        for (qint32 member : {s_members[int(User::Administrator)], s_members[int(User::Granted)]})
            for (const char* name : {"bell", "Vault"})
                ASSERT_TRUE(Sql::exec(db(),
                                      QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                                     "VALUES (?, 'U', 1, ?)"),
                                      {member, QLatin1String(name)}));
    }
    void TearDown() override
    {
        // Drops the administrator and restricted flags and the guest profile, whichever user the
        // test ended with, before the session's logon is cleared.
        logOn(User::AllLogs);
        gSession.clearLogon();
        DbTest::TearDown();
    }
    void addCategory(const QString& name, bool restricted, bool reserved)
    {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType, Restricted, IsReserved) VALUES (?, ?, ?)"),
                              {name, restricted, reserved}));
    }
    qint32 addMember(const char* profile, bool allLogs)
    {
        const auto id = Sql::insertId(
            db(), QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, AllLogs) VALUES (?, ?, ?) RETURNING ConciergeID"),
            {QLatin1String(profile), QLatin1String(profile), allLogs});
        // ASSERT macros need a void function, so a failed insert is recorded with EXPECT and the
        // id falls back to 0.
        EXPECT_TRUE(id);
        return qint32(id.value_or(0));
    }
    void addEntries(const char* table, const QString& category, int count)
    {
        // LogID keeps counting across calls and tables: 3 Spa, 2 Bell and 1 Vault entries take 1
        // to 6, then 4 archived ones take 7 to 10.
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO ") + QLatin1String(table)
                                      + QStringLiteral(" (LogID, EntryType) VALUES (?, ?)"),
                                  {++m_nextLogId, category}));
    }
    static void logOn(User user)
    {
        // Sets rights, profile and id together, so nothing of the previous user stays behind. The
        // granted and the AllLogs user differ here by their id alone; what sets them apart is
        // stored in the database.
        gAuthorized = user == User::Administrator;
        gRestricted = user == User::Restricted;
        gUserProfile = user == User::Guest ? QStringLiteral("Guest") : QStringLiteral("member");
        gConciergeID = s_members[int(user)];
    }
    static QStringList names(const std::optional<QList<CategoryItem>>& items)
    {
        QStringList result;
        for (const CategoryItem& item : items.value_or(QList<CategoryItem>()))
            result << item.name;
        return result;
    }
    static QStringList names(const std::optional<CategoryList>& list)
    {
        // A missing list becomes "<nothing>", so it can't pass for an offered list that is empty.
        return list ? names(std::optional(list->items)) : QStringList{QStringLiteral("<nothing>")};
    }
    int m_nextLogId = 0;
    // One slot per User value, indexed by it, so a new user needs a larger array and an id from
    // SetUp.
    static inline qint32 s_members[5] = {};
};

QStringList split(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

TEST_P(CategoriesOfferedTest, GetAllCategoriesOffersEachUserHisCategoriesPerCallerCode)
{
    // Granted with code 3 gets Bell alone: Spa is not granted, and Vault is granted but reserved.
    // With code 95 the grants drop out and Spa joins, while Vault stays away as reserved.
    const struct
    {
        User user;
        qint16 code;
        const char* expected;
    } cases[] = {
        {User::Administrator, 3, "Bell,Lobby,Spa,Vault"}, // his own AllLogs is not read here
        {User::Administrator, 100, "Bell,Lobby,Spa,Vault"},
        {User::Restricted, 3, "Spa"},
        {User::Restricted, 95, "Spa"},
        {User::Guest, 3, "Bell,Spa"},
        {User::Guest, 99, "Bell,Spa"},
        {User::AllLogs, 3, "Bell,Spa"},
        {User::Granted, 3, "Bell"},
        {User::Granted, 1, "Bell"},
        {User::Granted, 99, "Bell"},
        {User::Granted, 95, "Bell,Spa"}, // lists without the grant test
        {User::Granted, 97, "Bell,Spa"},
        {User::Granted, 98, "Bell,Spa"},
        {User::Granted, 100, "Bell,Spa"},
        {User::Granted, 96, "Bell,Spa"},
    };
    for (const auto& c : cases) {
        logOn(c.user);
        EXPECT_EQ(names(GetAllCategories(c.code, QStringLiteral(" "))), split(c.expected))
            << "user " << int(c.user) << " code " << c.code;
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(CategoriesOfferedTest, CallerCodeDetails)
{
    logOn(User::Granted);
    // The staff window's grants list never offers a reserved category, not even to an administrator.
    EXPECT_EQ(names(GetAllCategories(kCallerStaff, QString())), split("Bell,Spa"));
    logOn(User::Administrator);
    EXPECT_EQ(names(GetAllCategories(kCallerStaff, QString())), split("Bell,Spa"));
    logOn(User::Granted);
    EXPECT_FALSE(GetAllCategories(kCallerQuickViewer, QString())->withItemData);
    EXPECT_TRUE(GetAllCategories(kCallerTimedService, QString())->withItemData);

    logOn(User::AllLogs);
    // The lower-case "spa" has to select the category stored as "Spa". The index is checked before
    // use because -1 means no selection.
    const auto search = GetAllCategories(kCallerMainSearch, QStringLiteral("spa"));
    ASSERT_TRUE(search);
    ASSERT_GE(search->selected, 0);
    EXPECT_EQ(search->items[search->selected].name, QStringLiteral("Spa"));
    EXPECT_GT(search->items[search->selected].logTypeId, 0);
    EXPECT_EQ(GetAllCategories(kCallerMainSearch, QStringLiteral(" "))->selected, -1);
    EXPECT_EQ(GetAllCategories(kCallerVendorComm, QStringLiteral("Spa"))->selected, -1) << "only the main search";
}

TEST_P(CategoriesOfferedTest, AMemberWithoutStaffRowGetsNothingAndNoMessage)
{
    logOn(User::AllLogs);
    // Set after logOn, which would overwrite it. The profile stays "member", so this id without a
    // row isn't taken for the guest.
    gConciergeID = -7;
    EXPECT_FALSE(GetAllCategories(kCallerMainSearch, QString()));
    EXPECT_FALSE(GetLogbookTypes());
    EXPECT_FALSE(GetLogbookTypes10());
    EXPECT_EQ(GetLogbookCounts(false), 0);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(CategoriesOfferedTest, EntryWindowListsApplyAnAdministratorsOwnAllLogs)
{
    // Compared with GetAllCategories, the administrator drops from four names to the two granted,
    // yet keeps the reserved Vault, which the granted member loses.
    const struct
    {
        User user;
        const char* expected;
    } cases[] = {
        {User::Administrator, "Bell,Vault"}, // his AllLogs is off: only his grants, reserved ones among them
        {User::Restricted, "Spa"},
        {User::Guest, "Bell,Spa"},
        {User::AllLogs, "Bell,Spa"},
        {User::Granted, "Bell"},
    };
    for (const auto& c : cases) {
        logOn(c.user);
        EXPECT_EQ(names(GetLogbookTypes()), split(c.expected)) << int(c.user);
    }
}

// The store asks at each save what the entry window offered when it opened, of the account as
// stored at that moment: the same categories for each kind of user, none for an account switched
// off, made read-only or removed since, and none for the guest viewer.
TEST_P(CategoriesOfferedTest, ASaveGoesOnlyIntoACategoryTheEntryWindowWouldOfferNow)
{
    const QStringList all = split("Bell,Lobby,Spa,Vault");
    // Tries the names in sorted order, so the result compares directly with GetLogbookTypes. A
    // missing answer counts as a refusal, and the error check keeps a failed query from passing as
    // one.
    const auto savable = [&](qint32 member) {
        QStringList names;
        for (const QString& category : all) {
            QSqlError error;
            if (MaySaveIntoCategory(db(), member, category, &error).value_or(false))
                names << category;
            EXPECT_FALSE(error.isValid()) << error.text().toStdString();
        }
        return names;
    };
    for (const User user : {User::Administrator, User::Restricted, User::AllLogs, User::Granted}) {
        const qint32 member = s_members[int(user)];
        // GetLogbookTypes goes by the logon globals and MaySaveIntoCategory by this row, so both
        // must describe the same user before their answers are compared.
        ASSERT_TRUE(
            Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET Authorized = ?, Restricted = ? WHERE ConciergeID = ?"),
                      {user == User::Administrator ? 1 : 0, user == User::Restricted ? 1 : 0, member}));
        logOn(user);
        EXPECT_EQ(savable(member), names(GetLogbookTypes())) << int(user);
    }
    EXPECT_EQ(savable(-1), QStringList()) << "the guest viewer";

    const qint32 member = s_members[int(User::Administrator)];
    // Each change alone must leave the administrator nothing to save into, so it is undone before
    // the next. The deleted grants are not restored, so that row has to stay last; his AllLogs is
    // off, so without grants nothing remains.
    const struct
    {
        const char* change;
        const char* undo;
    } switchedOff[] = {
        {"UPDATE Zedodidur SET Status = 'I' WHERE ConciergeID = ?",
         "UPDATE Zedodidur SET Status = 'A' WHERE ConciergeID = ?"},
        {"UPDATE Zedodidur SET ReadOnly = 1 WHERE ConciergeID = ?",
         "UPDATE Zedodidur SET ReadOnly = 0 WHERE ConciergeID = ?"},
        {"DELETE FROM EvConText WHERE EvConKey = ?", nullptr},
    };
    for (const auto& c : switchedOff) {
        ASSERT_TRUE(Sql::exec(db(), QLatin1String(c.change), {member}));
        EXPECT_EQ(savable(member), QStringList()) << c.change;
        if (c.undo)
            ASSERT_TRUE(Sql::exec(db(), QLatin1String(c.undo), {member}));
    }
    // This account has AllLogs and needs no grants, so the refusal comes from the missing row.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Zedodidur WHERE ConciergeID = ?"),
                          {s_members[int(User::AllLogs)]}));
    EXPECT_EQ(savable(s_members[int(User::AllLogs)]), QStringList()) << "a removed account";
}

TEST_P(CategoriesOfferedTest, MostUsedAndCountsFollowTheGrants)
{
    addEntries("Logbook", QStringLiteral("Spa"), 3);
    addEntries("Logbook", QStringLiteral("Bell"), 2);
    addEntries("Logbook", QStringLiteral("Vault"), 1);
    addEntries("LogbookArch", QStringLiteral("Bell"), 4);

    logOn(User::AllLogs);
    // Ordered by live entries: Spa 3, Bell 2, Vault 1. With the archive counted in, Bell would
    // lead with 6.
    EXPECT_EQ(GetLogbookTypes10().value_or(QStringList()), split("Spa,Bell,Vault"));
    // 3 + 2 + 1 live entries; passing true counts the archive instead, not in addition.
    EXPECT_EQ(GetLogbookCounts(false), 6);
    EXPECT_EQ(GetLogbookCounts(true), 4);

    logOn(User::Granted);
    EXPECT_EQ(GetLogbookTypes10().value_or(QStringList()), split("Bell,Vault")) << "reserved is not tested here";
    // Bell 2 + Vault 1; the 3 Spa entries fall out for lack of a grant.
    EXPECT_EQ(GetLogbookCounts(false), 3);
    EXPECT_EQ(GetLogbookCounts(true), 4);

    logOn(User::Guest);
    EXPECT_EQ(GetLogbookCounts(false), 6);
}

TEST_P(CategoriesOfferedTest, UnfilteredLists)
{
    // This user is offered Spa alone elsewhere, so four names show that rights play no part in
    // these lists.
    logOn(User::Restricted);
    EXPECT_EQ(names(GetAllCategories4Edit()), split("Bell,Lobby,Spa,Vault"));
    QStringList array;
    GetLogbookTypesArray(array);
    EXPECT_EQ(array, split("Bell,Lobby,Spa,Vault"));

    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM LogType")));
    // With no categories left, the array passed in keeps what it held, so a caller can't count on
    // it being emptied.
    array = QStringList{QStringLiteral("kept")};
    GetLogbookTypesArray(array);
    EXPECT_EQ(array, QStringList{QStringLiteral("kept")});
}

QUORVEL_DB_TEST_SUITE(CategoriesOfferedTest);

} // namespace
