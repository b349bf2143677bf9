// The key control reports as stored: which keys and loans each lists and in what order, the
// purge listing and its delete, the list files cut into lines and fields, and key groups added
// once when two desks import at the same moment.
#include "KeyFixture.h"
#include "ProgramRace.h"

#include <keycontrol/KeyImport.h>
#include <keycontrol/KeyReports.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

// Holds every delete of one loan back with a database error while it lives.
class LoanDeleteRefused
{
public:
    // Installs a trigger that raises an error when the row with this id is about to be deleted and
    // leaves other rows alone. SQLite takes the condition and the error in the trigger itself; the
    // other branch is PostgreSQL, where the trigger calls a function that has to be created first.
    LoanDeleteRefused(QSqlDatabase db, qint32 historyId) : m_db(std::move(db))
    {
        // The id is written into the statement text because a trigger definition takes no bound
        // values. Coming from an integer, it can hold nothing but digits and a sign.
        const QString id = QString::number(historyId);
        if (m_db.driverName() == QLatin1String("QSQLITE")) {
            EXPECT_TRUE(Sql::exec(m_db, QStringLiteral("CREATE TRIGGER KeyLoanHeld BEFORE DELETE ON KeyHistory "
                                                       "WHEN OLD.KeyHistoryID = ") +
                                            id + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'held'); END")));
            return;
        }
        // RETURN OLD lets the deletion of other rows go ahead; a row trigger that returned null
        // before a delete would skip the row without an error.
        EXPECT_TRUE(Sql::exec(m_db, QStringLiteral("CREATE FUNCTION key_loan_held() RETURNS trigger AS $$ BEGIN "
                                                   "IF OLD.KeyHistoryID = ") +
                                        id +
                                        QStringLiteral(" THEN RAISE EXCEPTION 'held'; END IF; RETURN OLD; END "
                                                       "$$ LANGUAGE plpgsql")));
        EXPECT_TRUE(Sql::exec(m_db, QStringLiteral("CREATE TRIGGER KeyLoanHeld BEFORE DELETE ON KeyHistory FOR EACH "
                                                   "ROW EXECUTE FUNCTION key_loan_held()")));
    }
    // The trigger goes before the function, because PostgreSQL refuses to drop a function that a
    // trigger still uses. PostgreSQL also wants the table named when a trigger is dropped, and
    // SQLite does not.
    ~LoanDeleteRefused()
    {
        EXPECT_TRUE(Sql::exec(m_db, m_db.driverName() == QLatin1String("QSQLITE")
                                        ? QStringLiteral("DROP TRIGGER KeyLoanHeld")
                                        : QStringLiteral("DROP TRIGGER KeyLoanHeld ON KeyHistory")));
        if (m_db.driverName() != QLatin1String("QSQLITE"))
            EXPECT_TRUE(Sql::exec(m_db, QStringLiteral("DROP FUNCTION key_loan_held()")));
    }
    // A copy would try to drop the same trigger a second time when it is destroyed.
    LoanDeleteRefused(const LoanDeleteRefused&) = delete;
    LoanDeleteRefused& operator=(const LoanDeleteRefused&) = delete;

private:
    // Kept so that the destructor removes the trigger over the connection that created it; copies
    // of a QSqlDatabase refer to the same connection.
    QSqlDatabase m_db;
};

class KeyReportsTest : public KeyFixture
{
protected:
    // Puts number and holder into one text, so that a single comparison checks content and order.
    // A key without a holder name ends in the slash, as in "A9/".
    static QStringList numbers(const QList<KeyReportRow>& keys)
    {
        QStringList texts;
        for (const KeyReportRow& key : keys)
            texts << key.number + QLatin1Char('/') + key.employeeName;
        return texts;
    }
    // Reduces the loans to their check-out times, which is enough to tell them apart because the
    // loans compared this way start at different times.
    static QStringList outs(const QList<KeyLoanRow>& loans)
    {
        QStringList texts;
        for (const KeyLoanRow& loan : loans)
            texts << loan.out;
        return texts;
    }
};

TEST_P(KeyReportsTest, KeyReportsListTheChosenKeysByGroupAndNumberAndKeepAKeyWhoseHolderIsGone)
{
    const qint32 ann = addEmployee(QStringLiteral("1"), QStringLiteral("Ann"));
    // K2 is added before K1, and their groups differ only in case. The expected order, K1 before
    // K2, therefore comes neither from the order of insertion nor from a sort that puts lower case
    // first.
    const qint32 k2 = addKey(QStringLiteral("K2"), 8, QStringLiteral("Hours"), QStringLiteral("rooms"));
    const qint32 k1 = addKey(QStringLiteral("K1"), 2, QStringLiteral("Days"), QStringLiteral("Rooms"));
    addKey(QStringLiteral("A9"), 8, QStringLiteral("Hours"), QStringLiteral("Bar"));
    const qint32 gone = addKey(QStringLiteral("G1"), 8, QStringLiteral("Hours"), QStringLiteral("Bar"));
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("UPDATE KeyMaster SET KeyStatus = 'O', KeyEmployeeID = ?, DateTimeOut = "
                                         "'2024/05/01 09:00' WHERE KeyMasterID IN (?, ?)"),
                          {ann, k1, gone}));
    // No employee has id 999, so G1 is out to a holder who cannot be found.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE KeyMaster SET KeyEmployeeID = 999 WHERE KeyMasterID = ?"),
                          {gone}));

    KeyStoreStatus status;
    const QList<KeyReportRow> out = KeyKeyReport(KeyReportChoice::CheckedOut, &status);
    EXPECT_TRUE(status.ok());
    // G1 comes first because group Bar precedes Rooms, and it stays in the list with an empty name
    // where an inner join on the employees would lose it.
    EXPECT_EQ(numbers(out), TextList({"G1/", "K1/Ann"}));
    EXPECT_EQ(out[1].dateTimeOut, QStringLiteral("2024/05/01 09:00"));
    EXPECT_EQ(numbers(KeyKeyReport(KeyReportChoice::CheckedIn)), TextList({"A9/", "K2/"}));
    const QList<KeyReportRow> all = KeyKeyReport(KeyReportChoice::All);
    // K1 has no name here although Ann holds it: the holder is filled in for the checked-out
    // report and not for the report of all keys.
    EXPECT_EQ(numbers(all), TextList({"A9/", "G1/", "K1/", "K2/"}));
    EXPECT_EQ(all[2].duration + all[2].unit, QStringLiteral("2Days"));
    (void)k2;
}

