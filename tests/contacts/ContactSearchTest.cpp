// The Contacts tab's search, count and city list over a small set of contacts.
#include <common/GridColors.h>
#include <common/MSFlexGrid.h>
#include <contacts/ContactGridFill.h>
#include <contacts/ContactLists.h>
#include <contacts/ContactSearch.h>
#include <startup/Globals.h>

#include "DbTest.h"
#include "FirstPaint.h"
#include "MissingTable.h"
#include "RowsArriving.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QEvent>

#include <gtest/gtest.h>

namespace {

// Four contacts of language 0 and two of language 1. The values are spread so that sorting by
// name, rank or date gives a different order each time, and a wrong filter or sort shows in the
// joined names.
class ContactSearchTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gLanguageID = 0;
        gCommonContacts = false;
        // Name, data, address, city, area, keywords, rank, rating, proximity, updated, booking id,
        // private, closed, colour-coded, cross streets, language.
        const char* rows[][16] = {
            {"Alder Grill", "Steaks", "5 Elm St", "Springfield", "Uptown", "Barbecue, Wine", "2", "3", "2 blocks",
             "2026/03/01", "7", "0", "1", "1", "Elm & 2nd", "0"},
            {"Bay Bistro", "Fish 100%", "12 Oak Ave", "Shelbyville", "Harbor", "Bar", "1", "5", "5 min", "2026/01/10",
             "0", "0", "0", "1", "Oak & Main", "0"},
            {"Cedar Cafe", "Coffee_bar", "1 Elm St", "Springfield", "Harbor", "Coffee", "3", "4", "1 block",
             "2026/02/05", "0", "1", "0", "0", "", "0"},
            {"Dune Bar", "Late", "9 Bay Rd", "Ogdenville", "Uptown", "Bar, Music", "1", "2", "10 min", "2026/04/20",
             "3", "0", "0", "0", "", "0"},
            // Another language's entries: never listed or counted here.
            {"Alder Grill Bar", "Steaks", "5 Elm St", "Springfield", "Uptown", "Bar", "1", "5", "2 blocks",
             "2026/03/01", "7", "0", "0", "0", "", "1"},
            {"Elm Tavern", "Pub", "3 Elm St", "Capital City ", "Harbor", "Bar", "1", "5", "", "2026/03/01", "0", "0",
             "0", "0", "", "1"},
        };
        for (const auto& r : rows) {
            QVariantList values;
            for (const char* v : r)
                values << QString::fromUtf8(v);
            // Rank, rating, booking id and the three flags are bound as numbers. The language at
            // position 15 stays text, as it is in the other inserts here.
            for (int i : {6, 7, 10, 11, 12, 13})
                values[i] = values[i].toInt();
            ASSERT_TRUE(
                Sql::exec(db(),
                          QStringLiteral("INSERT INTO Contact (ContactName, NickName, Address, City, DocumentLink, "
                                         "KeywordSet, Ranking, Rating, Proximity, UpdateDate, OTRestaurantID, "
                                         "PublicPrivate, IsClosed, IsReserved, CrossStreets, CommissionType) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          values));
        }
    }
    void TearDown() override
    {
        gLanguageID = 0;
        DbTest::TearDown();
    }
    static QStringList names(const ContactSearchResult& result)
    {
        QStringList list;
        for (const ContactSearchRow& row : result.rows)
            list << row.texts.value(0);
        return list;
    }
    // The column name is joined into the statement because a placeholder can stand for values
    // only, so pass literals. Without a WHERE clause the option is set in every row of
    // GlobalValues.
    void setOption(const char* column, bool on)
    {
        ASSERT_TRUE(
            Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET ") + QLatin1String(column) + QStringLiteral(" = ?"),
                      {on ? 1 : 0}));
    }
    qint32 idOf(const QString& name)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT ContactID FROM Contact WHERE ContactName = ?"), {name})
            ->toInt();
    }
};

