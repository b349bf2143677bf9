/*
 * Checks how the criteria on the Logbook page become a query and the sentence that tells the user
 * what was selected. The tests drive a real search window, call BuildSelectionString and compare
 * the returned LogbookQuery, flattened to a short text by describe, and the window's
 * mSelectionText. The first table runs through one window, so resetCriteria has to undo a row
 * before the next one sets its own. The second table covers refused criteria, with their message
 * and the focus. The third shows that the switches kept by the page choose the query's fields,
 * whatever the captions say.
 */
#include <logbook/LogbookQuery.h>

#include "SearchFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

using Field = LogbookQuery::Field;
using Match = LogbookQuery::Match;

// The enumerator's number is the index into the list, so the names must stand in the order in
// which LogbookQuery::Field declares them. A field inserted in the middle of the enumeration would
// shift the names after it, and QStringList::at accepts no index past the end.
QString fieldName(Field field)
{
    static const QStringList names = {
        QStringLiteral("ArrivalDate"), QStringLiteral("DepartureDate"), QStringLiteral("EntryDate"),
        QStringLiteral("UpdatedDate"), QStringLiteral("ReferDate"),     QStringLiteral("EnteredBy"),
        QStringLiteral("GroupID"),     QStringLiteral("LastName"),      QStringLiteral("FirstName"),
        QStringLiteral("RoomNumber"),  QStringLiteral("GuestID"),       QStringLiteral("LogID")};
    return names.at(int(field));
}

// The query in a few words: "LastName like %Smith%; category Dining; open; no cancels".
QString describe(const LogbookQuery& query)
{
    // The parts come in a fixed order: conditions, category, profile type, status, cancels,
    // element. The expected strings in the tables are written in this order.
    QStringList parts;
    for (const LogbookQuery::Condition& c : query.conditions) {
        // The value is printed bare, without quotes or escaping, so the expected texts show
        // wildcards and apostrophes as the query carries them, as in %O'Brien%.
        const QString value = c.value.toString();
        // There is no default branch: a new Match value would leave no trace in the text until it
        // gets a case here.
        switch (c.match) {
        case Match::Equal:
            parts << fieldName(c.field) + QStringLiteral(" = ") + value;
            break;
        case Match::Between:
            parts << fieldName(c.field) + QStringLiteral(" from ") + value + QStringLiteral(" to ") + c.upTo.toString();
            break;
        case Match::AtMost:
            parts << fieldName(c.field) + QStringLiteral(" <= ") + value;
            break;
        case Match::Like:
            parts << fieldName(c.field) + QStringLiteral(" like ") + value;
            break;
        }
    }
    // Parts that are empty or at their default add nothing. A query without criteria therefore
    // gives an empty text, which the "nothing" row expects.
    if (!query.category.isEmpty())
        parts << QStringLiteral("category ") + query.category;
    if (!query.profileType.isEmpty())
        parts << QStringLiteral("profile type ") + query.profileType;
    // A status that is neither All nor Open is printed as closed.
    if (query.status != LogbookQuery::Status::All)
        parts << (query.status == LogbookQuery::Status::Open ? QStringLiteral("open") : QStringLiteral("closed"));
    if (query.noCancels)
        parts << QStringLiteral("no cancels");
    if (!query.element.isEmpty())
        parts << QStringLiteral("element ") + query.element;
    return parts.join(QStringLiteral("; "));
}