// A range of check-out days and the check-out times that should remain, in the order expected.
struct RangeCase
{
    const char* from; // nullptr: no range
    const char* through;
    std::initializer_list<const char*> outs;
};

TEST_P(KeyReportsTest, ActivityReportsListOneEmployeesOrKeysLoansWithinTheCheckOutDays)
{
    const qint32 ann = addEmployee(QStringLiteral("1"), QStringLiteral("Ann"));
    const qint32 bob = addEmployee(QStringLiteral("2"), QStringLiteral("Bob"));
    const qint32 k1 = addKey(QStringLiteral("K1"));
    const qint32 k2 = addKey(QStringLiteral("K2"));
    // This loan and the next sit on the two sides of a day's end: 00:00 on May 2 falls outside a
    // range that ends on May 1, and 23:59 on May 1 falls inside. The loans are also added out of
    // time order, so the expected lists check the sorting too.
    addLoan(ann, k1, "2024/05/02 00:00", "2024/05/02 08:00");
    addLoan(ann, k2, "2024/05/01 23:59", "2024/05/02 07:59", "2024/05/02 09:00", 61);
    addLoan(ann, k1, "2024/04/30 10:00", "2024/04/30 18:00", "2024/04/30 17:00", -60);
    addLoan(bob, k1, "2024/05/01 12:00", "2024/05/01 20:00");
    // No key has the id 4242, so this loan can be listed only if the report keeps loans without a
    // key row.
    addLoan(ann, 4242, "2024/05/01 08:00", "2024/05/01 16:00", "2024/05/01 15:00", -60);

    const RangeCase cases[] = {
        {nullptr, nullptr, {"2024/04/30 10:00", "2024/05/01 08:00", "2024/05/01 23:59", "2024/05/02 00:00"}},
        {"2024/05/01", "2024/05/01", {"2024/05/01 08:00", "2024/05/01 23:59"}},
        {"2024/04/01", "2024/04/30", {"2024/04/30 10:00"}},
        {"2024/06/01", "2024/06/30", {}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.from ? c.from : "all");
        // Left unset, the range stands for all days. Once set, both end days belong to it, so May
        // 1 to May 1 gives the loans of 08:00 and 23:59. Bob's loan of that day stays out because
        // the report is for Ann.
        std::optional<KeyDayRange> range;
        if (c.from)
            range = KeyDayRange{QDate::fromString(QLatin1String(c.from), QStringLiteral("yyyy/MM/dd")),
                                QDate::fromString(QLatin1String(c.through), QStringLiteral("yyyy/MM/dd"))};
        KeyStoreStatus status;
        EXPECT_EQ(outs(KeyActivityReport1(ann, range, &status)), TextList(c.outs));
        EXPECT_TRUE(status.ok());
    }
    const QList<KeyLoanRow> byEmployee = KeyActivityReport1(ann, std::nullopt);
    EXPECT_EQ(byEmployee[1].group + byEmployee[1].number, QString()); // its key row is gone
    EXPECT_EQ(byEmployee[3].back + byEmployee[3].minutes, QString()); // still out

    // The report by key crosses employees: the loans of K1 by Ann and Bob come in time order, and
    // Ann's loan of K2 is missing.
    const QList<KeyLoanRow> byKey = KeyActivityReport2(k1, std::nullopt);
    EXPECT_EQ(outs(byKey), TextList({"2024/04/30 10:00", "2024/05/01 12:00", "2024/05/02 00:00"}));
    EXPECT_EQ(byKey[0].minutes + QLatin1Char('/') + byKey[0].employeeName, QStringLiteral("-60/Ann"));
    EXPECT_EQ(byKey[1].employeeName, QStringLiteral("Bob"));
}

