// Page 1 of the staff window: the tab strip, the staff list, checking and saving an account,
// and what a member who is no administrator may not do.
#include "StaffWindowFixture.h"

#include "WindowShot.h"
#include "WrittenFileBox.h"

#include <common/Files.h>
#include <export/DataExport.h>
#include <startup/PasswordHash.h>

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Prompt::Answer;

// Plays page 1 by filling fields and calling click handlers, then checks the messages raised, what
// the window shows and what the tables hold. Where a refusal is expected, the stored row or the
// number of accounts is compared too, since a message alone does not show that nothing was
// written. Handlers are also called for disabled buttons, so a refusal has to sit in the handler
// or the store and not only in the state of the controls. Tests that set global paths or hooks put
// them back at their end.
class frmStaffPlusTest : public StaffWindowTest
{
protected:
    // Sets only the three fields an ordinary account cannot be saved without. Other fields keep
    // their values, so a caller clears the page first where an old value matters.
    void fill(const QString& name, const QString& initials, const QString& logonName)
    {
        window->txtConcierge->setText(name);
        window->txtInitials->setText(initials);
        window->txtUserProfile->setText(logonName);
    }
    // Counts active and inactive accounts alike, so an unchanged number means that a refused save
    // added no row.
    int accounts() { return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Zedodidur"))->toInt(); }
};

TEST_P(frmStaffPlusTest, TabSwitchRefusesPagesTheShownMemberMayNotHave)
{
    const qint32 ann = add(QStringLiteral("Ann"));
    open();
    SaveWindowShot(window.get(), QStringLiteral("staff-page1-empty"));
    EXPECT_FALSE(window->cmdReset[0]->isEnabled());
    EXPECT_FALSE(window->cmdDelete->isEnabled());

    // Each refusal is read under the tab of the page still shown.
    QList<int> tabsWhileRefused;
    // Notes the strip's index while the message is up, which a check made after the click could
    // not see.
    prompt.whileShown([&] { tabsWhileRefused << window->tsTab->currentIndex(); });
    pickTab(2);
    EXPECT_EQ(prompt.texts(), TextList({"You must select a Staff Member before accessing this tab."}));
    EXPECT_EQ(window->currentTab(), 1);
    EXPECT_EQ(window->tsTab->currentIndex(), 0);
    // isVisibleTo asks whether the frame would show if the window did, so the window need not be
    // shown here.
    EXPECT_TRUE(window->picFrame[1]->isVisibleTo(window.get()));

    // Pointers to members let one loop tick the three boxes in turn, as each of them alone must
    // bar pages 3 to 5.
    const struct
    {
        QCheckBox* frmStaffPlus::*box;
    } ticked[] = {{&frmStaffPlus::chkAuthority}, {&frmStaffPlus::chkLanguageOnly}, {&frmStaffPlus::chkRestricted}};
    for (const auto& c : ticked) {
        choose(ann);
        (window.get()->*c.box)->setChecked(true); // ticked, not saved
        // The tick is on the page only, so the refusal goes by what the boxes show and not by the
        // stored account.
        for (int page : {3, 4, 5}) {
            prompt.clear();
            pickTab(page);
            EXPECT_EQ(prompt.texts(), TextList({"This tab is not available for this Staff Member."})) << page;
            EXPECT_EQ(window->currentTab(), 1);
            EXPECT_EQ(window->tsTab->currentIndex(), 0);
        }
        (window.get()->*c.box)->setChecked(false);
    }
    prompt.whileShown({});
    // One refusal without a member plus three boxes by three pages makes ten, all read at index 0,
    // the tab of page 1.
    EXPECT_EQ(tabsWhileRefused, QList<int>(10, 0));
    prompt.clear();
    pickTab(2);
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(window->currentTab(), 2);
    EXPECT_TRUE(window->picFrame[2]->isVisibleTo(window.get()));
    EXPECT_FALSE(window->picFrame[1]->isVisibleTo(window.get()));

    // The page already shown: nothing, not even a stamp.
    const QDateTime stamp(QDate(2000, 1, 1), QTime(0, 0));
    // A time far in the past, so that a stamp made by the click could not equal it.
    gLastActivity = stamp;
    window->tsTab_Click();
    EXPECT_EQ(gLastActivity, stamp);
}

// The first check that fails ends the save with one message: the first row lacks initials and a
// logon name too, yet only the reserved name is reported. Further down, the rows fill in what the
// earlier ones lack, so that the later checks are reached.
TEST_P(frmStaffPlusTest, SaveRefusesInTheOrderOfItsChecks)
{
    // Ann holds the values the duplicate cases run into. "an", "ANN", "annl" and "NET-ANN" differ
    // from hers in case only, so the comparison must ignore case.
    add(QStringLiteral("Ann"), [](StaffAccount& a) {
        a.initials = QStringLiteral("AN");
        a.userProfile = QStringLiteral("ANNL");
        a.eUserId = QStringLiteral("net-ann");
    });
    const struct
    {
        const char* name;
        const char* initials;
        const char* logon;
        // With this on, the network user id is required and must be unique. With it off an empty
        // one passes, as the last three rows show by reaching the checks after it.
        bool masked;
        const char* eUserId;
        const char* message;
        QLineEdit* frmStaffPlus::*focus;
    } cases[] = {
        {"support PROFILE", "", "", false, "", "This is a Reserved Name.  You may not add/edit it.  Thank you.",
         &frmStaffPlus::txtConcierge},
        {" Tolvane Support ", "TS", "TS", false, "", "This is a Reserved Name.  You may not add/edit it.  Thank you.",
         &frmStaffPlus::txtConcierge},
        {"   ", "AB", "AB", false, "", "Please enter the Name of the Zedodidur.  Thank you.",
         &frmStaffPlus::txtConcierge},
        {"Bob", " ", "BOB", false, "", "Please enter the Initials of the Zedodidur.  Thank you.",
         &frmStaffPlus::txtInitials},
        {"Bob", "@@", "BOB", false, "", "This is a Reserved Set of Initials.  You may not add/edit it.  Thank you.",
         &frmStaffPlus::txtInitials},
        {"Bob", "BB", "", false, "", "Please enter a User Profile Name.  Thank you.", &frmStaffPlus::txtUserProfile},
        {"Bob", "BB", "Support", false, "", "This is a Reserved User Profile.  You may not add/edit it.  Thank you.",
         &frmStaffPlus::txtUserProfile},
        {"Bob", "BB", "BOB", true, "", "The Network User ID is a required field. Please complete. Thank you. ",
         &frmStaffPlus::txtEUserID},
        {"Bob", "BB", "BOB", true, "NET-ANN",
         "The Network User ID entered is associated with Ann.\r\n\r\nPlease verify the data entered. Thank you.",
         &frmStaffPlus::txtEUserID},
        {"Bob", "an", "BOB", false, "",
         "The Initials entered are already in use by another\rconcierge.  Because we use the initials to "
         "identify\rwho created Logbook entries the initials must be\runique.  Please change the initials.  Thank you.",
         &frmStaffPlus::txtInitials},
        {"ANN", "BB", "BOB", false, "",
         "The Zedodidur Name entered is already in use by another concierge.  Please change the name.  Thank you.",
         &frmStaffPlus::txtConcierge},
        {"Bob", "BB", "annl", false, "",
         "The Logon Name entered is already in use by another concierge.  Please change the Logon Name.  Thank you.",
         &frmStaffPlus::txtUserProfile},
    };
    open();
    window->show();
    const int before = accounts();
    Prompt::Message duplicateBox;
    for (const auto& c : cases) {
        gMaskedMode = c.masked;
        window->txtEUserID->setVisible(c.masked);
        // Clear comes before the fields are filled: the page must stand on no member, id 0, so
        // that each case is tried as a new account with nothing left from the one before.
        window->cmdClear_Click();
        fill(QLatin1String(c.name), QLatin1String(c.initials), QLatin1String(c.logon));
        window->txtEUserID->setText(QLatin1String(c.eUserId));
        prompt.clear();
        window->cmdChange_Click(0);
        ASSERT_EQ(prompt.texts().size(), 1) << c.message;
        // Kept aside because the next round clears the prompt; title and icon are checked after
        // the loop.
        if (QLatin1String(c.eUserId) == QLatin1String("NET-ANN"))
            duplicateBox = prompt.messages().at(0);
        EXPECT_EQ(prompt.texts().at(0), QLatin1String(c.message));
        // focusWidget names the field that holds the focus within the window, so this works even
        // where the window itself is not active.
        EXPECT_EQ(window->focusWidget(), window.get()->*c.focus) << c.message;
        EXPECT_EQ(window->txtConcierge->text(), QLatin1String(c.name)) << "fields kept";
        EXPECT_EQ(window->lblConciergeID->text(), QStringLiteral("0"));
        EXPECT_EQ(accounts(), before) << c.message;
    }
    EXPECT_EQ(duplicateBox.title, QStringLiteral("Network User ID Duplicate"));
    EXPECT_EQ(duplicateBox.icon, Prompt::Icon::Exclamation);
}

// After the insert the window must stand on the new account, with its id, its line in the list and
// both reset buttons, so that the next step acts on that account.
TEST_P(frmStaffPlusTest, ANewAccountIsShownSelectedWithTheReminder)
{
    open();
    fill(QStringLiteral("Cara Lee"), QStringLiteral("cl"), QStringLiteral("CLEE"));
    // An emptied number field must not stop the save; it reads back as 0.
    window->txtOTConciergeID->clear();
    window->cmdChange_Click(0);
    EXPECT_TRUE(prompt.texts().isEmpty());
    const qint32 id = window->shownConciergeId();
    ASSERT_GT(id, 0);
    ASSERT_NE(window->lstStaff->currentItem(), nullptr);
    EXPECT_EQ(window->lstStaff->currentItem()->data(Qt::UserRole).toInt(), id);
    EXPECT_TRUE(window->picFrame[12]->isVisibleTo(window.get()));
    EXPECT_EQ(window->lblName->text(), QStringLiteral("Cara Lee"));
    EXPECT_EQ(window->lblPasswordPlus->text(), QStringLiteral("CLEE"));
    EXPECT_TRUE(window->cmdReset[0]->isEnabled());
    EXPECT_TRUE(window->cmdReset[1]->isEnabled());
    EXPECT_TRUE(window->cmdClear->isDefault());
    EXPECT_EQ(window->txtInitials->text(), QStringLiteral("CL"));
    EXPECT_EQ(stored(id, "OTConciergeID").toInt(), 0);
    window->show();
    SaveWindowShot(window.get(), QStringLiteral("staff-page1-new-account"));

    // A change of a name field hides the reminder; a new language-only entry draws its "z" number.
    window->txtJobTitle->setText(QStringLiteral("Night Manager"));
    EXPECT_FALSE(window->picFrame[12]->isVisibleTo(window.get()));
    window->cmdClear_Click();
    window->txtConcierge->setText(QStringLiteral("Lingo"));
    // Such an entry is saved without initials or a logon name being typed. It gets initials of its
    // own, a "z" and four more characters.
    window->chkLanguageOnly->setChecked(true);
    window->cmdChange_Click(0);
    EXPECT_TRUE(window->txtInitials->text().startsWith(QLatin1Char('z')));
    EXPECT_EQ(window->txtInitials->text().size(), 5);
    EXPECT_EQ(window->lstStaff->currentItem()->text(), QStringLiteral("Lingo  (Language Only)"));
}

// Two rounds, one all Yes and one all No. Yes to the first question moves the logbook entry to the
// new name, and Yes to the second deletes the waiting message. The new status and the password
// reset come with both.
TEST_P(frmStaffPlusTest, SaveAsksRenameAndInactivationAndTheStoreCarriesOutTheAnswers)
{
    const struct
    {
        Answer rename;
        Answer deleteMessages;
    } cases[] = {{Answer::Yes, Answer::Yes}, {Answer::No, Answer::No}};
    for (const auto& c : cases) {
        // The number gives each round a name of its own, as the account of the round before is not
        // removed.
        const QString name = QStringLiteral("Ann ") + QString::number(++m_count);
        const QString renamed = name + QStringLiteral("e");
        const qint32 ann = add(name);
        Sql::exec(db(),
                  QStringLiteral("INSERT INTO Logbook (EntryType, EnteredBy, Initials) VALUES ('Tours', ?, 'AN')"),
                  {name});
        Sql::exec(db(),
                  QStringLiteral("INSERT INTO MsgTimer (MsgDateTime, SentFrom, ConciergeName, LogbookID) "
                                 "VALUES ('2024/03/05 09:00', 'Boss', ?, 0)"),
                  {name});
        // Any value but the logon name will do, so that the reset can be seen afterwards.
        Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET Password = 'changed' WHERE ConciergeID = ?"), {ann});
        open();
        choose(ann);
        const QString logon = window->txtUserProfile->text();
        window->txtConcierge->setText(name + QStringLiteral("e"));
        window->chkInactive->setChecked(true);
        // The member as read decides the questions, not what the head's hidden labels are made to say.
        window->lblConcierge->setText(renamed);
        window->lblStatus->setText(QStringLiteral("I"));
        prompt.clear();
        // Queued in the order the questions come up, first the rename and then the messages.
        prompt.answer(c.rename).answer(c.deleteMessages);
        window->cmdChange_Click(0);
        ASSERT_EQ(prompt.texts().size(), 2);
        EXPECT_EQ(prompt.texts().at(0), QStringLiteral("The Zedodidur Name has changed.  Do you wish\rto have the "
                                                       "Logbook entries associated with\rthis new name?"));
        EXPECT_EQ(prompt.texts().at(1),
                  QStringLiteral("While changing this Zedodidur to Inactive status\rwe have also reset the Password "
                                 "to be the same\ras the User Profile (") +
                      logon + QStringLiteral(").\r\rDo you wish to delete ALL MESSAGES sent to \r") + name +
                      QStringLiteral("e?"));
        const bool yes = c.rename == Answer::Yes;
        EXPECT_EQ(
            Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE EnteredBy = ?"), {renamed})->toInt(),
            yes ? 1 : 0);
        // Counted under both names, so that after a No the message is found whichever of them it
        // carries.
        EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM MsgTimer WHERE ConciergeName IN (?, ?)"),
                              {name, renamed})
                      ->toInt(),
                  yes ? 0 : 1);
        // The stored password is verified and not compared as text; what must match is the logon
        // name in capitals.
        EXPECT_TRUE(VerifyPassword(logon.toUpper(), stored(ann, "Password").toString())) << "reset either way";
        EXPECT_EQ(stored(ann, "Status").toString(), QStringLiteral("I"));
        EXPECT_EQ(window->lstStaff->currentItem()->text(), name + QStringLiteral("e  (Inactive)"));

