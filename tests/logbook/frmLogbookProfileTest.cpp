// The entry window's profile pane: the guest lookup, preview, Select and Edit with their rights,
// the indicator and card drags, and the reveals of the entry's and the profile's cards.
#include "LogbookWindowFixture.h"
#include "ProfileSamples.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <logbook/LogbookHandOff.h>
#include <profiles/ProfileCardStore.h>
#include <startup/Options.h>
#include <startup/PasswordHash.h>
#include <startup/cards/frmShowEncCCP.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using ProfileSamples::addIndicator;
using ProfileSamples::addProfile;
using ProfileSamples::Guest;

// Every test starts with two guests whose last names both contain Lee: Ann Lee with a group,
// indicators and a card, and Bo Leeson with little more than a guest id. The window's hooks are
// replaced, so a request to open another window or to start a drag ends up in opened, fromLogbook
// or drags. Tests type a name, open the pane, preview a row and then compare the shown profile
// with the linked one.
class LogbookProfileTest : public LogbookWindowTest
{
protected:
    void SetUp() override
    {
        LogbookWindowTest::SetUp();
        // Edit needs right 7 and Select needs right 8; the lookup itself goes by right 6.
        rights << QStringLiteral("Logbook:7") << QStringLiteral("Logbook:8");
        // Records the request and opens nothing. Whether it carried the names for the profile is
        // kept beside it, at the same index.
        frmLogbook::hooks().openWindow = [this](const LogbookWindowRequest& request, QWidget*) {
            opened << request;
            fromLogbook << request.namesForProfile;
        };
        // Notes the source's name and the text as "name:text" and returns at once; a real drag
        // would wait for the mouse.
        frmLogbook::hooks().startDrag = [this](QWidget* source, const QString& text) {
            drags << source->objectName() + QLatin1Char(':') + text;
        };
        group = qint32(Sql::insertId(db(), QStringLiteral("INSERT INTO GroupName (GroupName) VALUES ('Wedding') "
                                                           "RETURNING GroupID"))
                           .value_or(0));
        lee = addProfile(db(), {QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Dr."), false, group,
                                QStringLiteral("Salem"), QStringLiteral("OR"), QStringLiteral("4B")});
        // Four indicators, so the grid has five rows with its heading. The dates are stored year
        // first and appear as month/day/year in the entry's boxes. Pillow is added last, and the
        // drag test looks for it in the last row.
        addIndicator(db(), lee, QStringLiteral("GuestID"), QStringLiteral("G-1"));
        addIndicator(db(), lee, QStringLiteral("Arrival Date"), QStringLiteral("2024/12/22"));
        addIndicator(db(), lee, QStringLiteral("Departure Date"), QStringLiteral("2024/12/28"));
        addIndicator(db(), lee, QStringLiteral("Pillow"), QStringLiteral("Feather"));
        leeCard = InsertProfileCC({lee, QStringLiteral("Visa"), QStringLiteral("4111111111111111"),
                                   QStringLiteral("12/27")});
        ASSERT_GT(leeCard, 0);
        // Leeson contains Lee without being equal to it, which is what tells a search for part of
        // a name from one for the whole name.
        lees = addProfile(db(), {QStringLiteral("Bo"), QStringLiteral("Leeson")});
        addIndicator(db(), lees, QStringLiteral("GuestID"), QStringLiteral("G-2"));
    }
    void TearDown() override
    {
        // A global that one test turns on; it would otherwise hold for the tests after it.
        gSecureProfiles = false;
        LogbookWindowTest::TearDown();
    }
    // The entry window with the names and the guest id typed.
    frmLogbook* typed(const QString& last, const QString& guestId = QString())
    {
        frmLogbook* w = open();
        w->txtLastName->setText(last);
        w->txtGuestID->setText(guestId);
        return w;
    }
    // The profile ids of the matches in the order shown. Row 0 is the heading, so reading starts
    // at 1; column 3 holds the id.
    QStringList matchIds() const
    {
        QStringList ids;
        for (int r = 1; r < window->grdSelect->Rows(); ++r)
            ids << window->grdSelect->TextMatrix(r, 3);
        return ids;
    }
    // The double-click handler takes its row from the mouse cell, so that has to be set first. Row
    // 1 is the first match.
    void preview(int row)
    {
        window->grdSelect->setMouseCell(row, 0);
        window->grdSelect_DblClick();
    }

    qint32 group = 0;
    qint32 lee = 0;
    qint32 lees = 0;
    qint32 leeCard = 0;
    QList<LogbookWindowRequest> opened;
    QList<bool> fromLogbook;
    QStringList drags;
};

