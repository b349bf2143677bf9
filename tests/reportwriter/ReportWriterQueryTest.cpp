/*
 * Checks the query that builds the report writer's rows and the plain functions that turn rows and
 * selections into cells, totals and captions. The database tests store entries through the
 * fixture, ask GetTheVCLogEntries for March 2030 and compare what comes back; a case copies the
 * march() selection and alters the part it is about. The totals and description tests work on
 * hand-made cells and selections and store no entries. Expected names carry their markers, because
 * the query adds those to the last name itself.
 */
#include "ReportWriterFixture.h"

#include <reportwriter/ReportWriterQuery.h>

#include <gtest/gtest.h>

namespace {

class ReportWriterQueryTest : public ReportWriterFixture
{
protected:
    // Leaves cancelled entries in, so a case that wants them out has to set noCancels itself. The
    // fields not set here keep the defaults of ReportWriterSelection.
    ReportWriterSelection march() const
    {
        ReportWriterSelection selection;
        selection.from = QDate(2030, 3, 1);
        selection.through = QDate(2030, 3, 31);
        selection.category = QStringLiteral("Dining");
        selection.noCancels = false;
        return selection;
    }
    // Reduces a query to its last names. A failed query is reported by the EXPECT and then read as
    // an empty list, so the test goes on to its remaining cases instead of reading a result that
    // isn't there.
    QStringList listed(const ReportWriterSelection& selection, const QString& groupEntry = QString())
    {
        QStringList names;
        const auto rows = GetTheVCLogEntries(selection, {QStringLiteral("Restaurant:")}, groupEntry);
        EXPECT_TRUE(rows);
        for (const ReportWriterRow& row : rows.value_or(QList<ReportWriterRow>()))
            names << row.lastName;
        return names;
    }
};

QUORVEL_DB_TEST_SUITE(ReportWriterQueryTest);

// One entry is stored for each status, with texts that end their labels in different ways, so that
// a single query covers the markers, the value lookup and the status choice.
TEST_P(ReportWriterQueryTest, RowsCarryMarkersDatesValuesAndTheStatusThatComesFirst)
{
    // The bare line feed inside Notes belongs to the value; the carriage return and line feed
    // together end it. That is why the expected value below still reads as two lines.
    const QString head = QStringLiteral("Restaurant: Chez Nous\r\nParty Size: 4\r\nNotes: window\nplease\r\n");
    Entry plain;
    plain.last = QStringLiteral("Adams");
    plain.text = head + QStringLiteral("Booked by phone");
    entry(plain);
    // Cancelled, complete and holding a profile all at once: the name gets both markers, "(CXL)"
    // before "(P)", and the status is Cancel, not Complete.
    Entry both = plain;
    both.last = QStringLiteral("Baker");
    both.cancelled = true;
    both.complete = true;
    both.profileId = 7;
    entry(both);
    Entry held = plain;
    held.last = QStringLiteral("Clark");
    held.onHold = true;
    held.complete = true;
    // Restaurant is the last thing in this text and has no line end after it, so its value comes
    // back as the damaged data text. Notes is absent altogether, which gives an empty value
    // instead.
    held.text = QStringLiteral("Party Size: 2\r\nRestaurant: Blue");
    entry(held);
    Entry pending = plain;
    pending.last = QStringLiteral("Davis");
    pending.pending = true;
    // A value past the first piece of the text: read from the continuation rows.
    pending.text = QString(300, u'x') + QStringLiteral("\r\nRestaurant: Far Away\r\n");
    entry(pending);
    Entry done = plain;
    done.last = QStringLiteral("Evans");
    done.complete = true;
    entry(done);

    const auto rows = GetTheVCLogEntries(
        march(), {QStringLiteral("Restaurant:"), QStringLiteral("Notes:"), QStringLiteral("Missing:")});
    ASSERT_TRUE(rows);
    // The loop below reads rows by position, so a wrong count has to stop the test here.
    ASSERT_EQ(rows->size(), 5);
    struct Expected
    {
        const char* last;
        const char* restaurant;
        const char* notes;
        ReportWriterStatus status;
    };
    const Expected expected[] = {
        {"Adams", "Chez Nous", "window\nplease", ReportWriterStatus::Incomplete},
        {"Baker  (CXL) (P)", "Chez Nous", "window\nplease", ReportWriterStatus::Cancel},
        {"Clark", "** Damaged Data", "", ReportWriterStatus::OnHold},
        {"Davis", "Far Away", "", ReportWriterStatus::Pending},
        {"Evans", "Chez Nous", "window\nplease", ReportWriterStatus::Complete},
    };
    // The entries were stored in last name order, the order the query lists them in, so index i
    // pairs each expectation with its row.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].last);
        const ReportWriterRow& row = rows->at(i);
        EXPECT_EQ(row.lastName, QLatin1String(expected[i].last));
        EXPECT_EQ(row.values[0], QLatin1String(expected[i].restaurant));
        EXPECT_EQ(row.values[1], QLatin1String(expected[i].notes));
        // "Missing:" stands in none of the texts, so its value is empty and never the damaged data
        // text.
        EXPECT_EQ(row.values[2], QString());
        EXPECT_EQ(row.status, expected[i].status);
    }
    // The cells put the name, date and initials in 0 to 3 and the values of the labels in 4 to 6.
    // The log ID follows in 8 and the whole text in 12; the window tests rely on the same places.
    const QStringList cells = ReportWriterCells(rows->at(0));
    EXPECT_EQ(cells.mid(0, 4), TextList({"Adams", "Jo", "2030/03/05", "AA"}));
    EXPECT_EQ(cells.mid(7, 5), (QStringList{QString(), QString::number(rows->at(0).logId), QStringLiteral("412"),
                                            QStringLiteral("2030/03/01 10:20"), QStringLiteral("False")}));
    EXPECT_EQ(cells.at(12), plain.text);
    EXPECT_EQ(rows->at(3).text, pending.text);

