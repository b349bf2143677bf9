// The logbook export's statement, its field quoting and the values it cuts out of entries.
#include <export/LogbookExportQuery.h>

#include "DbTest.h"

#include <platform/db/Sql.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Checks the text and bound values of BuildLogbookExportQuery case by case, then the field
// formatting and the label lookup, and at last runs built statements against seeded rows. The text
// cases share this head, so a case spells out just what follows WHERE. A case's lambda edits a
// selection that starts with one category, and its parameters are listed in placeholder order. The
// database tests read LogID back by its position in the select list, so a changed column order
// touches them too.
const QString kHead = QStringLiteral(
    "SELECT Logbook.LastName, Logbook.FirstName, Logbook.ReferDate, Logbook.ReferTime, Logbook.EnteredBy, "
    "Logbook.EntryType, Logbook.LogID, Logbook.RoomNumber, Logbook.NoteField, Profile.ProfileType FROM Logbook "
    "LEFT JOIN Profile ON Logbook.ProfileID = Profile.ProfileID WHERE ");

// One selection and the statement expected for it. The where text runs from the outer bracket to
// the end of ORDER BY, and its question marks pair off from left to right with params.
struct QueryCase
{
    const char* name;
    // Edits the selection in place after Spa is set, so a case can append a category or leave the
    // list as it is.
    std::function<void(LogbookExportSelection&)> choose;
    const char* where;
    QVariantList params;
};

// The cases all start from this one category, which is why each list of expected parameters begins
// with Spa.
LogbookExportSelection chosen(const QueryCase& c)
{
    LogbookExportSelection selection;
    selection.categoryNames = {QStringLiteral("Spa")};
    c.choose(selection);
    return selection;
}

class LogbookExportQueryTest : public ::testing::TestWithParam<QueryCase>
{};

TEST_P(LogbookExportQueryTest, BuildsTheClausesAndBindsTheirValuesInPlaceholderOrder)
{
    const LogbookExportStatement statement = BuildLogbookExportQuery(chosen(GetParam()));
    // The whole text is compared, so brackets, spaces and clause order count as much as the column
    // names.
    EXPECT_EQ(statement.sql, kHead + QLatin1String(GetParam().where));
    EXPECT_EQ(statement.params, GetParam().params);
}

const QString kSpa = QStringLiteral("Spa");

