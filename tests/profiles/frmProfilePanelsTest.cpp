/*
 * Drives the profile edit window and its recurring-contact window against a test database,
 * covering the indicators, contact history, indicator email, pick lists and trip switch. Each test
 * seeds rows with SQL, opens a window, fills its widgets and calls its click handlers directly,
 * then compares the grids, the tables and the recorded messages with what is expected. Rows must
 * be stored before the window is opened, because the grids are filled as it loads. A modal window
 * blocks the click that opens it, so its handler is registered with the prompt recorder before
 * that click. Two profiles exist throughout, so a change that reaches the wrong owner shows up in
 * the other's rows.
 */
#include <profiles/ProfileStore.h>
#include <profiles/frmProfileCHR.h>
#include <profiles/frmProfileEdit.h>

#include "CloseWays.h"
#include "DbTest.h"
#include "RecordingMail.h"
#include "StaffLogon.h"
#include "WindowShot.h"
#include "PickListEdit.h"

#include <common/MSFlexGrid.h>
#include <common/MailHandOff.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>
#include <startup/Options.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Reads one column from top to bottom, starting at row 1 because row 0 holds no data. A grid with
// nothing but row 0 gives an empty list, so expected lists name data rows alone.
QStringList gridColumn(const MSFlexGrid* grid, int col)
{
    QStringList texts;
    for (int row = 1; row < grid->Rows(); ++row)
        texts << grid->TextMatrix(row, col);
    return texts;
}

// Gives the tests a known user, the pick lists, three indicator types and two profiles, along with
// helpers that store rows straight into the tables without passing the window's own checks.
class frmProfilePanelsTest : public DbTest
{
protected:
    // The base set-up comes first because the inserts below need its database. The logon values
    // are set by hand since no logon runs here.
    void SetUp() override
    {
        DbTest::SetUp();
        gConciergeName = QStringLiteral("Ann Desk");
        gConciergeID = 7;
        // The first flag makes the user an administrator and the second a restricted user. Tests
        // that need an ordinary user call this again with false before the action.
        StoreLogonFlags(true, false);
        gGlobalsLoaded = true;
        gCardScreening = false;
        gUserSettingsPath = TestScratchFolder(QStringLiteral("panel_settings"));
        // The type "B" holds letter names, which the window lists together with the "Contacted"
        // values in the contact type box.
        const std::pair<const char*, const char*> lists[] = {
            {"Contacted", "Phone"}, {"Contacted", "Visit"}, {"B", "Welcome Letter"}, {"Result", "Booked"}};
        for (const auto& [list, value] : lists)
            Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?)"),
                      {QLatin1String(list), QLatin1String(value)});
        // Each entry is name, sequence, private flag and email address. Bed has an address and
        // Diet has none, and Secret is the private one, which a user who is not an administrator
        // must not see.
        const std::tuple<const char*, int, bool, const char*> types[] = {
            {"Bed", 1, false, "housekeeping@example.com"}, {"Diet", 2, false, ""}, {"Secret", 3, true, ""}};
        for (const auto& [name, sequence, isPrivate, email] : types)
            Sql::exec(db(),
                      QStringLiteral("INSERT INTO ProfileTS (PreferenceType, SequenceNo, PublicPrivate, EmailAddress, "
                                     "EntryHint) VALUES (?, ?, ?, ?, ?)"),
                      {QLatin1String(name), sequence, isPrivate, QLatin1String(email),
                       QString(QLatin1String(name) + QStringLiteral(" hint"))});
        // One record is stored twice with the last name changed in between, so the two profiles
        // differ in name and id.
        ProfileRecord p;
        p.lastName = QStringLiteral("Ames");
        p.firstName = QStringLiteral("Jo");
        p.profileColor = kProfileColorBlack;
        profileId = InsertProfile(p);
        p.lastName = QStringLiteral("Other");
        otherId = InsertProfile(p);
        // The tests provoke messages without announcing each one beforehand, and compare
        // prompt.texts() afterwards.
        prompt.allowUnexpected();
    }
    // These globals outlive the fixture, so they are put back for the next test. The openers must
    // be emptied too: the pick list test installs a callback that refers to one of its local
    // variables, which is gone by now.
    void TearDown() override
    {
        gAuthorized = false;
        gRestricted = false;
        gGlobalsLoaded = false;
        gCardScreening = false;
        profileWindowOpeners() = {};
        DbTest::TearDown();
    }
    // Form_Load is called by hand because constructing the window does not show it. Rows stored
    // after this call are not in its grids until something reloads them.
    std::unique_ptr<frmProfileEdit> open()
    {
        auto window = std::make_unique<frmProfileEdit>(ProfileOpening{profileId, nullptr, std::nullopt});
        window->Form_Load();
        return window;
    }
    // The sequence is the caller's duty and should match the type's own from SetUp: 1 for Bed, 2
    // for Diet, 3 for Secret. The grid order depends on it.
    void indicator(qint32 owner, const char* type, const char* selection, int sequence, bool isPrivate = false)
    {
        Sql::exec(db(),
                  QStringLiteral("INSERT INTO ProfilePI (ProfileID, PreferenceType, PreferenceSelection, SequenceNo, "
                                 "PublicPrivate) VALUES (?, ?, ?, ?, ?)"),
                  {owner, QLatin1String(type), QLatin1String(selection), sequence, isPrivate});
    }
    // Dates are given as year/month/day text, while the window shows them as month/day/year
    // without leading zeros: "2024/03/01" appears as 3/1/2024.
    void contact(qint32 owner, const char* date, const char* type, const char* result = "Booked")
    {
        Sql::exec(db(),
                  QStringLiteral("INSERT INTO ProfileCH (ProfileID, ContactDate, ContactType, ContactResult) VALUES "
                                 "(?, ?, ?, ?)"),
                  {owner, QLatin1String(date), QLatin1String(type), QLatin1String(result)});
    }
    // A text missing from the list gives index -1, which clears the choice instead of failing. A
    // misspelt entry therefore shows up later as a refusal for a missing choice.
    static void choose(QComboBox* combo, const QString& text)
    {
        combo->setCurrentIndex(combo->findText(text));
    }
    // A table name cannot be a bound value, so it is joined into the statement and must be a
    // literal from the test. COUNT(*) yields a row even for an empty table, so there is a result
    // to dereference.
    int count(const char* table, qint32 owner)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table) +
                                     QStringLiteral(" WHERE ProfileID = ?"),
                           {owner})
            ->toInt();
    }

    // The profile that open() shows.
    qint32 profileId = 0;
    // A second profile that is never opened; its rows must survive whatever is done to the first.
    qint32 otherId = 0;
    // Keeps the composed emails in mail.composed for the tests to read. The list grows over a
    // whole test unless it is cleared.
    RecordingMail mail;
};