// Traced against the rows of SetUp, criterion 10 looks in the name, 11 in the NickName text, 12 in
// the address and 13 in the keywords. Criterion 14 takes the whole list, and 15 the contacts with
// a booking id other than 0, here Alder Grill with 7 and Dune Bar with 3. A city can narrow the
// list further.
TEST_P(ContactSearchTest, ListsTheMatchingContactsOfTheLanguageInTheSortOrder)
{
    struct Case
    {
        int criterion;
        const char* text;
        bool startsWith;
        const char* keyword;
        const char* city;
        // Makes the city value match the area instead: "Harbor" finds Bay Bistro and Cedar Cafe
        // with it and nothing without it.
        bool byArea;
        int sortCode;
        const char* expected; // names joined by "|"
    };
    // Sort code 10 follows the rank: 1, 1, 2, 3 gives Bay Bistro, Dune Bar, Alder Grill, Cedar
    // Cafe, with the equal ranks in name order. Code 11 is the name, and 17 the update date from
    // the oldest, January 10 to April 20.
    const Case cases[] = {
        {10, "d", false, "", "", false, 11, "Alder Grill|Cedar Cafe|Dune Bar"},
        {10, "b", true, "", "", false, 11, "Bay Bistro"}, // any letter case, at the start only
        {10, "e", false, "", "Springfield", false, 12, "Cedar Cafe|Alder Grill"},
        {11, "c_ff", false, "", "", false, 11, "Cedar Cafe"}, // "_" stays a wildcard
        {11, "100%", false, "", "", false, 11, "Bay Bistro"},
        {12, "elm", false, "", "", false, 16, "Cedar Cafe|Alder Grill"},
        {12, " Elm", false, "", "", false, 16, "Cedar Cafe|Alder Grill"}, // the blank is kept
        {12, "5 ", true, "", "", false, 16, "Alder Grill"},
        // A keyword also matches the longer keywords holding it.
        {13, "", false, "Bar", "", false, 13, "Bay Bistro|Dune Bar|Alder Grill"},
        {13, "", false, "Bar", "Uptown", true, 10, "Dune Bar|Alder Grill"},
        {14, "", false, "", "", false, 10, "Bay Bistro|Dune Bar|Alder Grill|Cedar Cafe"},
        {14, "", false, "", "", false, 14, "Bay Bistro|Cedar Cafe|Alder Grill|Dune Bar"},
        {14, "", false, "", "", false, 17, "Bay Bistro|Cedar Cafe|Alder Grill|Dune Bar"},
        {14, "", false, "", "Springfield", false, 15, "Alder Grill|Cedar Cafe"},
        {14, "", false, "", "Harbor", true, 14, "Bay Bistro|Cedar Cafe"},
        {14, "", false, "", "Harbor", false, 11, ""}, // an area is no city
        {15, "", false, "", "", false, 11, "Alder Grill|Dune Bar"},
        {15, "", false, "", "Springfield", false, 11, "Alder Grill"},
    };
    for (const Case& c : cases) {
        ContactSearch search;
        search.criterion = c.criterion;
        search.text = QString::fromUtf8(c.text);
        search.startsWith = c.startsWith;
        search.keyword = QString::fromUtf8(c.keyword);
        search.city = QString::fromUtf8(c.city);
        search.byArea = c.byArea;
        search.sortCode = c.sortCode;
        search.showPrivate = true;
        const ContactSearchResult result = GetTheContactsSQL(search);
        SCOPED_TRACE(std::to_string(c.criterion) + " '" + c.text + c.keyword + "' " + c.city + " sort " +
                     std::to_string(c.sortCode));
        EXPECT_EQ(result.outcome, ContactSearchResult::Outcome::Listed);
        EXPECT_EQ(names(result).join(QLatin1Char('|')), QLatin1String(c.expected));
        // An empty expectation begins with the terminating zero, so the expected row is 0 for an
        // empty list. Otherwise it is 1, the first contact, as none was asked for.
        EXPECT_EQ(result.selectRow, *c.expected ? 1 : 0);
    }
    EXPECT_TRUE(prompt.texts().isEmpty());

    // The count follows the language set at the moment of the call: Alder Grill Bar and Elm Tavern
    // for 1, then the four others for 0.
    gLanguageID = 1;
    EXPECT_EQ(GetContactCount(), 2);
    gLanguageID = 0;
    EXPECT_EQ(GetContactCount(), 4) << "private and closed contacts count";
}