INSTANTIATE_TEST_SUITE_P(
    Criteria, LogbookExportQueryTest,
    ::testing::Values(
        QueryCase{
            "CategoriesOnly", [](LogbookExportSelection&) {}, "((EntryType=?)) ORDER BY Logbook.EnteredBy", {kSpa}},
        QueryCase{
            "TheExampleOfTheDesk",
            [](LogbookExportSelection& s) {
                s.categoryNames << QStringLiteral("Limo");
                // With true the range is on ReferDate, with false on ArrivalDate. Both ends are
                // inclusive and bound as yyyy/MM/dd text, a form in which text order is also date
                // order.
                s.dateRange = ExportDateRange{true, QDate(2025, 1, 1), QDate(2025, 1, 31)};
                // The first number picks completion: 0 binds Complete to false, 1 binds it to true
                // and 2 adds no such clause. A second number of 1 leaves cancelled entries out by
                // binding Cancelled to false.
                s.status = ExportStatusChoice{0, 1};
                // Four pairs of a column code and a direction, where direction 1 is descending.
                // The pair 1,0 gives EntryType and 4,1 gives ReferDate DESC; a 0 code after the
                // first level adds no column, so the last two pairs vanish.
                s.sort = {1, 0, 4, 1, 0, 0, 0, 0};
            },
            "((EntryType=? OR EntryType=?) AND (ReferDate>=? AND ReferDate<=?) AND (Complete=? AND "
            "Cancelled=?)) ORDER BY Logbook.EntryType,Logbook.ReferDate DESC",
            {kSpa, QStringLiteral("Limo"), QStringLiteral("2025/01/01"), QStringLiteral("2025/01/31"), false, false}},
        QueryCase{"EntryDatesListsAndAllFourLevels",
                  [](LogbookExportSelection& s) {
                      s.dateRange = ExportDateRange{false, QDate(2024, 12, 1), QDate(2024, 12, 2)};
                      // Values of one list are joined with OR and the lists with AND. The clauses
                      // keep a fixed order of categories, dates, profile types, names, groups and
                      // status, and the parameters follow it.
                      s.profileTypeNames = {QStringLiteral("VIP"), QStringLiteral("Corporate")};
                      s.conciergeNames = {QStringLiteral("Pat")};
                      s.groupIds = {9, 11};
                      s.status = ExportStatusChoice{1, 0};
                      // Codes after the first level are one higher, because 0 there means no
                      // column: EnteredBy is 0 on the first level and 1 later, ArrivalDate is 2
                      // and then 3. So the same 5 means ProfileType on level one and ReferTime on
                      // level four.
                      s.sort = {5, 1, 1, 0, 3, 0, 5, 1};
                  },
                  "((EntryType=?) AND (ArrivalDate>=? AND ArrivalDate<=?) AND (Profile.ProfileType=? OR "
                  "Profile.ProfileType=?) AND (Logbook.EnteredBy=?) AND (Logbook.GroupID=? OR Logbook.GroupID=?) AND "
                  "(Complete=?)) ORDER BY Profile.ProfileType DESC,Logbook.EnteredBy,Logbook.ArrivalDate,"
                  "Logbook.ReferTime DESC",
                  {kSpa, QStringLiteral("2024/12/01"), QStringLiteral("2024/12/02"), QStringLiteral("VIP"),
                   QStringLiteral("Corporate"), QStringLiteral("Pat"), 9, 11, true}},
        QueryCase{"AllWithCancelledIncludedAddsNothing",
                  [](LogbookExportSelection& s) {
                      // Neither number adds a clause here, so the category stays the sole
                      // condition and the sole parameter.
                      s.status = ExportStatusChoice{2, 0};
                  },
                  "((EntryType=?)) ORDER BY Logbook.EnteredBy",
                  {kSpa}},
        QueryCase{"AllWithCancelledLeftOut",
                  [](LogbookExportSelection& s) {
                      s.status = ExportStatusChoice{2, 1};
                  },
                  "((EntryType=?) AND (Cancelled=?)) ORDER BY Logbook.EnteredBy",
                  {kSpa, false}},
        QueryCase{"ANoneLevelIsPassedOver",
                  [](LogbookExportSelection& s) { s.sort = {2, 1, 0, 0, 2, 0, -1, -1}; },
                  "((EntryType=?)) ORDER BY Logbook.ArrivalDate DESC,Logbook.EntryType",
                  {kSpa}},
        QueryCase{"TheUsersScopeComesLast",
                  [](LogbookExportSelection& s) {
                      s.status = ExportStatusChoice{2, 1};
                      // A restricted user who is no administrator, with key 4 for his grants. Each
                      // part adds a condition: Restricted must be true, reserved categories are
                      // excluded, and the category must be among the grants of key 4 with type U.
                      // The parameters after Cancelled are therefore true, true, 4 and U.
                      s.scope = ExportUserScope{true, false, 4};
                  },
                  "((EntryType=?) AND (Cancelled=?) AND (Logbook.Restricted=? AND Logbook.EntryType NOT IN (SELECT "
                  "R.LogType FROM LogType R WHERE R.IsReserved=? AND R.LogType IS NOT NULL) AND Logbook.EntryType IN "
                  "(SELECT G.NoteField FROM EvConText G WHERE G.EvConKey=? AND G.EvConType=?))) ORDER BY "
                  "Logbook.EnteredBy",
                  {kSpa, false, true, true, 4, QStringLiteral("U")}}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

// Item values are trimmed before anything else, so a blank one becomes empty and " =2+3 " is seen
// as a formula and gets its apostrophe. Inner breaks and tabs turn into one space, and the value
// is still quoted. A negative amount such as -5.00 is a number and stays bare.
TEST(LogbookExportField, QuotesItemValuesAsTheSpreadsheetReadsThem)
{
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("Limousine"), QStringLiteral("Limousine")},
        {QStringLiteral("Blue Car, Inc"), QStringLiteral("\"Blue Car, Inc\"")},
        {QStringLiteral("  10:30 "), QStringLiteral("10:30")},
        {QStringLiteral("Say \"hi\""), QStringLiteral("\"Say \"\"hi\"\"\"")},
        {QStringLiteral("x\"y"), QStringLiteral("\"x\"\"y\"")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
        {QStringLiteral("a\r\nb"), QStringLiteral("\"a b\"")}, // one line, so the entry stays one record
        {QStringLiteral("Room\t12"), QStringLiteral("\"Room 12\"")},
        {QStringLiteral(" =2+3 "), QStringLiteral("'=2+3")},
        {QStringLiteral("-5.00"), QStringLiteral("-5.00")},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(FormatCSVField(value), expected) << value.toStdString();
    // A fixed field with a plain space stays unquoted; a comma or a quote in it brings the quotes.
    EXPECT_EQ(FormatFixedField(QStringLiteral("Smith Jones")), QStringLiteral("Smith Jones"));
    EXPECT_EQ(FormatFixedField(QStringLiteral("Smith, Jr")), QStringLiteral("\"Smith, Jr\""));
    EXPECT_EQ(FormatFixedField(QStringLiteral("O\"Neil")), QStringLiteral("\"O\"\"Neil\""));
    // The apostrophe goes inside the quotes, so it is part of the cell once the quotes are read
    // away.
    EXPECT_EQ(FormatFixedField(QStringLiteral("@home,pool")), QStringLiteral("\"'@home,pool\""));
}

// A label matches without regard to case, and the first matching line wins: COMPANY gives Blue
// Car, Inc and not second. The value runs to the end of its line, so the colon in 10:30 does not
// cut it.
TEST(LogbookExportValue, FindsTheLabelAtALineStartAnywhereInTheText)
{
    // Pushes the lines after it past 255 characters, so a search limited to the first stretch of
    // the text would miss Flight.
    const QString longNote = QString(300, QLatin1Char('x'));
    const QString text = QStringLiteral("Pickup Time: 10:30\r\nCompany: Blue Car, Inc\r\n") + longNote +
                         QStringLiteral("\r\ntime: later\r\nCompany: second\r\nFlight: BA 123");
    const std::vector<std::pair<QString, std::optional<QString>>> cases{
        {QStringLiteral("Pickup Time"), QStringLiteral("10:30")},
        {QStringLiteral("Time"), QStringLiteral("later")}, // never the "Time:" inside "Pickup Time:"
        {QStringLiteral("COMPANY"), QStringLiteral("Blue Car, Inc")},
        {QStringLiteral("Flight"), QStringLiteral("BA 123")}, // beyond 255 characters, at the end
        {QStringLiteral("Driver"), std::nullopt},
    };
    for (const auto& [label, expected] : cases)
        EXPECT_EQ(ExportItemValue(text, label), expected) << label.toStdString();
    // A label with nothing after it gives an empty value, not nullopt, which is kept for a label
    // that is absent.
    EXPECT_EQ(ExportItemValue(QStringLiteral("Note:"), QStringLiteral("Note")), QString());
}

// The statement runs on both engines and picks the entries the criteria name.
class LogbookExportQueryDbTest : public DbTest
{
protected:
    // Stores one date as both ReferDate and ArrivalDate, so the expected order and range hold for
    // either column.
    void addEntry(qint32 logId, const char* category, const char* referDate, const char* by, bool complete,
                  bool cancelled, qint32 groupId, const QVariant& profileId)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO Logbook (LogID, LastName, EntryType, ReferDate, ArrivalDate, "
                                             "EnteredBy, Complete, Cancelled, GroupID, ProfileID) VALUES "
                                             "(?, 'Guest', ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {logId, QLatin1String(category), QLatin1String(referDate), QLatin1String(referDate),
                               QLatin1String(by), complete, cancelled, groupId, profileId}));
    }
    // Returns the LogIDs in the order the engine delivers them, so a comparison checks the sorting
    // as well as the choice.
    QList<qint32> run(const LogbookExportSelection& selection)
    {
        const LogbookExportStatement statement = BuildLogbookExportQuery(selection);
        QSqlQuery query = Sql::run(db(), statement.sql, statement.params);
        EXPECT_FALSE(query.lastError().isValid()) << query.lastError().text().toStdString();
        QList<qint32> ids;
        // Column 6, counted from 0, is Logbook.LogID in the select list.
        while (query.next())
            ids << query.value(6).toInt();
        return ids;
    }
};