// Either half of an indicator missing is refused: first a selection without a type, then a type
// without a selection. Both give the same message and store nothing.
TEST_P(frmProfilePanelsTest, AddRefusesMissingInputAndCardNumbersAndStoresTheRest)
{
    auto w = open();
    const QString allFields =
        QStringLiteral("Please enter information into all fields before selecting the Add button.  Thank you.");
    w->txtProfileSelection->setText(QStringLiteral("King"));
    w->cmdAddXP_Click();
    choose(w->cboProfileType[0], QStringLiteral("Bed"));
    w->txtProfileSelection->clear();
    w->cmdAddXP_Click();
    EXPECT_EQ(prompt.texts(), (QStringList{allFields, allFields}));
    EXPECT_EQ(count("ProfilePI", profileId), 0);

    gCardScreening = false; // a card is refused whatever the screening option
    prompt.clear();
    // The number is written in groups, 16 digits in 19 characters, so the spaces must not hide it
    // from the card test.
    w->txtProfileSelection->setText(QStringLiteral("4111 1111 1111 1111"));
    w->cmdAddXP_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("A Credit Card Number may Not be stored as a Profile Indicator")});
    // Shorter than 15 characters: stored without the card test; apostrophes stored once.
    for (const char* text : {"41111111111111", "Guest's  pillow "}) {
        // The type is not chosen again before the second text, so this also relies on an Add
        // emptying the selection but leaving the type in place.
        w->txtProfileSelection->setText(QLatin1String(text));
        w->cmdAddXP_Click();
    }
    // The space at the end is cut off, while the two spaces inside the text stay.
    EXPECT_EQ(gridColumn(w->grdProfiler, 1), TextList({"41111111111111", "Guest's  pillow"}));
    EXPECT_EQ(w->txtProfileSelection->text(), QString());
    EXPECT_EQ(w->lblProfilePIID->text(), QStringLiteral("0"));
    // The one message is the card refusal from above; both later adds went through silently.
    EXPECT_EQ(prompt.messages().size(), 1);
}