// Fixture that seeds the database before the window opens, so that the page's lists can offer the
// category, profile type, group and staff member that the rows pick. Its helpers act on the window
// held by the base class.
class frmSearchSelectionTest : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Dining')"));
        Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', 'VIP')"));
        Sql::exec(db(), QStringLiteral("INSERT INTO GroupName (GroupName) VALUES ('Acme Corp')"));
        // The doubled apostrophe is SQL escaping. The stored name has a single one, and the staff
        // row picks it and expects it in the query in that form.
        Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (Zedodidur, UserProfile, Initials, Status) "
                                       "VALUES ('Ann O''Hara', 'annoh', 'AOH', 'A')"));
        // The database assigns the id, and the group row expects the id in the query, so it is
        // read back here. If no value comes back, it stays 0 and that row would expect "GroupID =
        // 0".
        m_groupId = Sql::scalar(db(), QStringLiteral("SELECT GroupID FROM GroupName")).value_or(0).toInt();
    }
    frmSearch* openLogbook()
    {
        // EXPECT_TRUE records a refused tab as a failure but does not stop, so the window is
        // returned either way.
        frmSearch* w = open();
        EXPECT_TRUE(choose(2));
        return w;
    }
    // Puts the Logbook page's criteria back as the window opens them.
    void resetCriteria()
    {
        // The switches are undone through the page's click handlers, so that the state behind a
        // caption changes together with it. Writing the caption alone would leave the switch as
        // the last row set it.
        frmSearch* w = window.get();
        // The handler toggles, so it runs only when the caption shows the other state. An
        // unconditional call would turn a fresh page to departure dates.
        if (w->optAccess[0]->text() != QLatin1String("Arrival Date"))
            w->cmdAorD_Click();
        if (w->optAccess[5]->text() != QLatin1String("Entry Date"))
            w->cmdEorU_Click();
        if (w->chkElement->isChecked()) {
            // setChecked emits toggled but not clicked, so the click handler is called by hand
            // once the box has its new state.
            w->chkElement->setChecked(false);
            w->chkElement_Click();
        }
        if (w->lblCaption[4]->text() != QLatin1String("Category (Opt):"))
            w->cmdCorP_Click();
        // Access option 7, status 2 and date option 2 together are the unfiltered page: the
        // "nothing" row adds no setting of its own and expects an empty query over all dates.
        w->selectAccess(7);
        w->selectStatus(2);
        w->selectDateOption(2);
        w->chkNoCancels->setChecked(false);
        // The category list goes back to no choice at all (-1), the profile type list to its first
        // entry, which filters nothing.
        w->cboCategory->setCurrentIndex(-1);
        w->cboSearchProfileTypes->setCurrentIndex(0);
        // The worked example changes this text through cboLogSort_Click. Without the reset, the
        // rows after it would end in "Reference Date and Name" instead of "Reference Date, Name".
        w->mLogbookSortText = QStringLiteral("Reference Date, Name");
    }
    qint32 m_groupId = 0;
    void dates(const QDate& from, const QDate& to)
    {
        window->datepickLogFrom->setDate(from);
        window->datepickLogTo->setDate(to);
    }
    void type(const QString& text) { window->txtLogSearch->setText(text); }
    void pick(QComboBox* list, const QString& text)
    {
        // findText gives -1 for an unknown text, and setting -1 clears the choice, so the
        // assertion catches a list without the entry. ASSERT_GE leaves this helper but not the
        // calling test.
        list->setCurrentIndex(list->findText(text));
        ASSERT_GE(list->currentIndex(), 0) << text.toStdString();
    }
};