// Cedar Cafe is the one private contact of language 0, so the same search gives three rows with
// showPrivate off, its default, and four with it on.
TEST_P(ContactSearchTest, PrivateContactsAreListedAndCountedForAdministratorsOnly)
{
    ContactSearch search;
    search.criterion = 14;
    const ContactSearchResult ordinary = GetTheContactsSQL(search);
    EXPECT_EQ(names(ordinary).join(QLatin1Char('|')), QStringLiteral("Bay Bistro|Dune Bar|Alder Grill"));
    EXPECT_EQ(ordinary.status, QStringLiteral("3 Entries were selected"));

    search.showPrivate = true;
    EXPECT_EQ(GetTheContactsSQL(search).status, QStringLiteral("4 Entries were selected"));

    // The name matches, but the contact is private: the result is an ordinary empty list with row
    // 0 and a count of 0, not a refusal.
    search.criterion = 10;
    search.text = QStringLiteral("Cedar");
    search.showPrivate = false;
    const ContactSearchResult none = GetTheContactsSQL(search);
    EXPECT_EQ(none.outcome, ContactSearchResult::Outcome::Listed);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.selectRow, 0);
    EXPECT_EQ(none.status, QStringLiteral("0 Entries were selected"));

    // Exactly one row takes the singular; 0 and the larger numbers take the plural.
    search.text = QStringLiteral("Dune");
    EXPECT_EQ(GetTheContactsSQL(search).status, QStringLiteral("1 Entry was selected"));
}

// Blanks alone count as empty, although the blank in " Elm" is kept when there is something to
// look for. Criterion 13 is judged by its keyword and the others by their text, so the conditional
// picks which field gets the typed value.
TEST_P(ContactSearchTest, AnEmptyTextOrKeywordIsRefused)
{
    const std::pair<int, const char*> cases[] = {{10, ""}, {11, "   "}, {12, " "}, {13, ""}, {13, "  "}};
    for (const auto& [criterion, typed] : cases) {
        ContactSearch search;
        search.criterion = criterion;
        (criterion == 13 ? search.keyword : search.text) = QString::fromUtf8(typed);
        // Leaves exactly this case's message to be counted below; the answer has to be waiting
        // before the search opens the box.
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        const ContactSearchResult result = GetTheContactsSQL(search);
        EXPECT_EQ(result.outcome, ContactSearchResult::Outcome::Refused) << criterion;
        EXPECT_TRUE(result.rows.isEmpty());
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_EQ(prompt.messages()[0].text,
                  QStringLiteral("Please enter the information you wish to use to filter your selections."));
        EXPECT_EQ(prompt.messages()[0].icon, Prompt::Icon::Exclamation);
    }
}

TEST_P(ContactSearchTest, RowsCarryTheirColoursMarkersAndTheSortsColumn)
{
    gGridAltColor1 = 111;
    gGridAltColor2 = 222;
    // Just the number in front of the setting counts: "0000065280 green" gives 65280.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalString SET StringValue = ? WHERE StringName = ?"),
                          {QStringLiteral("0000065280 green"), QStringLiteral("ProfileColor")}));
    ContactSearch search;
    search.criterion = 14;
    search.sortCode = 11;
    search.showPrivate = true;
    search.selectContactId = idOf(QStringLiteral("Cedar Cafe"));
    ContactSearchResult result = GetTheContactsSQL(search);
    ASSERT_EQ(result.rows.size(), 4);
    // Closed beats colour-coded; bands alternate from the first row on.
    const qint32 fore[] = {255, 65280, -1, -1};
    const qint32 back[] = {222, 111, 222, 111};
    // By name the rows are Alder Grill, closed and colour-coded, which gets 255; Bay Bistro,
    // colour-coded only, 65280; and Cedar Cafe and Dune Bar, neither, which keep -1. The first row
    // takes the second band colour, 222.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(result.rows[i].fore, fore[i]) << i;
        EXPECT_EQ(result.rows[i].back, back[i]) << i;
    }
    EXPECT_EQ(result.selectRow, 3);
    const QStringList& alder = result.rows[0].texts;
    EXPECT_EQ(alder.size(), 15);
    EXPECT_EQ(alder[0], QStringLiteral("Alder Grill")) << "no marker without the booking option";
    EXPECT_EQ(alder[3], QStringLiteral("Springfield"));
    EXPECT_EQ(alder[5], QStringLiteral("2 blocks"));
    EXPECT_EQ(result.column5Heading, QStringLiteral("Proximity"));
    // From position 7 on: the contact id at 8, the cross streets at 10, the date as stored at 11
    // and the closed mark "1" at 14, the others empty.
    EXPECT_EQ(alder.mid(7), (QStringList{QString(), QString::number(idOf(QStringLiteral("Alder Grill"))), QString(),
                                         QStringLiteral("Elm & 2nd"), QStringLiteral("2026/03/01"), QString(),
                                         QString(), QStringLiteral("1")}));
    // The closed mark stands in its hidden column apart from the colour.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(result.rows[i].texts.value(kContactClosedColumn), QString()) << i;

    // The two options together add "(OT)" to the name of a contact with a booking id and put the
    // cross streets where the city stood.
    setOption("FutureB17", true);
    setOption("FutureB2", true);
    // Sorting by date also changes column 5: Proximity becomes Last Updated, and 2026/03/01 is
    // shown as 3/1/2026. Alder Grill moves to the third place, index 2, behind January and
    // February.
    search.sortCode = 17;
    search.selectContactId = 0;
    result = GetTheContactsSQL(search);
    EXPECT_EQ(result.column5Heading, QStringLiteral("Last Updated"));
    EXPECT_EQ(result.rows[2].texts.mid(0, 6),
              (QStringList{QStringLiteral("Alder Grill (OT)"), QStringLiteral("Steaks"), QStringLiteral("5 Elm St"),
                           QStringLiteral("Elm & 2nd"), QStringLiteral("Barbecue, Wine"), QStringLiteral("3/1/2026")}));
    EXPECT_EQ(result.rows[0].texts[0], QStringLiteral("Bay Bistro"));
    EXPECT_EQ(result.selectRow, 1);
}