TEST_P(KeyReportsTest, ThePurgeListsEveryLoanDueBeforeTheDayAndDeletesOnlyTheListedOnesThatCameBack)
{
    // The purge writes its activity-log lines in the network folder.
    gNetworkPath = TestScratchFolder(QStringLiteral("key-purge-log"));
    // The guard clears the global path even when an ASSERT leaves the test early, so the next test
    // does not inherit the folder.
    const auto cleared = qScopeGuard([] { gNetworkPath.clear(); });
    const qint32 ann = addEmployee(QStringLiteral("1"), QStringLiteral("Ann"));
    const qint32 k1 = addKey(QStringLiteral("K1"));
    const qint32 returned = addLoan(ann, k1, "2024/03/01 08:00", "2024/03/01 16:00", "2024/03/01 15:00", -60);
    // Still out, so the listing includes it but the delete has to pass over it.
    const qint32 open = addLoan(ann, k1, "2024/03/02 08:00", "2024/03/02 16:00");
    // The due time decides, not the return: due on March 31 at 23:00, this loan belongs to the
    // purge although it came back on April 1, 11 hours or 660 minutes late.
    const qint32 lateBack = addLoan(ann, 77, "2024/03/31 08:00", "2024/03/31 23:00", "2024/04/01 10:00", 660);
    // Due on the chosen day itself, which is not before it, so this loan is neither listed nor
    // deleted.
    const qint32 onTheDay = addLoan(ann, k1, "2024/04/01 01:00", "2024/04/01 02:00", "2024/04/01 03:00", 60);

    KeyStoreStatus status;
    const QList<KeyLoanRow> listed = KeyActivityReportD(QDate(2024, 4, 1), &status);
    ASSERT_TRUE(status.ok());
    QList<qint32> ids;
    for (const KeyLoanRow& loan : listed)
        ids << loan.historyId;
    EXPECT_EQ(ids, (QList<qint32>{returned, open, lateBack}));
    // The third loan is for key id 77, which has no key row, so its group and number are empty.
    EXPECT_EQ(listed[2].group + listed[2].number, QString());

    // The ids passed in include the open loan. Leaving it out is the work of the delete, which is
    // why three ids give a count of 2.
    const KeyPurge purge = KeyDeleteHistory(ids, QDate(2024, 4, 1));
    EXPECT_TRUE(purge.status.ok());
    EXPECT_EQ(purge.deleted, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory WHERE KeyHistoryID IN (?, ?)"), {open, onTheDay}),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory")), 2);
    // A second run with the same ids finds two rows gone and the third still open, so it deletes
    // nothing and is no error.
    EXPECT_EQ(KeyDeleteHistory(ids, QDate(2024, 4, 1)).deleted, 0);
}