TEST_P(LogbookProfileTest, TheGuestIdDecidesTheSearchAndTheLastNameFindsEveryContainingName)
{
    // Name and guest id point to different guests here: Lee alone would find both, and the id
    // narrows the list to Leeson.
    frmLogbook* w = typed(QStringLiteral("Lee"), QStringLiteral("G-2"));
    w->picShowProfile_Click();
    EXPECT_EQ(matchIds(), QStringList{QString::number(lees)});
    EXPECT_FALSE(w->picFrame[1]->isHidden());

    // An unknown guest id gives an empty list, although the last name is still typed; the search
    // does not fall back to the name.
    w->txtGuestID->setText(QStringLiteral("G-9"));
    w->picShowProfile_Click();
    EXPECT_TRUE(matchIds().isEmpty());

    w->txtGuestID->clear();
    w->picShowProfile_Click();
    EXPECT_EQ(matchIds(), (QStringList{QString::number(lee), QString::number(lees)}));
    // Nothing linked: no summary, no row chosen, Select unusable, the group link untouched.
    EXPECT_EQ(w->entry().paneProfileId, 0);
    // Row 0 is the heading, so it stands for no match chosen. Likewise one row in the grids below
    // means a heading without data.
    EXPECT_EQ(w->grdSelect->Row(), 0);
    EXPECT_FALSE(w->cmdSelect->isEnabled());
    EXPECT_EQ(w->grdCreditCards->Rows(), 1);
    EXPECT_EQ(w->grdProfiler->Rows(), 1);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(LogbookProfileTest, OpeningShowsTheLinkedProfileAndAPreviewChangesOnlyTheShownOne)
{
    setOption("IsResidential", true);
    frmLogbook* w = typed(QStringLiteral("Lee"));
    // The entry is linked to the second match and the preview goes to the first, so the shown and
    // the linked profile can be told apart below.
    w->entry().profileId = lees;
    w->entry().groupId = 5;
    w->picShowProfile_Click();
    EXPECT_EQ(w->entry().paneProfileId, lees);
    // Opening marks the linked profile's row by itself: Lee is row 1 and Leeson row 2.
    EXPECT_EQ(w->grdSelect->Row(), 2);
    EXPECT_TRUE(w->cmdSelect->isEnabled());
    EXPECT_EQ(w->lblName->text(), QStringLiteral("Bo Leeson"));

    preview(1);
    EXPECT_EQ(w->entry().paneProfileId, lee);
    // A preview moves paneProfileId alone. The link and the group number stay until Select, and
    // the entry's name boxes stay empty.
    EXPECT_EQ(w->entry().profileId, lees);
    EXPECT_EQ(w->entry().groupId, 5);
    EXPECT_EQ(w->lblName->text(), QStringLiteral("Dr. Ann Lee"));
    EXPECT_EQ(w->lblAddress->text(), QStringLiteral("1 Main St\nSalem, OR  02110"));
    EXPECT_EQ(w->lblUnit->text(), QStringLiteral("4B"));
    EXPECT_EQ(w->grdCreditCards->TextMatrix(1, 1), MaskedCardNumber(QStringLiteral("4111111111111111")));
    // Column 5 carries the card's id, since the masked number in column 1 cannot identify it.
    EXPECT_EQ(w->grdCreditCards->TextMatrix(1, 5), QString::number(leeCard));
    EXPECT_EQ(w->grdProfiler->Rows(), 5);
    EXPECT_TRUE(w->txtFirstName->text().isEmpty());
    SaveWindowShot(w, QStringLiteral("frmLogbook_profile"));

    // Opening again shows the linked profile and clears everything of the preview.
    w->entry().profileId = 0;
    w->picShowProfile_Click();
    for (QLabel* label : {w->lblName, w->lblEMailAddressB, w->lblUnit})
        EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
    EXPECT_TRUE(w->txtNotes->toPlainText().isEmpty());
    EXPECT_EQ(w->grdCreditCards->Rows(), 1);

    // A double-click on a list without matches does nothing.
    w->txtLastName->setText(QStringLiteral("Nobody"));
    w->picShowProfile_Click();
    preview(1);
    EXPECT_EQ(w->entry().paneProfileId, 0);
}

TEST_P(LogbookProfileTest, SelectLinksTheMatchAndFillsOnlyEmptyDates)
{
    frmLogbook* w = typed(QStringLiteral("Lee"));
    // Two days later than the profile's departure, so an overwritten box would show 12/28 instead.
    w->txtSelect[2]->setText(QStringLiteral("12/30/2024"));
    w->txtRoomNumber->setText(QStringLiteral("1204"));
    w->picShowProfile_Click();
    preview(1);
    w->cmdSelect_Click();
    // The title is put in front of the first name, as the entry has no box for it in this check.
    EXPECT_EQ(w->txtFirstName->text(), QStringLiteral("Dr. Ann"));
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Lee"));
    EXPECT_EQ(w->txtGuestID->text(), QStringLiteral("G-1"));
    EXPECT_EQ(w->entry().profileId, lee);
    EXPECT_EQ(w->entry().groupId, group);
    EXPECT_EQ(w->cboGroup->currentData().toInt(), group);
    // A new entry's reference date follows the later arrival; a filled departure box keeps its date.
    EXPECT_EQ(w->txtSelect[1]->text(), QStringLiteral("12/22/2024"));
    EXPECT_EQ(w->txtSelect[0]->text(), QStringLiteral("12/22/2024"));
    EXPECT_EQ(w->txtSelect[2]->text(), QStringLiteral("12/30/2024"));
    EXPECT_EQ(w->txtRoomNumber->text(), QStringLiteral("1204")); // not a residential site
    EXPECT_FALSE(w->lblProfiled->isHidden());
    EXPECT_TRUE(w->mEntryChanged);

    window.reset();
    setOption("IsResidential", true);
    // A fresh window with an empty room box: on a residential site Select fills it with the
    // profile's unit.
    w = typed(QStringLiteral("Lee"));
    w->picShowProfile_Click();
    w->cmdSelect_Click(); // no match chosen
    EXPECT_EQ(w->entry().profileId, 0);
    EXPECT_TRUE(w->lblProfiled->isHidden());
    preview(1);
    w->cmdSelect_Click();
    EXPECT_EQ(w->txtRoomNumber->text(), QStringLiteral("4B"));
}

TEST_P(LogbookProfileTest, EachPaneActionRefusesWithoutItsRight)
{
    struct Case
    {
        int position;
        std::function<void(frmLogbook*)> action;
        QString refusal;
    };
    // Each position is the right that its action asks for, and each refusal names the action.
    const Case cases[] = {
        {6, [](frmLogbook* w) { w->picShowProfile_Click(); },
         QStringLiteral("You are not authorized to Link to the Profile Information.")},
        {7, [](frmLogbook* w) { w->cmdEdit_Click(); },
         QStringLiteral("You are not authorized to Edit the Profile Information.")},
        {8, [](frmLogbook* w) { w->cmdSelect_Click(); },
         QStringLiteral("You are not authorized to Select the Profile Information.")},
    };
    for (const Case& c : cases) {
        // Takes away just the right under test; the others remain, so a refusal can come from this
        // one alone.
        rights.remove(QStringLiteral("Logbook:") + QString::number(c.position));
        frmLogbook* w = typed(QStringLiteral("Lee"));
        w->entry().profileId = lee;
        // Select works on the open pane, so the pane is opened first, which takes right 6. Its
        // boxes are then cleared from the prompt before the action itself is tried.
        if (c.position == 8) {
            rights << QStringLiteral("Logbook:6");
            w->picShowProfile_Click();
        }
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        c.action(w);
        EXPECT_EQ(prompt.texts(), QStringList{c.refusal});
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(w->txtFirstName->text().isEmpty());
        // A refused lookup must not leave an empty pane standing.
        if (c.position == 6) {
            EXPECT_TRUE(w->picFrame[1]->isHidden());
        }
        // Restricted users skip these tests.
        StoreLogonFlags(gAuthorized, true);
        // The same action is run again, still without the right but as a restricted user, and no
        // refusal may come.
        prompt.clear();
        c.action(w);
        EXPECT_TRUE(prompt.texts().isEmpty());
        // Flag and right are put back, so the next case starts with nothing missing but its own
        // right.
        StoreLogonFlags(gAuthorized, false);
        rights << QStringLiteral("Logbook:") + QString::number(c.position);
        opened.clear();
        window.reset();
    }
}

TEST_P(LogbookProfileTest, WithoutGuestIdOrLastNameTheLookupOpensANewProfileWhereAllowed)
{
    // With this on, a lookup without a guest id or last name opens nothing for an ordinary user,
    // not even the pane; an administrator gets the profile window.
    gSecureProfiles = true;
    frmLogbook* w = open();
    w->picShowProfile_Click();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(w->picFrame[1]->isHidden());
    StoreLogonFlags(true, gRestricted);
    w->picShowProfile_Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].window, QStringLiteral("frmProfileEdit"));
    // Profile 0 asks for a new profile, in contrast to the id passed by Edit below.
    EXPECT_EQ(opened[0].profileId, 0);
    EXPECT_TRUE(w->picFrame[1]->isHidden());

    // Edit opens the shown profile, marked as opened from the entry.
    w->txtLastName->setText(QStringLiteral("Lee"));
    w->entry().profileId = lee;
    w->picShowProfile_Click();
    w->cmdEdit_Click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].profileId, lee);
    EXPECT_TRUE(fromLogbook[1]);
}