// The options must come from the database at each search and yet cost no statement of their own,
// so neither caching them nor reading them separately passes.
TEST_P(ContactSearchTest, ASearchReadsItsOptionsInOneRoundTripAfreshEachTime)
{
    ContactSearch search;
    search.criterion = 14;
    search.sortCode = 17;
    search.showPrivate = true;
    auto alder = [&search] {
        for (const ContactSearchRow& row : GetTheContactsSQL(search).rows) {
            // Matches by the start of the name, because the option turns it into "Alder Grill
            // (OT)". Alder Grill Bar begins the same way but belongs to language 1 and is not
            // listed.
            if (row.texts.at(0).startsWith(QStringLiteral("Alder Grill")))
                return row.texts.mid(0, 4);
        }
        return QStringList();
    };
    const qint64 before = Sql::statementCount();
    EXPECT_EQ(alder(), (QStringList{QStringLiteral("Alder Grill"), QStringLiteral("Steaks"), QStringLiteral("5 Elm St"),
                                    QStringLiteral("Springfield")}));
    EXPECT_EQ(Sql::statementCount() - before, 1) << "the options read within the list's statement";
    // Options saved meanwhile count at the next search.
    setOption("FutureB17", true);
    setOption("FutureB2", true);
    EXPECT_EQ(alder(), (QStringList{QStringLiteral("Alder Grill (OT)"), QStringLiteral("Steaks"),
                                    QStringLiteral("5 Elm St"), QStringLiteral("Elm & 2nd")}));
}

// Contacts shared in the common database are listed with the options of the desk's own.
TEST_P(ContactSearchTest, CommonContactsAreListedWithTheMainDatabasesOptions)
{
    openCommonDatabase(QStringLiteral("commonsearch"));
    gCommonContacts = true;
    // Goes into the common database, while the contacts of SetUp stay in the main one: a list of
    // exactly one row proves which database was read.
    ASSERT_TRUE(Sql::exec(Db::common(),
                          QStringLiteral("INSERT INTO Contact (ContactName, NickName, Address, City, CrossStreets, "
                                         "OTRestaurantID, CommissionType) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {QStringLiteral("Shared Grill"), QStringLiteral("Steaks"), QStringLiteral("5 Elm St"),
                           QStringLiteral("Springfield"), QStringLiteral("Elm & 2nd"), 7, QStringLiteral("0")}));
    // Written through db(), the main database, so the marker and the cross streets below show that
    // the options were read there.
    setOption("FutureB17", true);
    setOption("FutureB2", true);
    ContactSearch search;
    search.criterion = 14;
    const qint64 before = Sql::statementCount();
    const ContactSearchResult result = GetTheContactsSQL(search);
    EXPECT_EQ(Sql::statementCount() - before, 2) << "the options apart, then the list";
    ASSERT_EQ(result.rows.size(), 1);
    EXPECT_EQ(result.rows[0].texts.mid(0, 4), (QStringList{QStringLiteral("Shared Grill (OT)"), QStringLiteral("Steaks"),
                                                           QStringLiteral("5 Elm St"), QStringLiteral("Elm & 2nd")}));
}