TEST_P(LogbookExportQueryDbTest, PicksTheEntriesOfTheCriteriaInTheChosenOrder)
{
    const qint64 vip = *Sql::insertId(
        db(), QStringLiteral("INSERT INTO Profile (LastName, ProfileType) VALUES ('Guest', 'VIP') RETURNING ProfileID"));
    // Entries 1 and 2 lie on the two ends of the range used below, 3 is cancelled and 4 falls a
    // day after the range. Entry 2 has no profile, so it can appear only because the join keeps
    // unmatched entries.
    addEntry(1, "Spa", "2025/01/05", "Pat", false, false, 9, vip);
    addEntry(2, "Spa", "2025/01/31", "Lee", true, false, 0, QVariant());
    addEntry(3, "Limo", "2025/01/10", "Pat", false, true, 9, vip);
    addEntry(4, "Limo", "2025/02/01", "Pat", false, false, 0, vip);
    // Meets the later date, name, group and profile criteria but not the category, so it must stay
    // out of all three results.
    addEntry(5, "Golf", "2025/01/07", "Pat", false, false, 9, vip);

    LogbookExportSelection selection;
    // Written in other letter case than the stored Spa and Limo, which must match all the same.
    selection.categoryNames = {QStringLiteral("spa"), QStringLiteral("LIMO")};
    selection.sort = {3, 1, 0, 0, 0, 0, 0, 0};
    // Newest first: 1 February, 31 January, 10 January, 5 January.
    EXPECT_EQ(run(selection), (QList<qint32>{4, 2, 3, 1}));

    // The criteria pile up on one selection from here on. The range drops 4, and the status drops
    // the cancelled 3.
    selection.dateRange = ExportDateRange{true, QDate(2025, 1, 5), QDate(2025, 1, 31)};
    selection.status = ExportStatusChoice{2, 1};
    EXPECT_EQ(run(selection), (QList<qint32>{2, 1}));

    selection.profileTypeNames = {QStringLiteral("VIP")};
    selection.conciergeNames = {QStringLiteral("Pat")};
    selection.groupIds = {9};
    // Open entries with cancelled ones let in, so 3 returns, while 2 fails on profile type, name,
    // group and completion.
    selection.status = ExportStatusChoice{0, 0};
    EXPECT_EQ(run(selection), (QList<qint32>{3, 1})) << "cancelled entries are included";
}