TEST_P(KeyReportsTest, AFailedPurgeDeletesNothing)
{
    // The purge writes its activity-log lines in the network folder.
    gNetworkPath = TestScratchFolder(QStringLiteral("key-purge-log"));
    const auto cleared = qScopeGuard([] { gNetworkPath.clear(); });
    const qint32 ann = addEmployee(QStringLiteral("1"));
    const qint32 k1 = addKey(QStringLiteral("K1"));
    const qint32 first = addLoan(ann, k1, "2024/03/01 08:00", "2024/03/01 16:00", "2024/03/01 15:00", -60);
    const qint32 second = addLoan(ann, k1, "2024/03/02 08:00", "2024/03/02 16:00", "2024/03/02 15:00", -60);
    {
        // The trigger holds back the second loan and not the first. Both must still be there
        // afterwards, so a purge that fails partway takes nothing with it. The inner block drops
        // the trigger before the rows are counted.
        LoanDeleteRefused held(db(), second);
        const KeyPurge purge = KeyDeleteHistory({first, second}, QDate(2024, 3, 3));
        EXPECT_FALSE(purge.status.ok());
        EXPECT_EQ(purge.status.procedure, QStringLiteral("KeyDeleteHistory"));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KeyHistory")), 2);
}

struct LinesCase
{
    // Raw bytes as read from a file; the last case is not valid UTF-8, so decoding is part of what
    // is checked.
    QByteArray bytes;
    const char* lines; // fields joined by "|", lines by "#"
};

TEST(KeyImportLines, LinesEndAtAnyLineEndAndFieldsSplitAtEveryComma)
{
    // A carriage return with a line feed after it is one line end, but the reverse pair is two, so
    // "a\n\rb" has an empty line in the middle. A line end that closes the file adds no further
    // line. Quotes do not protect a comma, and spaces and quotes stay in the fields. The bytes in
    // the last case come out as in Windows-1252; Latin-1 would turn the second one into a control
    // character instead of the euro sign.
    const LinesCase cases[] = {
        {"a,b\r\nc,d", "a|b#c|d"},
        {"a,b\rc,d\r", "a|b#c|d"},
        {"a,b\nc,d\n", "a|b#c|d"},
        {"a\nb\r\nc\rd", "a#b#c#d"},
        {"a\r\n\r\nb", "a##b"},
        {"a\n\nb", "a##b"},
        {"a\n\rb", "a##b"},
        {"\"x, y\", z ,", "\"x| y\"| z |"},
        {",,", "||"},
        {"", ""},
        {"Caf\xe9,\x80", "Caf\u00e9|\u20ac"},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        QStringList lines;
        for (const QStringList& fields : KeyImportLines(c.bytes))
            lines << fields.join(QLatin1Char('|'));
        EXPECT_EQ(lines.join(QLatin1Char('#')), QString::fromUtf8(c.lines));
    }
    // The joined texts above look the same for no lines and for one empty line, so the count is
    // checked here: a lone line end gives one line, and that line has no fields.
    EXPECT_EQ(KeyImportLines("\r\n").size(), 1);
    EXPECT_TRUE(KeyImportLines("\r\n").at(0).isEmpty());
}

TEST_P(KeyReportsTest, AGroupIsAddedUnlessAnEntryAsShownEqualsItExactly)
{
    addKeyGroups(); // "Bay", "Rooms", "bar"
    const auto groups = [this](const char* value) {
        return count(QStringLiteral("SELECT COUNT(*) FROM Other WHERE OtherType = 'KeyGroup' AND OtherValue = ?"),
                     {QLatin1String(value)});
    };
    // Six calls add five rows. "Bay" is already there, while "BAY" differs in case and the empty
    // text counts as a new entry. Both values with a leading space add a row, because the
    // comparison is with the entries as shown.
    for (const char* value : {"Bay", "BAY", " Bay", " Bay", "", "New"})
        EXPECT_TRUE(KeyAddGroup(QLatin1String(value))) << value;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Other WHERE OtherType = 'KeyGroup'")), 3 + 5);
    EXPECT_EQ(groups("New"), 1);
    // Added a moment ago and equal to its entry as shown, "New" is accepted again without a second
    // row, so true means the group is available and not that it was inserted.
    EXPECT_TRUE(KeyAddGroup(QStringLiteral("New")));
    EXPECT_EQ(groups("New"), 1);
}

QUORVEL_DB_TEST_SUITE(KeyReportsTest);

} // namespace