// Change and Delete work on the entry last double-clicked in the grid, not on what happens to
// stand in the editor.
TEST_P(frmProfilePanelsTest, ChangeAndDeleteActOnlyOnAPickedIndicator)
{
    indicator(profileId, "Bed", "King", 1);
    indicator(profileId, "Diet", "Vegan", 2);
    indicator(otherId, "Bed", "Twin", 1);
    auto w = open();
    ASSERT_EQ(gridColumn(w->grdProfiler, 1), TextList({"King", "Vegan"}));
    // Type and text are both filled in, so the refusals that follow can come from nothing but the
    // missing pick.
    choose(w->cboProfileType[0], QStringLiteral("Bed"));
    w->txtProfileSelection->setText(QStringLiteral("Queen"));
    w->cmdChangeXP_Click();
    w->cmdDeleteXP_Click();
    EXPECT_EQ(prompt.texts(),
              TextList({"Please select the Profile Indicator before pressing the Change button.  Thank you.",
                        "Please select the Profile Indicator before pressing the Delete button.  Thank you."}));
    EXPECT_EQ(gridColumn(w->grdProfiler, 1), TextList({"King", "Vegan"}));

    // Row 1 is King and row 2 is Vegan, as the order was checked above.
    w->grdProfiler->setRow(2);
    w->grdProfiler_DblClick();
    EXPECT_EQ(w->cboProfileType[0]->currentText(), QStringLiteral("Diet"));
    EXPECT_EQ(w->lblEntryHint->text(), QStringLiteral("Diet hint"));
    EXPECT_EQ(w->txtProfileSelection->text(), QStringLiteral("Vegan"));
    choose(w->cboProfileType[0], QStringLiteral("Bed"));
    w->txtProfileSelection->setText(QStringLiteral("Firm"));
    w->cmdChangeXP_Click();
    EXPECT_EQ(gridColumn(w->grdProfiler, 0), TextList({"Bed", "Bed"}));
    // The entry moved from Diet to Bed and now stands above King. Rows are ordered by type first
    // and by text within a type, so a changed type must take its new place in the reloaded grid.
    EXPECT_EQ(gridColumn(w->grdProfiler, 1), TextList({"Firm", "King"}));

    w->grdProfiler->setRow(1);
    w->grdProfiler_DblClick();
    w->cmdDeleteXP_Click();
    EXPECT_EQ(gridColumn(w->grdProfiler, 1), TextList({"King"}));
    EXPECT_EQ(w->cboProfileType[0]->currentIndex(), -1);
    // The other profile's Twin has the same type as the deleted entry and must still be there.
    EXPECT_EQ(count("ProfilePI", otherId), 1);
}

TEST_P(frmProfilePanelsTest, PrivateIndicatorsAndTheIndicatorEmailFollowTheUser)
{
    // Stored out of order and with a space after King, so that both sorting and trimming show in
    // the results.
    indicator(profileId, "Bed", "King ", 1);
    indicator(profileId, "Secret", "Alias", 3, true);
    indicator(profileId, "Diet", "Vegan", 2);
    indicator(profileId, "Bed", "Firm", 1);
    // What one kind of user should see: the type column of the grid, and the email body, where
    // each type is a heading once with its selections indented below.
    struct Case
    {
        bool admin;
        QStringList types;
        QString body;
    };
    for (const Case& c : {Case{true, TextList({"Bed", "Bed", "Diet", "Secret"}),
                               QStringLiteral("\n\nBed:\n   Firm\n   King\nDiet:\n   Vegan\nSecret:\n   Alias")},
                          Case{false, TextList({"Bed", "Bed", "Diet"}),
                               QStringLiteral("\n\nBed:\n   Firm\n   King\nDiet:\n   Vegan")}}) {
        StoreLogonFlags(c.admin, !c.admin); // restricted users are not asked for rights
        auto w = open();
        EXPECT_EQ(gridColumn(w->grdProfiler, 0), c.types);
        EXPECT_EQ(w->cboProfileType[0]->findText(QStringLiteral("Secret")) >= 0, c.admin);
        // The recorder is shared by both cases; without this the sizes and indexes below would
        // count the first case's emails.
        mail.composed.clear();
        // Box 1 chooses what goes into the email, while box 0 belongs to the indicator editor. All
        // indicators together have no single address, so the recipients stay empty; one type uses
        // the address stored with it.
        choose(w->cboProfileType[1], QStringLiteral("*All Indicators"));
        w->cmdCreateEmail_Click();
        ASSERT_EQ(mail.composed.size(), 1);
        EXPECT_EQ(mail.composed[0].body, c.body);
        EXPECT_EQ(mail.composed[0].recipients, QString());
        EXPECT_EQ(mail.composed[0].subject, QStringLiteral("The Quorvel:  Profile Notes - Jo Ames"));
        choose(w->cboProfileType[1], QStringLiteral("Bed"));
        w->cmdCreateEmail_Click();
        ASSERT_EQ(mail.composed.size(), 2);
        // A single type keeps the stored space after King, which the body for all indicators
        // leaves out.
        EXPECT_EQ(mail.composed[1].body, QStringLiteral("\n\nBed:\n   Firm\n   King "));
        EXPECT_EQ(mail.composed[1].recipients, QStringLiteral("housekeeping@example.com"));
    }

    // Refusals: no choice, and an ordinary user without right 5.
    StoreLogonFlags(true, false);
    auto w = open();
    w->cmdCreateEmail_Click();
    StoreLogonFlags(false, gRestricted);
    // The rights are a row of ten digits counted from 1, so the 0 in fifth place takes away right
    // 5 and leaves the others.
    Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Profiles) VALUES (?, '1111011111')"),
              {gConciergeID});
    // Nothing is chosen in this window yet, but the message is about authorization: the right is
    // checked before the choice.
    w->cmdCreateEmail_Click();
    w->grdProfiler_DblClick();
    EXPECT_EQ(prompt.texts(), TextList({"Please select the Indicator(s) to use in the email.  Thank you.",
                                        "You are not authorized to Send Indicator Email."}));
    EXPECT_EQ(mail.composed.size(), 2); // the refusals sent nothing
}