TEST_P(frmSearchSelectionTest, EachCriterionGivesItsQueryAndItsSelectionLine)
{
    frmSearch* w = openLogbook();
    const QDate may9(2026, 5, 9);
    const QDate may12(2026, 5, 12);
    // Rows whose criterion is itself a date end in the sort text alone. The others name the date
    // range first: All Dates or, in the worked example, Last 7 Days.
    const QString sorted = QStringLiteral(", Sorted by Reference Date, Name");
    const QString allDates = QStringLiteral(" And Date Range is All Dates") + sorted;
    struct Case
    {
        const char* name;
        std::function<void()> set;
        QString query;
        // Compared character by character, blanks included: arrival, departure and reference
        // ranges have two blanks after "between", the entry range has one.
        QString line;
        QString box; // the search box afterwards, when the criterion prepares it
    };
    // The lambdas capture locals by reference and run before this function returns, so the
    // references stay valid. A row without a last value leaves box empty.
    const QList<Case> cases = {
        {"nothing", [] {}, QString(), QStringLiteral("Where All Entries Have Been Selected ") + allDates},
        {"closed only", [&] { w->selectStatus(1); }, QStringLiteral("closed"),
         QStringLiteral("Where Status is Closed") + allDates},
        {"arrival day",
         [&] {
             // The same day in both pickers gives one equality instead of a range with equal ends,
             // and the line says "is" instead of "is between".
             w->selectAccess(0);
             dates(may9, may9);
         },
         QStringLiteral("ArrivalDate = 2026/05/09"), QStringLiteral("Where Arrival Date is 5/9/2026") + sorted},
        {"arrival range",
         [&] {
             w->selectAccess(0);
             dates(may9, may12);
         },
         QStringLiteral("ArrivalDate from 2026/05/09 to 2026/05/12"),
         QStringLiteral("Where Arrival Date is between  5/9/2026 and 5/12/2026") + sorted},
        {"departure range",
         [&] {
             // Option 0 serves two fields: one call of the toggle makes it stand for the departure
             // date instead of the arrival date.
             w->cmdAorD_Click();
             w->selectAccess(0);
             dates(may9, may12);
         },
         QStringLiteral("DepartureDate from 2026/05/09 to 2026/05/12"),
         QStringLiteral("Where Departure Date is between  5/9/2026 and 5/12/2026") + sorted},
        {"entry range",
         [&] {
             w->selectAccess(5);
             dates(may9, may12);
         },
         QStringLiteral("EntryDate from 2026/05/09 to 2026/05/12"),
         QStringLiteral("Where Entry Date is between 5/9/2026 and 5/12/2026") + sorted},
        {"update day",
         [&] {
             // Option 5 is shared in the same way, between entry date and update date. The query
             // says UpdatedDate where the line says Update Date.
             w->cmdEorU_Click();
             w->selectAccess(5);
             dates(may12, may12);
         },
         QStringLiteral("UpdatedDate = 2026/05/12"), QStringLiteral("Where Update Date is 5/12/2026") + sorted},
        {"refer range open",
         [&] {
             // Status 0 is open, 1 is closed and 2 is all. The status follows the date range in
             // both results.
             w->selectAccess(6);
             dates(may9, may12);
             w->selectStatus(0);
         },
         QStringLiteral("ReferDate from 2026/05/09 to 2026/05/12; open"),
         QStringLiteral("Where Reference Date is between  5/9/2026 and 5/12/2026 And Status is Open") + sorted},
        {"worked example",
         [&] {
             // The text is split at the comma. "Smith, John" gives the last name as %Smith%, found
             // anywhere, and the first name as John%, found at the start only.
             w->selectAccess(2);
             type(QStringLiteral("Smith, John"));
             pick(w->cboCategory, QStringLiteral("Dining"));
             w->selectStatus(0);
             w->chkNoCancels->setChecked(true);
             w->selectDateOption(1);
             // The pick only moves the list; the click handler called after it brings the new sort
             // text into the line.
             pick(w->cboLogSort, QStringLiteral("Reference Date and Name"));
             w->cboLogSort_Click();
         },
         QStringLiteral("LastName like %Smith%; FirstName like John%; category Dining; open; no cancels"),
         QStringLiteral("Where Last Name contains Smith And FirstName starts with John And Category is Dining And "
                        "Status is Open And Cancelled entries are not Included And Date Range is Last 7 Days, "
                        "Sorted by Reference Date and Name"),
         QStringLiteral("Smith, John")},
        {"apostrophe",
         [&] {
             // The outer blanks are trimmed. The box and the line then carry a doubled apostrophe,
             // while the query value keeps the single one that was typed.
             w->selectAccess(2);
             type(QStringLiteral(" O'Brien "));
         },
         QStringLiteral("LastName like %O'Brien%"), QStringLiteral("Where Last Name contains O''Brien") + allDates,
         QStringLiteral("O''Brien")},
        {"comma without blank",
         [&] {
             // Option 3 splits at a comma just as option 2 does, and the comma needs no blank
             // after it.
             w->selectAccess(3);
             type(QStringLiteral("Smith,John"));
         },
         QStringLiteral("LastName like %Smith%; FirstName like John%"),
         QStringLiteral("Where Last Name contains Smith And FirstName starts with John") + allDates},
        {"comma and nothing after",
         [&] {
             // A comma with nothing after it still adds a first name condition. Its pattern is a
             // bare %, which matches a first name of any content.
             w->selectAccess(2);
             type(QStringLiteral("Smith,"));
         },
         QStringLiteral("LastName like %Smith%; FirstName like %"),
         QStringLiteral("Where Last Name contains Smith And FirstName starts with ") + allDates},
        {"first name",
         [&] {
             // Without a comma, option 3 searches the first name alone and anywhere in it: %ann%,
             // not the ann% that a split would give.
             w->selectAccess(3);
             type(QStringLiteral("ann"));
         },
         QStringLiteral("FirstName like %ann%"), QStringLiteral("Where First Name contains ann") + allDates},
        {"room",
         [&] {
             // The ampersand becomes "and" and the bar becomes an exclamation mark, so "12A & B|C"
             // turns into "12A and B!C" in the query, the line and the box. The room is compared
             // for equality.
             w->selectAccess(4);
             type(QStringLiteral("12A & B|C"));
         },
         QStringLiteral("RoomNumber = 12A and B!C"), QStringLiteral("Where Room Number is 12A and B!C") + allDates,
         QStringLiteral("12A and B!C")},
        {"guest id",
         [&] {
             w->selectAccess(19);
             type(QStringLiteral("G-7"));
         },
         QStringLiteral("GuestID = G-7"), QStringLiteral("Where Guest ID is G-7") + allDates},
        {"staff member",
         [&] {
             // Options 1 and 9 share cboSelect[2], so the option is chosen before an entry is
             // picked from the list it offers.
             w->selectAccess(1);
             pick(w->cboSelect[2], QStringLiteral("Ann O'Hara"));
         },
         QStringLiteral("EnteredBy = Ann O'Hara"), QStringLiteral("Where Zedodidur Name is Ann O'Hara") + allDates},
        {"group",
         [&] {
             // The query holds the group's id, the line its name.
             w->selectAccess(9);
             pick(w->cboSelect[2], QStringLiteral("Acme Corp"));
         },
         QStringLiteral("GroupID = ") + QString::number(m_groupId),
         QStringLiteral("Where Group Name is Acme Corp") + allDates},
        {"profile type",
         [&] {
             w->cmdCorP_Click();
             pick(w->cboSearchProfileTypes, QStringLiteral("VIP"));
         },
         QStringLiteral("profile type VIP"), QStringLiteral("Where Profile Type is VIP") + allDates},
        {"profile list on its first entry", [&] { w->cmdCorP_Click(); }, QString(),
         QStringLiteral("Where All Entries Have Been Selected ") + allDates},
        {"element instead of a category",
         [&] {
             // The element is inserted while the window is already open, so the category list can
             // offer it only after chkElement_Click has loaded it. The selection line does not
             // mention the element.
             Sql::exec(
                 db(),
                 QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (1, 1, 'Party Size')"));
             w->chkElement->setChecked(true);
             w->chkElement_Click();
             pick(w->cboCategory, QStringLiteral("Party Size"));
         },
         QStringLiteral("element Party Size"), QStringLiteral("Where All Entries Have Been Selected ") + allDates},
    };
    for (const Case& c : cases) {
        resetCriteria();
        c.set();
        const auto query = w->BuildSelectionString();
        // Stops the whole table at a row without a query, because the next check dereferences the
        // result.
        ASSERT_TRUE(query) << c.name;
        EXPECT_EQ(describe(*query), c.query) << c.name;
        EXPECT_EQ(w->mSelectionText, c.line) << c.name;
        // An empty box means that the row makes no check of it, not that the search box must be
        // empty.
        if (!c.box.isEmpty()) {
            EXPECT_EQ(w->txtLogSearch->text(), c.box) << c.name;
        }
    }
}

// A refusal returns no query, shows one exclamation box and puts the focus on the control the row
// names. Nothing is reset between the rows, as each chooses its own access option.
TEST_P(frmSearchSelectionTest, MissingOrReversedCriteriaAreRefusedWithTheFocusWhereTheEntryIsMissing)
{
    frmSearch* w = openLogbook();
    struct Case
    {
        const char* name;
        std::function<void()> set;
        QString message;
        QWidget* focus;
    };
    const QList<Case> cases = {
        {"reversed range",
         [&] {
             w->selectAccess(6);
             dates(QDate(2026, 5, 12), QDate(2026, 5, 12));
             // The Through date first equals the From date and is then moved back on its own, so
             // the last change is the one that reverses the range: from May 12 to May 9.
             w->datepickLogTo->setDate(QDate(2026, 5, 9));
         },
         QStringLiteral("The Through date must be greater than the from date."), w->datepickLogTo},
        {"blanks typed",
         [&] {
             w->selectAccess(2);
             type(QStringLiteral("   "));
         },
         QStringLiteral("Please enter the text you wish to use to filter your selections."), w->txtLogSearch},
        {"no staff member",
         [&] {
             w->selectAccess(1);
             w->cboSelect[2]->setCurrentIndex(-1);
         },
         QStringLiteral("Please select the entry you wish to use to filter your selections."), w->cboSelect[2]},
        {"no group", [&] { w->selectAccess(9); },
         QStringLiteral("Please select the Group Name you wish to use to filter your selections."), w->cboSelect[2]},
    };
    for (const Case& c : cases) {
        c.set();
        // The focus starts on the search button, which is no row's expected control, so a match
        // shows that the refusal moved it.
        w->pbSearch[2]->setFocus();
        // Clearing drops the box of the row before, so the count below is this row's alone. The OK
        // is queued ahead because the box opens inside the call.
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(w->BuildSelectionString()) << c.name;
        ASSERT_EQ(prompt.messages().size(), 1) << c.name;
        EXPECT_EQ(prompt.messages().at(0).text, c.message) << c.name;
        EXPECT_EQ(prompt.messages().at(0).icon, Prompt::Icon::Exclamation) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), c.focus) << c.name;
    }
    // A refused selection searches nothing.
    w->selectAccess(2);
    // Nothing has been typed since the blanks of the second row, so option 2 is refused again. The
    // grid keeps its single heading row.
    prompt.answer(Prompt::Answer::Ok);
    w->RunSearch(2);
    EXPECT_EQ(w->grdSearch[2]->Rows(), 1);
}