TEST_P(LogbookProfileTest, IndicatorAndCardRowsDragWhatTheGridShows)
{
    setOption("NoCreditCards", true);
    frmLogbook* w = typed(QStringLiteral("Lee"));
    w->entry().profileId = lee;
    w->picShowProfile_Click();
    EXPECT_FALSE(w->picHideCC->isHidden());
    // The grid reports its heading as mouse row -1. Pressing there must start no drag in either
    // grid.
    w->grdProfiler->setMouseCell(-1, 0); // the heading row
    w->grdProfiler_MouseDown();
    w->grdCreditCards->setMouseCell(-1, 0);
    w->grdCreditCards_MouseDown();
    EXPECT_TRUE(drags.isEmpty());
    const int pillow = w->grdProfiler->Rows() - 1;
    // Makes sure of the row before it is dragged, because the expected text depends on it.
    ASSERT_EQ(w->grdProfiler->TextMatrix(pillow, 0), QStringLiteral("Pillow"));
    w->grdProfiler->setMouseCell(pillow, 0);
    w->grdProfiler_MouseDown();
    w->grdCreditCards->setMouseCell(1, 0);
    w->grdCreditCards_MouseDown();
    // An indicator drags its value without its name. A card drags type, masked number and a masked
    // expiry, so the stored 12/27 does not leave the pane.
    EXPECT_EQ(drags, (QStringList{QStringLiteral("txtDragDrop:Feather"),
                                  QStringLiteral("txtDragDrop:Visa  ") +
                                      MaskedCardNumber(QStringLiteral("4111111111111111")) +
                                      QStringLiteral("  Exp. xx/xx")}));
}