// Runs one window through the whole life of contact entries. Each step starts from the editor and
// grid the previous one left, so the steps cannot be reordered.
TEST_P(frmProfilePanelsTest, ContactHistoryAddsChangesAndDeletesPickedEntries)
{
    contact(profileId, "2024/02/29", "Phone");
    contact(profileId, "2024/03/01", "Visit");
    contact(profileId, "2024/03/02", "Phone", "Typed by hand");
    contact(otherId, "2024/01/01", "Phone");
    auto w = open();
    // The newest entry comes first, which decides the row numbers used below.
    EXPECT_EQ(gridColumn(w->grdContactHistory, 0), TextList({"3/2/2024", "3/1/2024", "2/29/2024"}));
    // Letter names follow the contact types.
    EXPECT_GE(w->cboContactType->findText(QStringLiteral("Welcome Letter")), 0);

    w->cmdChangeCH_Click();
    w->cmdDeleteCH_Click();
    // No type is chosen yet either, but the date is the one complained about, so it is checked
    // first.
    w->txtSelect[0]->setText(QStringLiteral("not a date"));
    w->cmdAddCH_Click();
    w->txtSelect[0]->setText(QStringLiteral("3/5/2024"));
    // The type must be an entry of the list; the beginning of "Phone" is not enough, although the
    // box lets it be typed.
    w->cboContactType->setEditText(QStringLiteral("Pho"));
    w->cmdAddCH_Click();
    EXPECT_EQ(
        prompt.texts(),
        TextList({"Please select the Contact History entry before pressing the Change button.  Thank you.",
                  "Please select the Contact History entry before pressing the Delete button.  Thank you.",
                  "Please enter a valid Contact Date.  Thank you.", "Please select a Contact Type.  Thank you."}));
    EXPECT_EQ(count("ProfileCH", profileId), 3);

    prompt.clear();
    // The date is still 3/5/2024 from the refused Add, because a refusal leaves the editor as it
    // was.
    choose(w->cboContactType, QStringLiteral("Visit"));
    // Unlike the type, the result may be free text, and it is stored without the spaces around it.
    w->cboContactResult->setEditText(QStringLiteral(" Left a note "));
    w->cmdAddCH_Click();
    EXPECT_EQ(w->grdContactHistory->TextMatrix(1, 2), QStringLiteral("Left a note"));
    EXPECT_EQ(w->lblProfileCHID->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtSelect[0]->text(), QString());

    // A result not in the list leaves the result list empty when picked.
    w->grdContactHistory->setRow(2);
    w->grdContactHistory_Click();
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("3/2/2024"));
    EXPECT_EQ(w->cboContactType->currentText(), QStringLiteral("Phone"));
    EXPECT_EQ(w->cboContactResult->currentText(), QString());
    // A refused change must keep the entry picked, because the corrected date is saved below
    // without clicking the row again.
    w->txtSelect[0]->clear();
    w->cmdChangeCH_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please enter a valid Contact Date.  Thank you.")});
    w->txtSelect[0]->setText(QStringLiteral("3/3/2024"));
    w->cmdChangeCH_Click();
    // The picked entry of 3/2 now reads 3/3, and the number of rows shows that it was changed and
    // not added anew.
    EXPECT_EQ(gridColumn(w->grdContactHistory, 0), TextList({"3/5/2024", "3/3/2024", "3/1/2024", "2/29/2024"}));

    w->grdContactHistory->setRow(1);
    w->grdContactHistory_Click();
    w->cmdDeleteCH_Click();
    EXPECT_EQ(gridColumn(w->grdContactHistory, 0), TextList({"3/3/2024", "3/1/2024", "2/29/2024"}));

    // Delete by Date asks; No keeps everything, Yes keeps that day and other profiles.
    prompt.clear();
    w->txtSelect[0]->setText(QStringLiteral("3/1/2024"));
    // The answers are used in order: the first click gets No and the second gets Yes.
    prompt.answer(Prompt::Answer::No).answer(Prompt::Answer::Yes);
    w->cmdDeleteBD_Click();
    EXPECT_EQ(count("ProfileCH", profileId), 3);
    w->cmdDeleteBD_Click();
    EXPECT_EQ(prompt.texts().last(),
              QStringLiteral("Do you wish to delete ALL Contact History entries prior to 3/1/2024"));
    // Before 3/1 this profile had just the 2/29 entry, so that one goes. The other profile's entry
    // of 1/1 is older still and stays, since the deletion is limited to the profile shown.
    EXPECT_EQ(gridColumn(w->grdContactHistory, 0), TextList({"3/3/2024", "3/1/2024"}));
    EXPECT_EQ(count("ProfileCH", otherId), 1);
}