        // Active again: a reminder only.
        prompt.clear();
        // Going back to active raises a single reminder that leaves nothing to decide, so no
        // answer is queued.
        window->chkInactive->setChecked(false);
        window->cmdChange_Click(0);
        EXPECT_EQ(prompt.texts(), QStringList({QStringLiteral("As you change this Zedodidur to Active status\rplease "
                                                              "remember that the Password has been set to\rthe User "
                                                              "Profile (") +
                                               logon + QStringLiteral(") name.")}));
        EXPECT_EQ(stored(ann, "Status").toString(), QStringLiteral("A"));
    }
}

// The two questions come before the name is found to be taken, so both Yes answers are already
// given when "bea" runs into Bea. They may be carried out only once the update has gone through:
// password, status and message must all be as before.
TEST_P(frmStaffPlusTest, ARefusedUpdateRunsNoFollowUp)
{
    const qint32 ann = add(QStringLiteral("Ann"));
    add(QStringLiteral("Bea"));
    Sql::exec(db(), QStringLiteral("INSERT INTO MsgTimer (MsgDateTime, SentFrom, ConciergeName, LogbookID) "
                                   "VALUES ('2024/03/05 09:00', 'Boss', 'Ann', 0)"));
    Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET Password = 'changed' WHERE ConciergeID = ?"), {ann});
    open();
    choose(ann);
    window->txtConcierge->setText(QStringLiteral("bea"));
    window->chkInactive->setChecked(true);
    prompt.answer(Answer::Yes).answer(Answer::Yes);
    window->cmdChange_Click(0);
    ASSERT_EQ(prompt.texts().size(), 3);
    EXPECT_TRUE(prompt.texts().at(2).startsWith(QStringLiteral("The Zedodidur Name entered is already in use")));
    EXPECT_EQ(window->txtConcierge->text(), QStringLiteral("bea"));
    EXPECT_EQ(stored(ann, "Password").toString(), QStringLiteral("changed"));
    EXPECT_EQ(stored(ann, "Status").toString(), QStringLiteral("A"));
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM MsgTimer WHERE ConciergeName = 'Ann'"))->toInt(),
              1);
}