// The limit is applied to the contacts read, before private ones are left out. With limit 3 an
// ordinary user gets Alder Grill and Bay Bistro, since Cedar Cafe was the third read.
TEST_P(ContactSearchTest, ALimitReadsTheFirstContactsOfTheList)
{
    struct Case
    {
        bool showPrivate;
        int limit;
        const char* expected;
        // True when fewer contacts were read than the limit allows. Four read with limit 4 leaves
        // it open whether more follow; limit 5 settles it.
        bool complete;
    };
    // In name order: Alder Grill, Bay Bistro, Cedar Cafe (private), Dune Bar.
    const Case cases[] = {
        {true, 2, "Alder Grill|Bay Bistro", false},
        {true, 4, "Alder Grill|Bay Bistro|Cedar Cafe|Dune Bar", false}, // a fifth might follow
        {true, 5, "Alder Grill|Bay Bistro|Cedar Cafe|Dune Bar", true},
        {false, 3, "Alder Grill|Bay Bistro", false}, // the private one counts as read
        {false, 5, "Alder Grill|Bay Bistro|Dune Bar", true},
    };
    for (const Case& c : cases) {
        ContactSearch search;
        search.criterion = 14;
        search.sortCode = 11;
        search.showPrivate = c.showPrivate;
        search.limit = c.limit;
        const ContactSearchResult result = GetTheContactsSQL(search);
        SCOPED_TRACE(std::to_string(c.limit) + (c.showPrivate ? " administrator" : " user"));
        EXPECT_EQ(names(result).join(QLatin1Char('|')), QLatin1String(c.expected));
        EXPECT_EQ(result.complete, c.complete);
    }
}

// The Contacts grid as the main window lays it out, on screen.
class ContactGrid
{
public:
    // Headings h0 to h13 make a changed heading visible. The grid is shown and the events are
    // processed so that it is really painted, which the test of the first screen relies on.
    ContactGrid()
    {
        grid.setCols(14);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        for (int col = 0; col < 14; ++col)
            grid.setTextMatrix(0, col, QStringLiteral("h") + QString::number(col));
        grid.resize(600, 300);
        grid.show();
        QCoreApplication::processEvents();
    }
    // Every text and colour of the grid, its size and its selection.
    QStringList state() const
    {
        // The first entry holds the number of rows and the selection, then one entry per cell
        // gives its text and both colours, so comparing two lists compares the grids whole.
        QStringList cells{QStringLiteral("%1 rows, %2-%3 x %4-%5")
                              .arg(grid.Rows())
                              .arg(grid.Row())
                              .arg(grid.RowSel())
                              .arg(grid.Col())
                              .arg(grid.ColSel())};
        for (int row = 0; row < grid.Rows(); ++row)
            for (int col = 0; col < grid.Cols(); ++col)
                cells << QStringLiteral("%1 %2/%3")
                             .arg(grid.TextMatrix(row, col))
                             .arg(grid.cellForeColorAt(row, col))
                             .arg(grid.cellBackColorAt(row, col));
        return cells;
    }
    MSFlexGrid grid;
};