// Each button opens the editor for one list and refills the matching box afterwards. A refill
// replaces the entries, so the choice must be put back by its text.
TEST_P(frmProfilePanelsTest, PickListButtonsRefillTheirListsKeepingTheChoice)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', 'VIP'), "
                                   "('ProType', 'Staff')"));
    auto w = open();
    int filterRefills = 0;
    // Takes the place of the profile list's filter box, to count how often the edit window asks
    // for it to be refilled.
    profileWindowOpeners().refillProfileTypeFilter = [&] { ++filterRefills; };
    choose(w->cboProType, QStringLiteral("VIP"));
    // Has to be called before the button is clicked, since the click does not return until the
    // modal editor is closed.
    const auto changeList = [&](const char* value) {
        prompt.onModal([value](QObject* window) {
            AddInPickListEditor(window, QLatin1String(value));
            return 0;
        });
    };
    changeList("E-mail");
    w->cmdOther_Click(0);
    EXPECT_GE(w->cboContactType->findText(QStringLiteral("E-mail")), 0);
    EXPECT_GE(w->cboContactType->findText(QStringLiteral("Welcome Letter")), 0);
    changeList("Guest");
    // Choosing VIP may already have marked the profile as changed; clearing the mark shows that
    // the refill sets it.
    w->mProfileChanged = false;
    w->cmdOther_Click(2);
    EXPECT_EQ(w->cboProType->currentText(), QStringLiteral("VIP"));
    EXPECT_TRUE(w->mProfileChanged);
    // Two buttons have been used by now, yet the count is one: maintaining the contact types does
    // not touch the profile type filter.
    EXPECT_EQ(filterRefills, 1);
    // The card types have their button too, beside their box; no type is chosen after the refill.
    EXPECT_EQ(w->cmdOther.value(4)->toolTip(), QStringLiteral("Maintain the List of Credit Card Types"));
    changeList("VISA");
    w->cmdOther_Click(4);
    EXPECT_GE(w->cboCCType->findText(QStringLiteral("VISA")), 0);
    EXPECT_EQ(w->cboCCType->currentIndex(), -1);

    // A user without right 13 may not maintain the results.
    StoreLogonFlags(false, gRestricted);
    w->cmdOther_Click(1);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to Maintain Contact Results.")});
}