TEST_P(LogbookProfileTest, CardRevealsNeedASavedEntryAndNameTheShownProfile)
{
    StoreLogonFlags(true, gRestricted);
    // The viewer compares the typed password with this stored form, so it must be in place before
    // the reveal.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET CCViewPW = ? WHERE ConciergeID = ?"),
                          {StorePassword(QStringLiteral("Harbor42")), ann}));
    frmLogbook* w = typed(QStringLiteral("Lee"));
    prompt.answer(Prompt::Answer::Ok);
    w->cmdShowEncCC_Click(1);
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("Entry must be <Saved> before the credit card may be decrypted.")});
    // The refusal comes before the password window is opened.
    EXPECT_TRUE(prompt.modalWindows().isEmpty());

    // The linked profile differs from the previewed one: the cards are the preview's.
    w->entry().profileId = lees;
    w->picShowProfile_Click();
    preview(1);
    prompt.clear();
    // Runs while the viewer is open, because lblDecrypt_Click returns after it closes. It types
    // the password, has the number shown and closes the viewer as accepted.
    prompt.onModal([](QObject* shown) {
        auto* viewer = qobject_cast<frmShowEncCCP*>(shown);
        viewer->txtActualCCN[1]->setText(QStringLiteral("Harbor42"));
        viewer->cmdShowCCN_Click();
        return int(QDialog::Accepted);
    });
    w->lblDecrypt_Click();
    // After the reveal the grid itself shows the full number and the expiry in place of the masked
    // ones.
    EXPECT_EQ(w->grdCreditCards->TextMatrix(1, 1), QStringLiteral("4111111111111111"));
    EXPECT_EQ(w->grdCreditCards->TextMatrix(1, 2), QStringLiteral("12/27"));
    EXPECT_EQ(w->lblProfileCCID->text(), QString::number(leeCard));
    QSqlQuery views = Sql::run(db(), QStringLiteral("SELECT ProfileID, ProfileCCID, Viewed, Reason FROM ProfileCCV"));
    ASSERT_TRUE(views.next());
    // The record of the view names lee, whose card was shown, and not lees, to whom the entry is
    // linked.
    EXPECT_EQ(views.value(0).toInt(), lee);
    EXPECT_EQ(views.value(1).toInt(), leeCard);
    EXPECT_EQ(views.value(3).toString(), QStringLiteral("In Logbook Entriy - Create or Update"));
    // One reveal leaves exactly one record.
    EXPECT_FALSE(views.next());

    // A restricted administrator is refused.
    StoreLogonFlags(gAuthorized, true);
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->lblDecrypt_Click();
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("You are not authorized to Decrypt Profile Credit Card Numbers.")});
}

QUORVEL_DB_TEST_SUITE(LogbookProfileTest);

} // namespace