    // The entry date as the date kind.
    ReportWriterSelection byEntry = march();
    byEntry.dateKind = ReportWriterSelection::DateKind::Entry;
    // A single day, 1 March, on which the entries were made. Their reference date is 5 March, so
    // this range would find none of them if the query still went by that date.
    byEntry.from = byEntry.through = QDate(2030, 3, 1);
    const auto entered = GetTheVCLogEntries(byEntry, {QStringLiteral("Restaurant:")});
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->size(), 5);
    EXPECT_EQ(entered->first().date, QStringLiteral("2030/03/01"));
}

TEST_P(ReportWriterQueryTest, OnlyTheSelectedEntriesAreListedInNameOrder)
{
    // Bob's groups contain "Bell Staff" but no item that is just "Bell", so a search for part of
    // the text would wrongly take him in. Dan has the extra flag set and Eve is stored with "I"
    // where the others keep an active state.
    staff(QStringLiteral("Bob Brown"), QStringLiteral("BB"), QStringLiteral("Bell Staff,Doormen"));
    staff(QStringLiteral("Cat Cole"), QStringLiteral("CC"), QStringLiteral("Bell"));
    staff(QStringLiteral("Dan Dane"), QStringLiteral("DD"), QStringLiteral("Bell"), QStringLiteral("A"), true);
    staff(QStringLiteral("Eve East"), QStringLiteral("EE"), QStringLiteral("Bell"), QStringLiteral("I"));
    // Starts from a default Entry, lets the case change it and stores it after that, so a line
    // below names just what sets its entry apart.
    auto add = [this](const char* last, auto&& change) {
        Entry e;
        e.last = QLatin1String(last);
        change(e);
        entry(e);
    };
    add("Ann", [](Entry&) {});
    // Two entries share a last name, with first name B stored before A, so the order of entry and
    // the order of first names differ.
    add("Zed", [](Entry& e) { e.first = QStringLiteral("B"); });
    add("Zed", [](Entry& e) { e.first = QStringLiteral("A"); });
    add("Other category", [](Entry& e) { e.category = QStringLiteral("Spa"); });
    // One day past the end of the range, which runs through 31 March.
    add("Too late", [](Entry& e) { e.referDate = QStringLiteral("2030/04/01"); });
    add("Cancelled", [](Entry& e) { e.cancelled = true; });
    add("Complete", [](Entry& e) { e.complete = true; });
    add("By Bob", [](Entry& e) {
        e.initials = QStringLiteral("BB");
        e.enteredBy = QStringLiteral("Bob Brown");
    });
    add("By Cat", [](Entry& e) { e.initials = QStringLiteral("CC"); });
    // Differs from the line above in letter case alone. "*Bell" finds "CC" but not "cc", so the
    // initials have to match exactly.
    add("By cat", [](Entry& e) { e.initials = QStringLiteral("cc"); });
    add("By Dan", [](Entry& e) { e.initials = QStringLiteral("DD"); });
    add("By Eve", [](Entry& e) { e.initials = QStringLiteral("EE"); });
    add("Grouped", [](Entry& e) { e.groupId = 42; });
    add("Archived", [](Entry& e) { e.archive = true; });

    struct Case
    {
        const char* name;
        std::function<void(ReportWriterSelection&)> change;
        const char* groupEntry;
        QStringList expected;
    };
    // Eleven of the fourteen entries: the Spa one, the April one and the archived one fall away.
    // "By cat" stands before "By Dan", so the name order disregards letter case.
    const QStringList everyone = TextList({"Ann", "By Bob", "By Cat", "By cat", "By Dan", "By Eve",
                                           "Cancelled  (CXL)", "Complete", "Grouped", "Zed", "Zed"});
    // Open leaves out the complete entry yet keeps the cancelled one, because leaving out
    // cancelled entries is a separate choice. A group without members must list nothing; dropping
    // the condition instead would list everyone.
    const Case cases[] = {
        {"all", [](ReportWriterSelection&) {}, "", everyone},
        {"no cancels", [](ReportWriterSelection& s) { s.noCancels = true; }, "",
         TextList({"Ann", "By Bob", "By Cat", "By cat", "By Dan", "By Eve", "Complete", "Grouped", "Zed", "Zed"})},
        {"closed", [](ReportWriterSelection& s) { s.status = LogbookQuery::Status::Closed; }, "",
         TextList({"Complete"})},
        {"open", [](ReportWriterSelection& s) { s.status = LogbookQuery::Status::Open; }, "",
         TextList({"Ann", "By Bob", "By Cat", "By cat", "By Dan", "By Eve", "Cancelled  (CXL)", "Grouped", "Zed",
                   "Zed"})},
        {"author",
         [](ReportWriterSelection& s) {
             s.who = ReportWriterSelection::Who::Staff;
             s.whoName = QStringLiteral("Bob Brown");
         },
         "", TextList({"By Bob"})},
        {"group",
         [](ReportWriterSelection& s) {
             s.who = ReportWriterSelection::Who::Group;
             s.groupId = 42;
         },
         "", TextList({"Grouped"})},
        // Active members holding "Bell" as a whole item, initials letter case included.
        {"message group", [](ReportWriterSelection&) {}, "*Bell", TextList({"By Cat", "By Dan"})},
        // Active users neither restricted nor refusing messages.
        {"all users", [](ReportWriterSelection&) {}, "*All QR Users",
         TextList({"Ann", "By Bob", "By Cat", "Cancelled  (CXL)", "Complete", "Grouped", "Zed", "Zed"})},
        {"group without members", [](ReportWriterSelection&) {}, "*Nobody", QStringList()},
        {"archive", [](ReportWriterSelection& s) { s.source = LogSource::Archive; }, "", TextList({"Archived"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportWriterSelection selection = march();
        c.change(selection);
        // Joined into one string so that a failure prints both lists side by side.
        EXPECT_EQ(listed(selection, QLatin1String(c.groupEntry)).join(u'|'), c.expected.join(u'|'));
    }
    // Same names read in LogID order: the first Zed entered first.
    const auto rows = GetTheVCLogEntries(march(), {QStringLiteral("Restaurant:")});
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->last().firstName, QStringLiteral("B"));
}

TEST(ReportWriterTotals, NumericColumnsAreSummedAndOthersGetNone)
{
    auto row = [](const char* a, const char* b, const char* c) {
        // Starts with the full number of empty cells, so that 4 to 6 can be assigned by index.
        QStringList cells(kReportWriterColumns);
        cells[4] = QLatin1String(a);
        cells[5] = QLatin1String(b);
        cells[6] = QLatin1String(c);
        return cells;
    };
    // Blank cells count as nothing and a thousands comma is accepted: 12 and 3.5 make 15.5, and
    // 1,200.50 less 0.5 makes 1200. One "n/a" takes the total from the third column although
    // another row holds a 3 there.
    const auto totals = ReportWriterTotals({row("12", "1,200.50", "n/a"), row("  ", "-0.5", "3"), row("3.5", "", "")});
    ASSERT_TRUE(totals[0] && totals[1]);
    EXPECT_DOUBLE_EQ(*totals[0], 15.5);
    EXPECT_DOUBLE_EQ(*totals[1], 1200.0);
    EXPECT_FALSE(totals[2]);
    const auto total = ReportWriterTotalRow(totals);
    ASSERT_TRUE(total);
    // "ZZZ" fills the cells without a total. The window tests show what becomes of it: painted in
    // the background colour on screen and printed blank.
    EXPECT_EQ(total->mid(0, 7), TextList({"ZZZ", "ZZZ", "TOTAL:", "ZZZ", "15.50", "1200.00", "ZZZ"}));

    // No entries: every column totals .00; text in every column: no total row.
    const auto none = ReportWriterTotalRow(ReportWriterTotals({}));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->mid(4, 3), TextList({".00", ".00", ".00"}));
    EXPECT_FALSE(ReportWriterTotalRow(ReportWriterTotals({row("a", "b", "c")})));

    // Zero takes the plural and a full stop, one takes the singular, and larger counts are grouped
    // by thousands.
    EXPECT_EQ(ReportWriterCountCaption(0), QStringLiteral("0 Entries were selected."));
    EXPECT_EQ(ReportWriterCountCaption(1), QStringLiteral("1 Entry was selected"));
    EXPECT_EQ(ReportWriterCountCaption(1234), QStringLiteral("1,234 Entries were selected"));
    EXPECT_EQ(ReportWriterCountCaption(40000), QStringLiteral("40,000 Entries were selected"));
}

TEST(ReportWriterDescription, NamesEveryChoiceWithApostrophesAsTyped)
{
    struct Case
    {
        ReportWriterSelection::DateKind kind;
        ReportWriterSelection::Who who;
        const char* name;
        LogbookQuery::Status status;
        const char* expected;
    };
    using Who = ReportWriterSelection::Who;
    using Kind = ReportWriterSelection::DateKind;
    // The status All and the choice Anyone add no clause of their own. The two spaces after
    // "between" are part of the expected text, and days and months carry no leading zero.
    const Case cases[] = {
        {Kind::Reference, Who::Staff, "Pat O'Hara", LogbookQuery::Status::Open,
         "Where Reference Date is between  3/1/2025 and 3/31/2025 And Category is Chef's Table And Zedodidur Name is "
         "Pat O'Hara And Status is Open, Sorted by Last Name, First Name"},
        {Kind::Entry, Who::MessageGroup, "*Bell", LogbookQuery::Status::Closed,
         "Where Entry Date is between  3/1/2025 and 3/31/2025 And Category is Chef's Table And Zedodidur Group is "
         "*Bell And Status is Closed, Sorted by Last Name, First Name"},
        {Kind::Reference, Who::Group, "Smith Wedding", LogbookQuery::Status::All,
         "Where Reference Date is between  3/1/2025 and 3/31/2025 And Category is Chef's Table And Group Name is "
         "Smith Wedding, Sorted by Last Name, First Name"},
        {Kind::Reference, Who::Anyone, "", LogbookQuery::Status::All,
         "Where Reference Date is between  3/1/2025 and 3/31/2025 And Category is Chef's Table, Sorted by Last "
         "Name, First Name"},
    };
    for (const Case& c : cases) {
        ReportWriterSelection selection;
        selection.dateKind = c.kind;
        selection.from = QDate(2025, 3, 1);
        selection.through = QDate(2025, 3, 31);
        selection.category = QStringLiteral("Chef's Table");
        selection.who = c.who;
        selection.whoName = QLatin1String(c.name);
        selection.status = c.status;
        EXPECT_EQ(ReportWriterDescription(selection, QStringLiteral("Last Name, First Name")),
                  QLatin1String(c.expected));
    }
    // What follows "Sorted by" is replaced up to the end of the text.
    EXPECT_EQ(ReportWriterResorted(QStringLiteral("Where X, Sorted by Last Name, First Name"), QStringLiteral("Who")),
              QStringLiteral("Where X, Sorted by Who"));
    // Without a sort clause the text comes back unchanged. "Oops" is also what the window gives as
    // its description before a search has succeeded.
    EXPECT_EQ(ReportWriterResorted(QStringLiteral("Oops"), QStringLiteral("Who")), QStringLiteral("Oops"));
}

} // namespace