// Opens the recurring window from the contact editor, lets it store a monthly series, and checks
// that the history grid is reloaded when it closes.
TEST_P(frmProfilePanelsTest, RecurringSeriesStoresThePatternsDatesWithTheType)
{
    auto w = open();
    w->cmdRecur_Click();
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("Please select the Contact Type to be used for the recurring entries.")});
    choose(w->cboContactType, QStringLiteral("Visit"));
    w->txtSelect[0]->setText(QStringLiteral("1/31/2024"));
    // The handler fills in the modal window and hands back its result, which is what the edit
    // window gets from it. The day 31 and the weekday are worked out from the starting date.
    prompt.onModal([](QObject* window) {
        auto* r = qobject_cast<frmProfileCHR*>(window);
        EXPECT_EQ(r->lblCaption[2]->text(), QStringLiteral("Visit"));
        EXPECT_EQ(r->txtDayOfMonth->text(), QStringLiteral("31"));
        EXPECT_EQ(r->lblDoW->text(), QStringLiteral("Wednesday"));
        // Pattern 3 is the monthly one and brings up the frame that belongs to it.
        r->optRecur[3]->click();
        EXPECT_TRUE(r->fraFramer[2]->isVisibleTo(r));
        r->txtSelect[1]->setText(QStringLiteral("3/1/2024"));
        SaveWindowShot(r, QStringLiteral("frmProfileCHR"));
        r->cmdSave_Click();
        return r->result();
    });
    w->cmdRecur_Click();
    // Day 31 is cut to the last day of a shorter month, so February gives 2/29. March gives 3/31
    // although the series runs through 3/1: the monthly pattern goes by the month of the Through
    // date, not its day.
    EXPECT_EQ(gridColumn(w->grdContactHistory, 0), TextList({"3/31/2024", "2/29/2024", "1/31/2024"}));
    EXPECT_EQ(gridColumn(w->grdContactHistory, 1), TextList({"Visit", "Visit", "Visit"}));
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ProfileCH WHERE ContactResult IS NULL"))->toInt(), 3);
    // The tab is brought forward so that the picture shows the history.
    w->chooseTab(w->tsTab, 2);
    SaveWindowShot(w.get(), QStringLiteral("frmProfileEdit_history"));
}

TEST_P(frmProfilePanelsTest, RecurringWindowRefusesBadRangesAndStoresNothing)
{
    struct Case
    {
        const char* start;
        const char* through;
        int pattern;
        const char* message;
    };
    // An empty Through date counts as not after the start, but an empty start or a day that does
    // not exist, such as 2/30, makes the range invalid. The last case would be 45,291 daily
    // entries, from 1/1/1900 to 1/1/2024 with both ends counted.
    const Case cases[] = {
        {"1/5/2024", "", 0, "The Through date must be greater than Starting date."},
        {"1/5/2024", "1/4/2024", 0, "The Through date must be greater than Starting date."},
        {"", "1/4/2024", 0, "Please enter a valid date range."},
        {"1/5/2024", "2/30/2024", 0, "Please enter a valid date range."},
        {"1/5/2024", "6/1/2024", 3, "Please enter the day of the month this Contact occurs."},
        {"1/1/1900", "1/1/2024", 0, "The date range holds too many entries for one recurring series."},
    };
    for (const Case& c : cases) {
        frmProfileCHR r(profileId, QStringLiteral("Phone"), QLatin1String(c.start));
        r.Form_Load();
        r.optRecur[c.pattern]->click();
        r.txtDayOfMonth->clear();
        r.txtSelect[1]->setText(QLatin1String(c.through));
        if (c.pattern == 3)
            r.txtDayOfMonth->clear();
        // Leaves just the message of this case's Save to compare.
        prompt.clear();
        r.cmdSave_Click();
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)}) << c.start << ' ' << c.through;
        EXPECT_FALSE(r.stored());
    }
    EXPECT_EQ(count("ProfileCH", profileId), 0);
    // A day after the start is the shortest range: two daily entries.
    frmProfileCHR r(profileId, QStringLiteral("Phone"), QStringLiteral("1/5/2024"));
    r.Form_Load();
    // No pattern is clicked, so this uses the one the window starts with. Both ends count: 1/5 and
    // 1/6 make two entries.
    r.txtSelect[1]->setText(QStringLiteral("1/6/2024"));
    r.cmdSave_Click();
    EXPECT_TRUE(r.stored());
    EXPECT_EQ(count("ProfileCH", profileId), 2);
    // The About picture opens the About window.
    prompt.onModal([](QObject* window) {
        EXPECT_EQ(window->objectName(), QStringLiteral("frmAbout"));
        return 0;
    });
    r.imgAbout_Click();
    EXPECT_EQ(prompt.modalWindows().size(), 1);
}