// Disabled controls are changed here all the same, since setChecked and a direct call of the
// handler still work on them. The stored value then shows whether the save itself drops what the
// member may not change.
TEST_P(frmStaffPlusTest, NobodyRaisesTheirOwnRights)
{
    const qint32 keeper = add(QStringLiteral("Keeper"));
    const qint32 ann = add(QStringLiteral("Ann"));
    // He may maintain the staff ("Administration" 5) but is no administrator.
    Sql::exec(db(), QStringLiteral("DELETE FROM VazuzedavUdar WHERE ConciergeID = ?"), {keeper});
    // The row is written anew with just this string; its fifth character, at index 4, is the right
    // meant above.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Administration) VALUES (?, ?)"),
                          {keeper, QStringLiteral("00001")}));
    logOn(keeper, QStringLiteral("Keeper"), false);
    open();

    // Another member: no administrator flag for a member who is none.
    choose(ann);
    EXPECT_FALSE(window->chkAuthority->isEnabled());
    window->chkAuthority->setChecked(true);
    window->cmdChange_Click(0);
    EXPECT_EQ(stored(ann, "Authorized").toInt(), 0);

    // His own account: no flag, rights or grants of his own.
    choose(keeper);
    // The casts give the list one element type, as check boxes and buttons cannot be mixed in a
    // braced list otherwise.
    for (QWidget* control : {static_cast<QWidget*>(window->chkAuthority), static_cast<QWidget*>(window->chkRestricted),
                             static_cast<QWidget*>(window->chkInactive), static_cast<QWidget*>(window->cmdSave[1]),
                             static_cast<QWidget*>(window->cmdSave[2]), static_cast<QWidget*>(window->cmdSave[3])})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    window->chkRestricted->setChecked(true);
    window->chkInactive->setChecked(true);
    window->cmdChange_Click(0);
    EXPECT_EQ(stored(keeper, "Restricted").toInt(), 0);
    EXPECT_EQ(stored(keeper, "Status").toString(), QStringLiteral("A"));
    window->cmdDelete_Click();
    // This is the only message so far, so the two saves above dropped the forbidden flags without
    // one.
    EXPECT_EQ(prompt.texts(), TextList({"You may not delete your own Zedodidur record.  Thank you."}));

    // An administrator's account is left alone by a member who is none.
    choose(m_boss);
    EXPECT_FALSE(window->cmdChange[0]->isEnabled());
    EXPECT_FALSE(window->cmdReset[0]->isEnabled());
    EXPECT_FALSE(window->cmdDelete->isEnabled());
    window->chkInactive->setChecked(true);
    window->cmdChange_Click(0);
    EXPECT_EQ(stored(m_boss, "Status").toString(), QStringLiteral("A"));
    // Still the one message from before: the save of the administrator's account ends without a
    // word and without a change.
    EXPECT_EQ(prompt.texts().size(), 1);
}

