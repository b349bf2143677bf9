// The profile picker: its rights, its searches, and what a double-click hands to the window
// that opened it.
#include <profiles/frmGetProfile.h>

#include "DbTest.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/LogonState.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Keeps a hand-over as a list of its own, so a test can count deliveries as well as look at the
// values. The count is what shows that a later double-click delivered nothing.
class RecordingTarget : public ProfilePickTarget
{
public:
    void TakePickedProfile(const QList<PickedValue>& values) override { taken << values; }
    QList<QList<PickedValue>> taken;
};

class frmGetProfileTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below need db(). Three last names
        // contain "lamb" in different places and case, one contains "and" for the ampersand
        // search, and one profile has no type at all.
        DbTest::SetUp();
        for (const char* values : {"('Lamb', 'Tom', 'VIP')", "('McLamb', 'Sue', 'Guest')", "('O''Lamb', 'Ed', 'VIP')",
                                   "('Brandon', 'Al', 'VIP')", "('Clark', 'Ann', NULL)"})
            Sql::exec(db(), QStringLiteral("INSERT INTO Profile (LastName, FirstName, ProfileType) VALUES ") +
                                QLatin1String(values));
        Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', 'VIP')"));
        Sql::exec(db(), QStringLiteral("UPDATE Profile SET Title = 'Chef & Owner', CompanyName = 'Lamb & Co' "
                                       "WHERE LastName = 'Lamb'"));
        gConciergeName = QStringLiteral("Ann Baker");
        // The first flag makes the user an administrator, the second a restricted user. The rights
        // test replaces both.
        StoreLogonFlags(true, false);
    }
    void TearDown() override
    {
        gSession.clearLogon();
        DbTest::TearDown();
    }
    static QStringList lastNames(const frmGetProfile& picker)
    {
        QStringList names;
        // Row 0 holds the headings, so an empty result leaves one row and gives an empty list
        // here.
        for (int r = 1; r < picker.grdSearch->Rows(); ++r)
            names << picker.grdSearch->TextMatrix(r, 1);
        return names;
    }
    static void search(frmGetProfile& picker, int mode, const QString& text)
    {
        // The mode is switched before the text is set and the search is run, because a switch
        // empties the grid and decides which names the text is compared with.
        picker.optAccess_Click(mode);
        picker.txtSelect[0]->setText(text);
        picker.cmdGetData_Click();
    }
};

TEST_P(frmGetProfileTest, ANameSearchIsAContainsMatchOnThePreparedText)
{
    frmGetProfile picker;
    picker.Form_Load();
    EXPECT_EQ(picker.grdSearch->Cols(), 10);
    EXPECT_EQ(picker.grdSearch->TextMatrix(0, 3), QStringLiteral("Cell Phone"));
    EXPECT_EQ(picker.grdSearch->ColWidth(9), 0);
    search(picker, 0, QStringLiteral("lamb"));
    EXPECT_EQ(lastNames(picker),
              (QStringList{QStringLiteral("Lamb"), QStringLiteral("McLamb"), QStringLiteral("O'Lamb")}));

    // The apostrophe is doubled in the box once, however often the search runs.
    search(picker, 0, QStringLiteral(" o'lamb "));
    // The blanks around the text are trimmed and the apostrophe doubled, as an SQL literal needs
    // it, and the prepared text is written back into the box. The second run therefore starts from
    // text that is already doubled and must not make four apostrophes of two.
    EXPECT_EQ(picker.txtSelect[0]->text(), QStringLiteral("o''lamb"));
    picker.cmdGetData_Click();
    EXPECT_EQ(picker.txtSelect[0]->text(), QStringLiteral("o''lamb"));
    EXPECT_EQ(lastNames(picker), QStringList{QStringLiteral("O'Lamb")});

    // An ampersand searches for "and"; a first name search looks at the first names.
    search(picker, 1, QStringLiteral("Br&on"));
    // The ampersand is replaced in place: Br, and, on gives Brandon. That is a last name here, so
    // the first name search finds nothing and the same text in mode 0 finds one row.
    EXPECT_EQ(picker.txtSelect[0]->text(), QStringLiteral("Brandon"));
    EXPECT_TRUE(lastNames(picker).isEmpty());
    search(picker, 0, QStringLiteral("Br&on"));
    EXPECT_EQ(lastNames(picker), QStringList{QStringLiteral("Brandon")});

    picker.optAccess_Click(2);
    EXPECT_EQ(picker.cboSelect[0]->itemText(0), QStringLiteral("No Filter"));
    // The filter compares the profile's type, so the profile of type Guest and the one with a NULL
    // type both drop out.
    picker.cboSelect[0]->setCurrentIndex(picker.cboSelect[0]->findText(QStringLiteral("VIP")));
    picker.cmdGetData_Click();
    EXPECT_EQ(lastNames(picker),
              (QStringList{QStringLiteral("Brandon"), QStringLiteral("Lamb"), QStringLiteral("O'Lamb")}));
    EXPECT_TRUE(prompt.messages().isEmpty());
    SaveWindowShot(&picker, QStringLiteral("frmGetProfile"));
}