// Does the same as the fixture's choose(), but can be reached from the table below, whose
// functions stand outside the class.
void chooseEntry(QComboBox* combo, const char* text)
{
    combo->setCurrentIndex(combo->findText(QLatin1String(text)));
}

// What a desk types into an editor of the lower tabs and leaves without its Add.
const TypedEditor<frmProfileEdit> kChildEditors[] = {
    {"indicator",
     [](frmProfileEdit& w) {
         // Both halves are needed before the editor counts as holding an unsaved indicator.
         chooseEntry(w.cboProfileType[0], "Bed");
         w.txtProfileSelection->setText(QStringLiteral("King"));
     },
     "SELECT COUNT(*) FROM ProfilePI", "DELETE FROM ProfilePI"},
    {"contact history",
     [](frmProfileEdit& w) {
         // Date and type suffice for an entry; the result is left empty.
         w.txtSelect[0]->setText(QStringLiteral("1/5/2024"));
         chooseEntry(w.cboContactType, "Phone");
     },
     "SELECT COUNT(*) FROM ProfileCH", "DELETE FROM ProfileCH"},
};

// Goes through each editor with each way of closing and each answer. Yes stores the entry and
// closes, No closes without storing, and Cancel leaves the window open.
TEST_P(frmProfilePanelsTest, AnIndicatorOrContactTypedButNotAddedIsAskedAboutHoweverTheWindowCloses)
{
    for (const TypedEditor<frmProfileEdit>& c : kChildEditors) {
        forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
            SCOPED_TRACE(c.name);
            auto w = open();
            w->show();
            c.type(*w);
            // The last argument is the window's own Close button, handed over because the helper
            // cannot know which handler that is.
            closeAnswering(prompt, w.get(), way, answer, [&] { w->cmdClose_Click(); });
            EXPECT_EQ(Sql::scalar(db(), QLatin1String(c.stored))->toInt(), answer == Prompt::Answer::Yes ? 1 : 0);
            EXPECT_EQ(w->isVisible(), answer == Prompt::Answer::Cancel);
            // Empties the table for the next round, whose expected count is 0 or 1. A failed
            // assertion here ends this round alone, as it returns from the lambda.
            ASSERT_TRUE(Sql::exec(db(), QLatin1String(c.cleanUp)));
        });
    }
    // A type chosen alone is no indicator yet: nothing to ask about.
    auto w = open();
    w->show();
    chooseEntry(w->cboProfileType[0], "Diet");
    prompt.clear();
    EXPECT_TRUE(w->cmdClose_Click());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(frmProfilePanelsTest, ClosingTheRecurringWindowWithAChangedRangeAsksAndEachAnswerDoesWhatItSays)
{
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        // The table is emptied before each round, because a Yes in the round before left two
        // entries.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM ProfileCH")));
        frmProfileCHR r(profileId, QStringLiteral("Phone"), QStringLiteral("1/5/2024"));
        r.Form_Load();
        r.show();
        // Changing the Through date is what makes the window ask. The range 1/5 to 1/6 is valid,
        // so a Yes can be saved as two daily entries.
        r.txtSelect[1]->setText(QStringLiteral("1/6/2024"));
        closeAnswering(prompt, &r, way, answer, [&] { r.cmdClose_Click(); });
        EXPECT_EQ(count("ProfileCH", profileId), answer == Prompt::Answer::Yes ? 2 : 0);
        EXPECT_EQ(r.stored(), answer == Prompt::Answer::Yes);
        EXPECT_EQ(r.isVisible(), answer == Prompt::Answer::Cancel);
    });

    // Opened and closed untouched: no question.
    frmProfileCHR r(profileId, QStringLiteral("Phone"), QStringLiteral("1/5/2024"));
    r.Form_Load();
    r.show();
    prompt.clear();
    r.cmdClose_Click();
    EXPECT_FALSE(r.isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(frmProfilePanelsTest, TheIdsKeptNotTheHiddenLabelsAreWhatTheTabsWorkOn)
{
    // Each case picks what it works on; the window's hidden labels and captions are then made to
    // say something else: another profile, no row picked, the other way of a switch.
    struct Case
    {
        const char* what;
        // Gets a newly opened window, but the table rows left by the cases before it.
        std::function<void(frmProfileEdit& w)> run;
    };
    const Case cases[] = {
        {"an indicator changed is the one picked, of the profile shown",
         [this](frmProfileEdit& w) {
             w.grdProfiler->setRow(2);
             w.grdProfiler_DblClick();
             // The id has to be set before the label is overwritten, or the rest would prove
             // nothing. A failure leaves this case and the next one still runs.
             ASSERT_NE(w.shownIndicator.id, 0);
             EXPECT_EQ(w.lblProfilePIID->text(), QString::number(w.shownIndicator.id));
             w.lblProfilePIID->setText(QStringLiteral("0"));
             w.lblProfileID->setText(QString::number(otherId));
             w.txtProfileSelection->setText(QStringLiteral("Firm"));
             w.cmdChangeXP_Click();
             // The type is still Diet, so the entry keeps its place below King, unlike one moved
             // to Bed.
             EXPECT_EQ(gridColumn(w.grdProfiler, 1), TextList({"King", "Firm"}));
             EXPECT_EQ(count("ProfilePI", otherId), 0);
         }},
        {"an indicator added goes to the profile shown",
         [this](frmProfileEdit& w) {
             w.lblProfileID->setText(QString::number(otherId));
             choose(w.cboProfileType[0], QStringLiteral("Bed"));
             w.txtProfileSelection->setText(QStringLiteral("Soft"));
             w.cmdAddXP_Click();
             // The two seeded indicators, one of them changed by the case before, and the new one.
             EXPECT_EQ(count("ProfilePI", profileId), 3);
             EXPECT_EQ(count("ProfilePI", otherId), 0);
         }},
        {"a contact history entry deleted is the one picked",
         [this](frmProfileEdit& w) {
             // Row 1 is the newest entry, the Phone of 3/2, so the Visit of 3/1 is what remains.
             w.grdContactHistory->setRow(1);
             w.grdContactHistory_Click();
             ASSERT_NE(w.shownContactHistory.id, 0);
             w.lblProfileCHID->setText(QStringLiteral("0"));
             w.cmdDeleteCH_Click();
             EXPECT_EQ(gridColumn(w.grdContactHistory, 0), TextList({"3/1/2024"}));
         }},
        {"the trip switch goes by its own choice",
         [](frmProfileEdit& w) {
             // The caption now claims that the trips are already showing. The click must show them
             // all the same, and then set the caption to match.
             w.cmdTrips->setText(QStringLiteral("Show Profile Indicators"));
             w.cmdTrips_Click();
             EXPECT_TRUE(w.grdTrips->isVisibleTo(&w));
             EXPECT_EQ(w.cmdTrips->text(), QStringLiteral("Show Profile Indicators"));
             w.cmdTrips_Click();
             EXPECT_FALSE(w.grdTrips->isVisibleTo(&w));
             EXPECT_EQ(w.cmdTrips->text(), QStringLiteral("Show Trip History"));
         }},
        {"the recurring series takes its type and pattern as chosen",
         [this](frmProfileEdit& w) {
             choose(w.cboContactType, QStringLiteral("Visit"));
             w.txtSelect[0]->setText(QStringLiteral("1/1/2025"));
             prompt.onModal([](QObject* window) {
                 auto* r = qobject_cast<frmProfileCHR*>(window);
                 r->lblCaption[2]->setText(QStringLiteral("Phone"));
                 // The caption says Daily but the button is still the weekly one. Taking the
                 // pattern from the caption would give 15 entries instead of 3.
                 r->optRecur[1]->setText(QStringLiteral("Daily"));
                 r->optRecur[1]->click();
                 r->txtSelect[1]->setText(QStringLiteral("1/15/2025"));
                 r->cmdSave_Click();
                 return r->result();
             });
             w.cmdRecur_Click();
             // Weekly from 1/1 to 1/15: three entries beside the one Visit already there.
             const QString ofType = QStringLiteral("SELECT COUNT(*) FROM ProfileCH WHERE ContactType = ?");
             EXPECT_EQ(Sql::scalar(db(), ofType, {QStringLiteral("Visit")})->toInt(), 4);
             // Zero holds because the seeded Phone entry was deleted by an earlier case, so this
             // case depends on the order of the table.
             EXPECT_EQ(Sql::scalar(db(), ofType, {QStringLiteral("Phone")})->toInt(), 0);
         }},
    };
    // Seeded once for all cases, which then build on each other's changes.
    indicator(profileId, "Bed", "King", 1);
    indicator(profileId, "Diet", "Vegan", 2);
    contact(profileId, "2024/03/01", "Visit");
    contact(profileId, "2024/03/02", "Phone");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.clear();
        auto w = open();
        c.run(*w);
    }
}

QUORVEL_DB_TEST_SUITE(frmProfilePanelsTest);

} // namespace