// Fills one grid in a single pass and another with a first screen of two contacts and the rest
// later, then expects no difference in texts, colours, selection or headings. It runs for both
// kinds of user, because a private contact makes the first screen shorter.
TEST_P(ContactSearchTest, TheGridShowsAFirstScreenAndEndsAsFilledInOnePass)
{
    gGridAltColor1 = 111;
    gGridAltColor2 = 222;
    for (const bool administrator : {true, false}) {
        ContactSearch search;
        search.criterion = 14;
        search.sortCode = 17;
        search.showPrivate = administrator;
        search.selectContactId = idOf(QStringLiteral("Dune Bar")); // listed last by date
        ContactGrid whole;
        ContactGridFill wholeFill(&whole.grid);
        QList<std::pair<qint32, bool>> inOnePass;
        // A limit of 0 reads everything at once, so the callback comes exactly once, with the
        // number of rows shown and true for complete.
        wholeFill.fill(search, 0, [&inOnePass](qint32 rows, bool all) { inOnePass.append({rows, all}); });

        ContactGrid early;
        early.grid.setTextMatrix(0, 5, QStringLiteral("old"));
        early.grid.setRows(3); // the rows of an earlier search go
        FirstPaint painted(&early.grid);
        ContactGridFill earlyFill(&early.grid);
        QList<std::pair<qint32, bool>> counts;
        earlyFill.fill(search, 2, [&counts](qint32 rows, bool all) { counts.append({rows, all}); });
        // The remaining rows come after fill() has returned, so earlyFill and counts, which the
        // callback holds by reference, must still exist here.
        ASSERT_TRUE(LetTheRestArrive(&early.grid));
        SCOPED_TRACE(administrator ? "administrator" : "user");
        // Two contacts read; the private one is not shown to the user.
        const QStringList firstScreen = administrator
                                            ? QStringList{QStringLiteral("Bay Bistro"), QStringLiteral("Cedar Cafe")}
                                            : QStringList{QStringLiteral("Bay Bistro")};
        EXPECT_EQ(painted.names, firstScreen);
        EXPECT_EQ(early.state(), whole.state());
        EXPECT_EQ(early.grid.TextMatrix(0, 5), QStringLiteral("Last Updated"));
        // Dune Bar lies beyond the first screen, so it is selected once the rest has arrived:
        // fourth for the administrator, third for the user, who does not see Cedar Cafe.
        EXPECT_EQ(early.grid.Row(), administrator ? 4 : 3);
        const std::pair<qint32, bool> listed{administrator ? 4 : 3, true};
        EXPECT_EQ(inOnePass, (QList<std::pair<qint32, bool>>{listed}));
        ASSERT_FALSE(counts.isEmpty());
        EXPECT_EQ(counts.last(), listed);
        // Had the fill left updates off, the widget would no longer repaint.
        EXPECT_TRUE(early.grid.viewport()->updatesEnabled());
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// Rows of an earlier search must not stay when the new one gives nothing. Each half therefore
// begins with three rows and ends with the heading row alone.
TEST_P(ContactSearchTest, ARefusedOrFailedSearchLeavesTheHeadingRowOnly)
{
    ContactGrid shown;
    ContactGridFill fill(&shown.grid);
    ContactSearch search;
    search.criterion = 10;
    shown.grid.setRows(3);
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_EQ(fill.fill(search, 2).outcome, ContactSearchResult::Outcome::Refused);
    EXPECT_EQ(shown.grid.Rows(), 1);
    EXPECT_TRUE(shown.grid.viewport()->updatesEnabled());

    search.criterion = 14;
    shown.grid.setRows(3);
    {
        // Lives just for this block, during which the search has no Contact table to read and
        // fails.
        MissingTable away(db(), QStringLiteral("Contact"));
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_EQ(fill.fill(search, 2).outcome, ContactSearchResult::Outcome::Failed);
    }
    EXPECT_EQ(shown.grid.Rows(), 1);
    EXPECT_TRUE(shown.grid.viewport()->updatesEnabled());
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(
        prompt.messages()[0].text.endsWith(QStringLiteral("Procedure: GetTheContactsSQL of Module modDatabase")))
        << prompt.messages()[0].text.toStdString();
}

// Springfield occurs in both languages and is listed once; Capital City occurs in language 1 alone
// and is listed too, unlike in a search. Its trailing blank stays, while NULL and a city of blanks
// are left out.
TEST_P(ContactSearchTest, TheCityListHoldsEachNonBlankCityOnceOfEveryLanguage)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Contact (ContactName, City, CommissionType) VALUES "
                                               "('No City', NULL, '0'), ('Blank City', '  ', '0')")));
    EXPECT_EQ(GetCityNames(), (QStringList{QStringLiteral("Capital City "), QStringLiteral("Ogdenville"),
                                           QStringLiteral("Shelbyville"), QStringLiteral("Springfield")}));
}

QUORVEL_DB_TEST_SUITE(ContactSearchTest);

} // namespace