TEST_P(frmGetProfileTest, AMissingValueIsAskedForAndNothingIsSearched)
{
    frmGetProfile picker;
    picker.Form_Load();
    search(picker, 0, QStringLiteral("lamb"));
    // Four rows here, the heading and three matches. It is kept so that the last check proves
    // there was something to empty.
    const int listed = picker.grdSearch->Rows();
    prompt.allowUnexpected();
    // Blanks alone count as no value, so this asks just as an empty box would.
    picker.txtSelect[0]->setText(QStringLiteral("   "));
    picker.cmdGetData_Click();
    // Switching to the type search leaves no type chosen, so the click asks at once; choosing the
    // first entry afterwards asks again.
    picker.optAccess_Click(2);
    picker.cmdGetData_Click();
    // "No Filter" names no type.
    picker.cboSelect[0]->setCurrentIndex(0);
    picker.cmdGetData_Click();
    EXPECT_EQ(
        prompt.texts(),
        (QStringList{QStringLiteral("Please enter the information you wish to use to filter your selections."),
                     QStringLiteral("Please select the Profile Type you wish to use to filter your selections."),
                     QStringLiteral("Please select the Profile Type you wish to use to filter your selections.")}));
    EXPECT_EQ(prompt.messages().at(0).icon, Prompt::Icon::Exclamation);
    EXPECT_EQ(picker.grdSearch->Rows(), 1); // the mode change emptied it; no search filled it
    EXPECT_GT(listed, 1);
}

TEST_P(frmGetProfileTest, UsersWithoutTheProfilesRightAreRefusedAndThePickerCloses)
{
    // The rights are a string read by position. Concierge 7 has the sixth position set and is let
    // in, concierge 8 has the fifth set and is refused.
    Sql::exec(db(),
              QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Tabs) VALUES (7, '000001'), (8, '000010')"));
    struct Case
    {
        const char* user;
        bool restricted;
        int conciergeId;
        bool refused;
    };
    // The refused cases each change one condition of the accepted last one: no name, restricted,
    // another name, or a user without the right. A failure therefore points at one rule.
    for (const Case& c :
         {Case{"", false, 7, true}, Case{"Ann Baker", true, 7, true}, Case{"Guest Viewer", false, 7, true},
          Case{"Ann Baker", false, 8, true}, Case{"Ann Baker", false, 7, false}}) {
        // The administrator flag that SetUp turned on has to go, so that the stored rights are
        // what decides.
        StoreLogonFlags(false, c.restricted);
        // The case's name as it stands; an empty one is nobody logged on.
        gConciergeName = QString::fromUtf8(c.user);
        gConciergeID = c.conciergeId;
        RecordingTarget target;
        frmGetProfile picker(frmGetProfile::Opener{PickTarget::LostItem, &target});
        picker.Form_Load();
        // The prompts of the previous case are dropped, so texts() below holds this case's
        // messages alone.
        prompt.clear();
        if (c.refused)
            prompt.answer(Prompt::Answer::Ok);
        search(picker, 0, QStringLiteral("lamb"));
        EXPECT_EQ(prompt.texts(), c.refused
                                      ? QStringList{QStringLiteral("You are not authorized to search for Profiles.")}
                                      : QStringList{})
            << c.user << c.conciergeId;
        EXPECT_EQ(picker.taking(), !c.refused) << c.user; // a refusal closes the picker
        // A refused search leaves just the heading row.
        EXPECT_EQ(picker.grdSearch->Rows() > 1, !c.refused);
    }
}