TEST_P(frmStaffPlusTest, DeleteActsOnTheShownAccountOnly)
{
    const qint32 ann = add(QStringLiteral("Ann"), [](StaffAccount& a) { a.inactive = true; });
    const qint32 ace = add(QStringLiteral("Ace"), [](StaffAccount& a) { a.authorized = true; });
    gNetworkPath = TestScratchFolder(QStringLiteral("staff-delete"));
    // A file left by an earlier run could already hold the line looked for at the end, so it goes
    // first. The path is joined without a separator and must end in one.
    QFile::remove(gNetworkPath + QStringLiteral("TheQRS.mdb"));
    open();

    // Clear, then Delete: nothing is shown, so nothing goes.
    choose(ann);
    window->cmdClear_Click();
    EXPECT_FALSE(window->cmdDelete->isEnabled());
    // Ann was shown a moment ago, so this call tells whether the handler still holds on to her id.
    window->cmdDelete_Click();
    EXPECT_TRUE(stored(ann, "Zedodidur").isValid());

    // The last active administrator stays: an administrator switched off meanwhile, as the one
    // logged on here, acts no more (the store's own refusal is tested with the store).
    Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET Status = 'I' WHERE Authorized = 1 AND ConciergeID <> ?"),
              {ace});
    choose(ace);
    // The right is looked up again after the logon: Boss was logged on as an administrator, and
    // only his row in the table has changed since.
    window->cmdDelete_Click();
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("You are not authorized to Maintain Staff Information."));
    EXPECT_TRUE(stored(ace, "Zedodidur").isValid());
    // Boss must be active again, or the delete of Ann below would be refused for the same reason.
    Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET Status = 'A' WHERE ConciergeID = ?"), {m_boss});

    choose(ann);
    prompt.clear();
    prompt.answer(Answer::Yes);
    window->cmdDelete_Click();
    EXPECT_FALSE(stored(ann, "Zedodidur").isValid());
    EXPECT_EQ(window->lblConciergeID->text(), QStringLiteral("0"));
    for (int row = 0; row < window->lstStaff->count(); ++row)
        EXPECT_NE(window->lstStaff->item(row)->data(Qt::UserRole).toInt(), ann);
    QFile log(gNetworkPath + QStringLiteral("TheQRS.mdb"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The line carries the member's list text, with "(Inactive)", and a fixed day and hour, which
    // needs a clock that is held still. The PC name differs between machines, so the comparison
    // stops before it.
    EXPECT_TRUE(QString::fromLatin1(log.readAll())
                    .contains(QStringLiteral("User: Boss Deleted the Staff Member: Ann  (Inactive) on: Tuesday, "
                                             "03/05/2024 at 09:30 am at PC Named: ")));
    gNetworkPath.clear();
}

// Takes the place of the real export: it counts the calls and returns what the test has set, but
// writes no file. The test can therefore only check what is done with the file's name.
class RecordingExporter : public DataExporter
{
public:
    bool BuildAllStaffCSV() override
    {
        ++calls;
        return result;
    }
    int calls = 0;
    bool result = true;
};

// Kept outside the test because the opener lambda captures nothing. It outlives the test, which
// therefore sets it back to true.
bool g_opened = true;

TEST_P(frmStaffPlusTest, ExportHandsTheStaffFileToTheDesktop)
{
    RecordingExporter exporter;
    DataExporter* previous = SetDataExporter(&exporter);
    gWorkAreaPath = QStringLiteral("/tmp/work/");
    SetUrlOpener([](const QString&) { return g_opened; });
    open();
    window->cmdExport_Click();
    EXPECT_TRUE(prompt.texts().isEmpty());
    g_opened = false;
    window->cmdExport_Click();
    EXPECT_EQ(prompt.texts(), QStringList{WrittenFileBox(QStringLiteral("/tmp/work/AllStaff.csv"))});
    exporter.result = false;
    window->cmdExport_Click();
    // The opener still answers false here, so handing the file over would have raised a second
    // box; a failed export must end before that.
    EXPECT_EQ(prompt.texts().size(), 1) << "the exporter reports its own failure";
    EXPECT_EQ(exporter.calls, 3);
    g_opened = true;
    SetUrlOpener(nullptr);
    // The exporter is a local object, so the previous one must be back before the function ends.
    // The checks above are all EXPECT, which do not return early, so this line is reached when one
    // fails.
    SetDataExporter(previous);
    gWorkAreaPath.clear();
}

// Tests written with TEST_P run only once their suite is instantiated, so a new fixture class
// needs such a line too.
QUORVEL_DB_TEST_SUITE(frmStaffPlusTest);

} // namespace