// Nothing is reset between these rows and their order matters: the click in the last row turns
// back the switch that the row before it made.
TEST_P(frmSearchSelectionTest, TheTogglesKeptNotTheirCaptionsDecideTheQuery)
{
    frmSearch* w = openLogbook();
    const QDate may9(2026, 5, 9);
    const QDate may12(2026, 5, 12);
    // Each switch is made one way, then its caption is made to say the other.
    struct Case
    {
        const char* name;
        std::function<void()> set;
        // Both are looked up as substrings of the text from describe, so they use its spelling,
        // including upper and lower case.
        const char* holds; // in the query
        const char* lacks; // not in the query
    };
    const Case cases[] = {
        {"departure under an arrival caption",
         [&] {
             w->cmdAorD_Click();
             w->selectAccess(0);
             dates(may9, may12);
             w->optAccess[0]->setText(QStringLiteral("Arrival Date"));
         },
         "DepartureDate", "ArrivalDate"},
        {"update date under an entry caption",
         [&] {
             w->cmdEorU_Click();
             w->selectAccess(5);
             dates(may9, may12);
             w->optAccess[5]->setText(QStringLiteral("Entry Date"));
         },
         "UpdatedDate", "EntryDate"},
        {"profile types under the category caption",
         [&] {
             // The category is picked before the switch to profile types. It must then drop out of
             // the query although the caption says Category again, while the last name stays.
             w->selectAccess(2);
             type(QStringLiteral("Smith"));
             pick(w->cboCategory, QStringLiteral("Dining"));
             w->cmdCorP_Click();
             w->lblCaption[4]->setText(QStringLiteral("Category (Opt):"));
         },
         "LastName", "category"},
        {"the categories again under the profile type caption",
         [&] {
             // This second click returns the page to categories, so the category must be back in
             // the query even under the profile type caption.
             w->cmdCorP_Click();
             pick(w->cboCategory, QStringLiteral("Dining"));
             w->lblCaption[4]->setText(QStringLiteral("Profile Type (Opt):"));
         },
         "category Dining", "profile type"},
    };
    for (const Case& c : cases) {
        c.set();
        const auto query = w->BuildSelectionString();
        ASSERT_TRUE(query) << c.name;
        EXPECT_TRUE(describe(*query).contains(QLatin1String(c.holds)))
            << c.name << ": " << describe(*query).toStdString();
        EXPECT_FALSE(describe(*query).contains(QLatin1String(c.lacks)))
            << c.name << ": " << describe(*query).toStdString();
    }
}

QUORVEL_DB_TEST_SUITE(frmSearchSelectionTest);

} // namespace