// The export shows a user the entries his logbook list shows him: reserved categories for
// administrators, restricted entries for restricted users, a member's grants without AllLogs.
TEST_P(LogbookExportQueryDbTest, KeepsToTheEntriesTheUserMaySee)
{
    for (const auto& [name, reserved] : {std::pair{"Vault", true}, std::pair{"Bell", false}, std::pair{"Spa", false}})
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType, IsReserved) VALUES (?, ?)"),
                              {QLatin1String(name), reserved}));
    addEntry(1, "Vault", "2025/01/01", "Pat", false, false, 0, QVariant());
    addEntry(2, "Bell", "2025/01/02", "Pat", false, false, 0, QVariant());
    addEntry(3, "Spa", "2025/01/03", "Pat", false, false, 0, QVariant());
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Logbook SET Restricted = ? WHERE LogID = ?"), {true, 3}));
    // A NULL flag would equal neither true nor false, so the other entries get an explicit false.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Logbook SET Restricted = ? WHERE LogID <> ?"), {false, 3}));
    // Key 5 is granted Bell and Vault, key 6 Spa. Granting the reserved Vault to key 5 shows that
    // a grant does not lift the reservation for a member.
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) VALUES "
                                         "(5, 'U', 1, 'Bell'), (5, 'U', 1, 'Vault'), (6, 'U', 1, 'Spa')")));

    struct Case
    {
        const char* user;
        ExportUserScope scope;
        QList<qint32> ids;
    };
    // The scope holds restricted, administrator and the key of the grants, where nullopt means no
    // limit by grants. Key 5 loses Spa, and a member loses Vault. Users who are not restricted
    // still see the restricted entry 3, while a restricted user sees nothing else.
    const std::vector<Case> cases{
        {"administrator", {false, true, std::nullopt}, {1, 2, 3}},
        {"administrator without AllLogs", {false, true, 5}, {1, 2}},
        {"member with grants", {false, false, 5}, {2}},
        {"member with AllLogs", {false, false, std::nullopt}, {2, 3}},
        {"restricted user", {true, false, std::nullopt}, {3}},
    };
    for (const Case& c : cases) {
        LogbookExportSelection selection;
        // All three categories are asked for, so whatever is absent from a result was removed by
        // the scope.
        selection.categoryNames = {QStringLiteral("Vault"), QStringLiteral("Bell"), QStringLiteral("Spa")};
        selection.sort = {3, 0, 0, 0, 0, 0, 0, 0};
        selection.scope = c.scope;
        EXPECT_EQ(run(selection), c.ids) << c.user;
    }
}

QUORVEL_DB_TEST_SUITE(LogbookExportQueryDbTest);

} // namespace