TEST_P(frmGetProfileTest, ADoubleClickHandsTheGuestToItsOpenerOnly)
{
    RecordingTarget target;
    // The handler plays the user while PickProfileFor has the picker open; what it returns ends
    // the modal call.
    prompt.onModal([](QObject* window) {
        auto* picker = qobject_cast<frmGetProfile*>(window);
        EXPECT_TRUE(picker->taking());
        search(*picker, 0, QStringLiteral("lamb"));
        // The grid's handlers act on the cell under the mouse, so it is set before the click is
        // called: row 1 is the first match, row 0 the headings.
        picker->grdSearch->setMouseCell(1, 0);
        picker->grdSearch_DblClick();
        EXPECT_FALSE(picker->taking());
        // Once taken, a second double-click hands nothing more.
        picker->grdSearch_DblClick();
        return 0;
    });
    PickProfileFor(PickTarget::TimedService, target, nullptr);
    ASSERT_EQ(target.taken.size(), 1);
    // The first name is handed over before the last name, the reverse of the order in the INSERT.
    EXPECT_EQ(target.taken[0].at(0).value, QStringLiteral("Tom"));
    EXPECT_EQ(target.taken[0].at(1).value, QStringLiteral("Lamb"));

    // A double-click on the heading row closes the rental window's picker without a copy.
    prompt.onModal([](QObject* window) {
        auto* picker = qobject_cast<frmGetProfile*>(window);
        // The index is the last argument of PickProfileFor and travels in the opener, so the
        // receiving side can tell which of its fields asked.
        EXPECT_EQ(picker->opener()->pickIndex, 2);
        search(*picker, 0, QStringLiteral("lamb"));
        picker->grdSearch->setMouseCell(0, 1);
        picker->grdSearch_DblClick();
        EXPECT_FALSE(picker->taking());
        return 0;
    });
    PickProfileFor(PickTarget::Rental, target, nullptr, 2);
    EXPECT_EQ(target.taken.size(), 1);

    // The look-up picker of F7 writes nowhere.
    InstallProfilePickerKey();
    prompt.onModal([](QObject* window) {
        auto* picker = qobject_cast<frmGetProfile*>(window);
        EXPECT_FALSE(picker->opener().has_value());
        search(*picker, 0, QStringLiteral("lamb"));
        picker->grdSearch->setMouseCell(1, 0);
        picker->grdSearch_DblClick();
        return 0;
    });
    // Function key codes run on one by one, so F2 plus 5 is F7.
    int f7 = kKeyF2 + 5;
    QWidget caller;
    HandleFunctionKeys(f7, &caller);
    // Two pickers opened through PickProfileFor and one through the key.
    EXPECT_EQ(prompt.modalWindows().size(), 3);
    EXPECT_EQ(target.taken.size(), 1);
    // The key action is registered outside this fixture, so it is removed again and a later test's
    // F7 opens no picker.
    SetFunctionKeyAction(kKeyF2 + 5, {});

    // After Close the picker hands nothing more.
    frmGetProfile picker(frmGetProfile::Opener{PickTarget::LostItem, &target});
    EXPECT_TRUE(picker.taking());
    picker.cmdClose_Click();
    EXPECT_FALSE(picker.taking());
}

TEST_P(frmGetProfileTest, AHeadingClickSortsAndARowClickShowsCompanyAndTitle)
{
    frmGetProfile picker;
    picker.Form_Load();
    search(picker, 0, QStringLiteral("lamb"));
    picker.grdSearch->setMouseCell(1, 0);
    picker.grdSearch_Click();
    // The first match is the profile that SetUp gave a company and a title. The ampersands come
    // back single, as stored.
    EXPECT_EQ(picker.lblCompany->text(), QStringLiteral("Lamb & Co"));
    EXPECT_EQ(picker.lblTitle->text(), QStringLiteral("Chef & Owner"));
    // A click in row 0 sorts by the clicked column and clears the two labels, since the row they
    // described is no longer the chosen one. The resulting order is that of the first names: Ed,
    // Sue, Tom.
    picker.grdSearch->setMouseCell(0, 0);
    picker.grdSearch_Click();
    EXPECT_TRUE(picker.lblCompany->text().isEmpty());
    EXPECT_EQ(lastNames(picker),
              (QStringList{QStringLiteral("O'Lamb"), QStringLiteral("McLamb"), QStringLiteral("Lamb")}));
}

QUORVEL_DB_TEST_SUITE(frmGetProfileTest);

} // namespace
