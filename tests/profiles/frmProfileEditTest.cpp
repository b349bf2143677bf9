/*
 * Drives a real profile edit window against a test database and checks what it shows, asks and
 * stores. A test usually stores profiles, opens a window on one of them or on id 0 for a new one,
 * edits its widgets, calls its click handlers and then reads the rows back with SQL. Message boxes
 * are answered from a queue, so the answers have to be queued before the call that raises them.
 * The window reads global variables and option rows, which the fixture sets before each test and
 * partly resets afterwards. List stepping and deletion run against a fake list and once against
 * the real grid adapter.
 */
#include <profiles/FlexGridProfileList.h>
#include <profiles/ProfileStore.h>
#include <profiles/frmProfileEdit.h>

#include "CloseWays.h"
#include "CutTexts.h"
#include "DbTest.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/DocumentLinks.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/TextChunkStore.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// The main window's profile list: row 0 the heading, then one row per profile id.
class FakeProfileList : public ProfileList
{
public:
    // Position in this list is the grid row less one: ids[0] is row 1, because row 0 is the
    // heading.
    QList<qint32> ids;
    // Row 0 is the heading, so the starting value means that no profile is selected.
    int selected = 0;
    QString countLine;
    int SelectedRow() const override { return selected; }
    // Counts the heading too, so three ids give 4 and an emptied list still gives 1.
    int RowCount() const override { return static_cast<int>(ids.size()) + 1; }
    // QList::value returns 0 for an index out of range, so the heading row (index -1) and rows
    // past the end give id 0 instead of failing.
    qint32 ProfileIdOfRow(int row) const override { return ids.value(row - 1); }
    void SelectRow(int row) override { selected = row; }
    // Needs a data row from 1 to ids.size(): removeAt does no range handling of its own, and row 0
    // would ask for index -1. The selected row is left as it was.
    void RemoveRow(int row) override { ids.removeAt(row - 1); }
    void SetRedraw(bool) override {}
    void ClearHighlight() override {}
    // Kept so that a test can compare the line the window writes after a deletion.
    void SetCountLine(const QString& text) override { countLine = text; }
};

// Compared as whole texts, so the two blanks between the sentences count.
const QString kLastNameMessage = QStringLiteral("Please enter the Last Name.  Thank you.");
const QString kFirstNameMessage = QStringLiteral("Please enter the First Name.  Thank you.");
const QString kSaveQuestion = QStringLiteral("Do you wish to save your changes?");

// Gives each test a logged-on user, scratch folders and default options, plus helpers that store
// and read profiles. The helpers reach the database through db(), so they work only after the base
// SetUp has run.
class frmProfileEditTest : public DbTest
{
protected:
    void SetUp() override
    {
        // Has to come first: the option updates and the inserts below already use the database.
        DbTest::SetUp();
        // This name and the computer name below reappear in the deletion audit line, which a test
        // compares as text.
        gConciergeName = QStringLiteral("Ann Desk");
        gConciergeID = 7;
        // The first flag is authorized, the second restricted. Tests start with an authorized,
        // unrestricted user and lower the rights themselves where rights matter.
        StoreLogonFlags(true, false);
        gGlobalsLoaded = true;
        gSecureProfiles = false;
        gComputerName = QStringLiteral("DESK1");
        // User settings and network files go to scratch folders, so the remembered tab, the audit
        // log and the pictures stay out of real ones.
        gUserSettingsPath = TestScratchFolder(QStringLiteral("profile_settings"));
        gNetworkPath = TestScratchFolder(QStringLiteral("profile_network"));
        setCountry(QStringLiteral("USA"));
        // Completes phone numbers typed without an area code; the phone test expects 312 in front
        // of a seven digit number.
        UpdateGlobalString(QStringLiteral("312"), StringOptionName(QStringLiteral("DefaultAreaCode")));
        // The pick list knows just these three, which makes "Rev." an unlisted salutation in the
        // reading test.
        for (const char* salutation : {"Mr.", "Mrs.", "Dr."})
            Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('Salutation', ?)"),
                      {QLatin1String(salutation)});
    }
    // These globals outlive a test, so a flag left set would change the rights the next test
    // starts with.
    void TearDown() override
    {
        gAuthorized = false;
        gRestricted = false;
        gGlobalsLoaded = false;
        gSecureProfiles = false;
        // Tests install openers that capture their own local variables by reference; dropping them
        // here keeps a later window from calling into a finished test.
        profileWindowOpeners() = {};
        DbTest::TearDown();
    }
    // Writes the option row and not a window field. The phone test changes it while a window is
    // open and expects the next formatted number to follow it.
    void setCountry(const QString& country)
    {
        UpdateGlobalString(country, StringOptionName(QStringLiteral("DefaultCountry")));
    }
    // The column name is joined into the SQL because an identifier can't be a bound parameter; the
    // value is bound. A failed ASSERT_TRUE leaves only this helper, and the calling test goes on
    // with a failure recorded.
    void setOption(const char* name, bool on)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE GlobalValues SET ") + BooleanOptionColumn(QLatin1String(name)) +
                                  QStringLiteral(" = ?"),
                              {on}));
    }
    // Reads one column of one stored profile. Without a row the result is an invalid QVariant,
    // which the deletion test uses as its proof that the profile is gone.
    QVariant column(qint32 profileId, const char* name)
    {
        return Sql::scalar(db(),
                           QStringLiteral("SELECT ") + QLatin1String(name) +
                               QStringLiteral(" FROM Profile WHERE ProfileID = ?"),
                           {profileId})
            .value_or(QVariant());
    }
    // Stores a minimal profile and returns its new id. Home and business city differ so that a
    // test can tell which address it sees; "Springfield" is also the city expected in the deletion
    // audit.
    qint32 storedProfile(const QString& last, const QString& first, const QString& colour = kProfileColorBlack)
    {
        ProfileRecord p;
        p.lastName = last;
        p.firstName = first;
        p.profileColor = colour;
        p.addresses[0].city = QStringLiteral("Springfield");
        p.addresses[1].city = QStringLiteral("Chicago");
        return InsertProfile(p);
    }
    // Builds the window and runs Form_Load without showing it, which is why most checks use
    // isVisibleTo and not isVisible. The list is passed as a plain pointer and used again when the
    // window steps or deletes, so tests declare it before the window and it is destroyed after it.
    std::unique_ptr<frmProfileEdit> open(qint32 profileId, ProfileList* list = nullptr,
                                         std::optional<LogbookGuestNames> names = std::nullopt)
    {
        auto window = std::make_unique<frmProfileEdit>(ProfileOpening{profileId, list, names});
        window->Form_Load();
        return window;
    }
    // QLineEdit::setText emits textChanged but not editingFinished, so the signal is emitted by
    // hand to run the formatting that follows leaving a box.
    static void type(QLineEdit* box, const QString& text)
    {
        box->setText(text);
        box->editingFinished();
    }
    // Having no option checked is a valid state here: a profile whose stored colour matches no
    // option shows none, although mProfileColor is then black.
    static bool anyColourChosen(const frmProfileEdit& w)
    {
        for (QRadioButton* option : w.optComplete) {
            if (option->isChecked())
                return true;
        }
        return false;
    }
};

// Follows a new profile from the empty window through the refused Links page and two refused saves
// to its insert, and then to a first update of the same row.
TEST_P(frmProfileEditTest, ANewProfileIsCheckedAndBecomesStoredOnItsFirstSave)
{
    auto w = open(0);
    EXPECT_TRUE(w->txtLastName->text().isEmpty());
    EXPECT_EQ(w->txtCountry[0]->text(), QStringLiteral("USA"));
    EXPECT_TRUE(w->fraHideBottom->isVisibleTo(w.get()));
    EXPECT_FALSE(w->cmdDelete->isVisibleTo(w.get()));
    EXPECT_FALSE(w->imgPrint->isVisibleTo(w.get()));
    // Filling in the default country must not count as an edit, or closing an untouched new window
    // would ask to save.
    EXPECT_FALSE(w->mProfileChanged);
    SaveWindowShot(w.get(), QStringLiteral("frmProfileEdit_new"));

    // The Links page waits for the first save.
    w->chooseTab(w->tsTab2, 5);
    prompt.answer(Prompt::Answer::Ok);
    int tabWhileRefused = -1;
    // Runs while the message is up, to catch the tab bar before the handler returns. Starting at
    // -1 shows a callback that never ran.
    prompt.whileShown([&] { tabWhileRefused = w->tsTab2->currentIndex(); });
    // chooseTab counts pages from 1 while currentIndex counts from 0, so page 6 is index 5. The
    // refusal puts the bar back to index 4, the page chosen before.
    w->chooseTab(w->tsTab2, 6);
    // Removes the callback, which holds a reference to a local variable and would otherwise run
    // again on the later messages.
    prompt.whileShown({});
    EXPECT_EQ(tabWhileRefused, 4); // read under the tab of the page still shown
    EXPECT_EQ(w->tsTab2->currentIndex(), 4);
    EXPECT_EQ(prompt.texts().last(),
              QStringLiteral("Please save the Basic Profile Information before adding Linked Documents, thank you."));
    EXPECT_EQ(w->mTopTab, 4);
    EXPECT_TRUE(w->picFrameA[4]->isVisibleTo(w.get()));
    EXPECT_FALSE(w->picFrameA[5]->isVisibleTo(w.get()));

    // The last name is checked before the first name, and the box of the message gets the focus.
    w->show();
    // QApplication::focusWidget is null without an active window, so the window has to be shown
    // and activated before focus can be compared.
    QApplication::setActiveWindow(w.get());
    // Puts the focus somewhere else first, so that finding it in the name box proves the save
    // moved it.
    w->txtJobTitle->setFocus();
    // Blanks alone count as an empty name.
    w->txtLastName->setText(QStringLiteral("   "));
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->cmdSave_Click();
    // The first name is empty as well, yet one message appears: the check stops at the first box
    // that fails.
    EXPECT_EQ(prompt.texts(), QStringList{kLastNameMessage});
    EXPECT_EQ(QApplication::focusWidget(), w->txtLastName);
    w->txtLastName->setText(QStringLiteral("O'Hara"));
    prompt.answer(Prompt::Answer::Ok);
    w->cmdSave_Click();
    EXPECT_EQ(prompt.texts().last(), kFirstNameMessage);
    EXPECT_EQ(QApplication::focusWidget(), w->txtFirstName);
    EXPECT_FALSE(w->mSaveSucceeded);
    EXPECT_TRUE(w->IsNewProfile());

    w->txtFirstName->setText(QStringLiteral("Sean"));
    w->chkEmail->click();
    w->cmdSave_Click();
    ASSERT_FALSE(w->IsNewProfile());
    const qint32 id = w->lblProfileID->text().toInt();
    EXPECT_EQ(w->stsPanel[1]->text(), QStringLiteral(" ProfileID: ") + QString::number(id));
    EXPECT_TRUE(w->mSaveSucceeded);
    EXPECT_FALSE(w->mProfileChanged);
    EXPECT_FALSE(w->fraHideBottom->isVisibleTo(w.get()));
    EXPECT_TRUE(w->cmdDelete->isVisibleTo(w.get()));
    EXPECT_TRUE(w->fraFrame[1]->isVisibleTo(w.get()));
    EXPECT_EQ(column(id, "LastName").toString(), QStringLiteral("O'Hara"));
    // The box was ticked before this save, but the insert leaves the column at 0. The mark reaches
    // the row with the update below, where the same column reads 1.
    EXPECT_EQ(column(id, "DNUEMail").toInt(), 0);
    EXPECT_EQ(column(id, "ProfileColor").toString(), kProfileColorBlack);

    // The next save is an update of the same row, which stores the marks.
    w->txtJobTitle->setText(QStringLiteral("Surgeon"));
    w->cmdSave_Click();
    // Still one row, so the second save used the id from the first and did not insert again.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Profile")).value_or(0).toInt(), 1);
    EXPECT_EQ(column(id, "DNUEMail").toInt(), 1);
    EXPECT_EQ(column(id, "Title").toString(), QStringLiteral("Surgeon"));
}

// Tab from each box of the name block, for a hotel and a residential site (with the unit box):
// the names are typed one after the other before the salutation beside them.
TEST_P(frmProfileEditTest, TabGoesFromTheFirstNameToTheLastNameBeforeTheBoxesBesideThem)
{
    // The option is set before the window is opened, so each pass gets a window built for its own
    // kind of site.
    for (const bool residential : {false, true}) {
        setOption("IsResidential", residential);
        auto w = open(0);
        w->show();
        QList<QWidget*> expected{w->txtFirstName, w->txtLastName, w->cboSalutation, w->cmdOther[3]};
        if (residential)
            expected << w->txtUnit;
        expected << w->txtEmailAddress << w->txtEMailAddrB;
        QList<QWidget*> walked{w->txtFirstName};
        // Walks Qt's focus chain, which is a ring, and stops once it has as many boxes as are
        // expected. A wrong order therefore ends in a failed comparison and not in an endless
        // loop.
        for (QWidget* next = w->txtFirstName->nextInFocusChain(); walked.size() < expected.size();
             next = next->nextInFocusChain()) {
            // The ring also holds hidden widgets, labels and controls that hand their focus to
            // another. Tab skips those, so they are left out.
            if (next->isVisibleTo(w.get()) && (next->focusPolicy() & Qt::TabFocus) && !next->focusProxy())
                walked << next;
        }
        // Joins the object names so that a failure prints two readable lists instead of pointers.
        const auto names = [](const QList<QWidget*>& controls) {
            QStringList list;
            for (const QWidget* control : controls)
                list << control->objectName();
            return list.join(QLatin1Char(' ')).toStdString();
        };
        EXPECT_EQ(names(walked), names(expected)) << "residential " << residential;
    }
}

// The names carried over fill the boxes without marking the profile changed, so they alone raise
// no save question.
TEST_P(frmProfileEditTest, ANewProfileFromTheLogbookTakesTheTypedNames)
{
    auto w = open(0, nullptr, LogbookGuestNames{QStringLiteral("Lopez"), QStringLiteral("Ana")});
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Lopez"));
    EXPECT_EQ(w->txtFirstName->text(), QStringLiteral("Ana"));
    EXPECT_FALSE(w->mProfileChanged);
}

TEST_P(frmProfileEditTest, PrimaryAddressAndApostrophesAreStoredOnceByInsertAndUpdate)
{
    auto w = open(0);
    w->txtLastName->setText(QStringLiteral("D'Arcy"));
    w->txtFirstName->setText(QStringLiteral("Jo"));
    w->chkPrimaryAddr[1]->click();
    EXPECT_EQ(w->mPrimaryAddress, 1);
    // Going to the first address and back shows that the boxes exclude each other and that
    // mPrimaryAddress follows the last click.
    w->chkPrimaryAddr[0]->click();
    w->chkPrimaryAddr[1]->click();
    EXPECT_FALSE(w->chkPrimaryAddr[0]->isChecked());
    EXPECT_TRUE(w->chkPrimaryAddr[1]->isChecked());
    EXPECT_EQ(w->mPrimaryAddress, 1);
    // Saving cleans the text: outer blanks go, "&" becomes "and" and "|" becomes "!". The checks
    // after the save read the boxes again, since the cleaned text is put back into them.
    w->txtCity[0]->setText(QStringLiteral("  O'Fallon  "));
    w->txtAddress[0]->setText(QStringLiteral("Smith & Sons | Rear"));
    w->txtAddress[1]->setText(QStringLiteral("1 King's Rd"));
    w->txtCity[1]->setText(QStringLiteral("Chicago"));
    w->cmdSave_Click();
    const qint32 id = w->lblProfileID->text().toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(w->txtCity[0]->text(), QStringLiteral("O'Fallon"));
    // An address line left empty comes back as one blank, not as an empty text. The deletion audit
    // shows the same blank.
    EXPECT_EQ(w->txtAddress2[0]->text(), QStringLiteral(" "));
    EXPECT_EQ(w->txtAddress[0]->text(), QStringLiteral("Smith and Sons ! Rear"));
    EXPECT_EQ(column(id, "City").toString(), QStringLiteral("O'Fallon"));
    EXPECT_EQ(column(id, "LastName").toString(), QStringLiteral("D'Arcy"));
    // The columns ending in S follow the primary address. With address 1 chosen CityS is Chicago;
    // after the switch to address 0 below it becomes O'Fallon.
    EXPECT_EQ(column(id, "Address1S").toString(), QStringLiteral("1 King's Rd"));
    EXPECT_EQ(column(id, "CityS").toString(), QStringLiteral("Chicago"));
    EXPECT_EQ(column(id, "PrimaryAddress").toInt(), 1);

    // An update keeps the apostrophes single, the home set included.
    w->chkPrimaryAddr[0]->click();
    w->txtNotes->setPlainText(QStringLiteral("Guest's notes"));
    w->cmdSave_Click();
    EXPECT_EQ(column(id, "City").toString(), QStringLiteral("O'Fallon"));
    EXPECT_EQ(column(id, "CityS").toString(), QStringLiteral("O'Fallon"));
    EXPECT_EQ(column(id, "PrimaryAddress").toInt(), 0);
    // The notes are read back through GetECT with the type "P" and not from a column of the
    // Profile row.
    EXPECT_EQ(GetECT(id, QStringLiteral("P")), QStringLiteral("Guest's notes"));

    // A second window reads everything from the database, so nothing seen here can be left over
    // from the first window's boxes.
    auto again = open(id);
    EXPECT_EQ(again->txtCity[0]->text(), QStringLiteral("O'Fallon"));
    EXPECT_EQ(again->txtNotes->toPlainText(), QStringLiteral("Guest's notes"));
    EXPECT_TRUE(again->chkPrimaryAddr[0]->isChecked());
    EXPECT_FALSE(again->chkPrimaryAddr[1]->isChecked());
}

TEST_P(frmProfileEditTest, ReadShowsStoredValuesColoursAndKeepsUnlistedTexts)
{
    ProfileRecord p;
    p.lastName = QStringLiteral("Kim");
    p.firstName = QStringLiteral("Lee");
    p.salutation = QStringLiteral("Rev.");
    p.profileType = QStringLiteral("Retired Type");
    p.profileColor = QStringLiteral("&H000000FF&");
    p.addresses[0].city = QStringLiteral("Home City");
    p.addresses[1].city = QStringLiteral("Work City");
    p.doNotUse.snailMail = true;
    p.emailAddress = QStringLiteral("lee@example.com");
    p.profileId = InsertProfile(p);
    // InsertProfile alone leaves the do-not-use marks unset, so the record is updated once more to
    // store the snail mail mark. The update needs the id that the line above put into the record.
    ASSERT_TRUE(UpdateProfile(p, QString()));
    // Stored with an empty colour, for the check at the end that a reread drops the option chosen
    // for the profile before.
    const qint32 plain = storedProfile(QStringLiteral("Plain"), QStringLiteral("Pat"), QString());

    auto w = open(p.profileId);
    EXPECT_EQ(w->cboSalutation->currentText(), QStringLiteral("Rev."));
    EXPECT_EQ(w->cboProType->currentText(), QStringLiteral("Retired Type"));
    EXPECT_TRUE(w->optComplete[0]->isChecked());
    EXPECT_EQ(w->mProfileColor, QStringLiteral("&H000000FF&"));
    EXPECT_TRUE(w->chkSnailMail->isChecked());
    // Taken from the window's own palette, so the comparison holds under whatever style the test
    // runs with. The snail mail mark greys the home address, while the business address and the
    // e-mail keep their normal colour.
    const QColor grey = w->palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(w->txtCity[0]->palette().color(QPalette::Text), grey);
    EXPECT_NE(w->txtCity[1]->palette().color(QPalette::Text), grey);
    EXPECT_NE(w->txtEmailAddress->palette().color(QPalette::Text), grey);
    EXPECT_FALSE(w->cmdGroupLog->isVisibleTo(w.get()));
    EXPECT_EQ(w->stsPanel[1]->text(), QStringLiteral(" ProfileID: ") + QString::number(p.profileId));
    EXPECT_FALSE(w->mProfileChanged);
    // Without a list there is nothing to step through, so both arrows stay hidden.
    EXPECT_FALSE(w->imgNext[0]->isVisibleTo(w.get()));
    EXPECT_FALSE(w->imgNext[1]->isVisibleTo(w.get()));

    // Texts missing from the pick lists are saved again unchanged.
    w->txtJobTitle->setText(QStringLiteral("Pastor"));
    w->cmdSave_Click();
    EXPECT_EQ(column(p.profileId, "Salutation").toString(), QStringLiteral("Rev."));
    EXPECT_EQ(column(p.profileId, "ProfileType").toString(), QStringLiteral("Retired Type"));
    EXPECT_EQ(column(p.profileId, "ProfileColor").toString(), QStringLiteral("&H000000FF&"));

    // A profile without a colour of the four starts black with no option chosen.
    w->GetProfileEditInformation(plain);
    // The window still had option 0 checked from the profile before. Reading a profile without a
    // colour has to uncheck it, or the wrong colour would seem chosen.
    EXPECT_FALSE(anyColourChosen(*w));
    EXPECT_EQ(w->mProfileColor, kProfileColorBlack);
    EXPECT_FALSE(w->mProfileChanged);
}

TEST_P(frmProfileEditTest, RightsDecideTheButtonsOfAnOrdinaryUser)
{
    const qint32 id = storedProfile(QStringLiteral("Kim"), QStringLiteral("Lee"));
    // Lowers the authorized flag that SetUp raised and passes the restricted flag on as it is, so
    // that the rights row stored below decides.
    StoreLogonFlags(false, gRestricted);
    // Notes, indicators and cards refused; profile and correspondence granted.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Profiles) VALUES (?, ?)"),
                          {gConciergeID, QStringLiteral("1000001000")}));
    auto w = open(id);
    EXPECT_TRUE(w->txtNotes->isReadOnly());
    EXPECT_TRUE(w->cmdSave->isVisibleTo(w.get()));
    EXPECT_FALSE(w->cmdDelete->isVisibleTo(w.get()));
    EXPECT_TRUE(w->cmdAddXP->isHidden());
    // Buttons of pages not shown are asked for their own state.
    EXPECT_FALSE(w->cmdAddCH->isHidden());
    EXPECT_TRUE(w->cmdAddCC->isHidden());
    // The marks are not locked as a block: this one is disabled, the next two stay usable under
    // the same rights.
    EXPECT_FALSE(w->chkSnailMail->isEnabled());
    EXPECT_TRUE(w->chkEmailB->isEnabled());
    EXPECT_TRUE(w->chkOtherPhone->isEnabled());
    // The trip history gives the indicator buttons back only to those who had them.
    w->cmdTrips_Click();
    w->cmdTrips_Click();
    EXPECT_FALSE(w->cmdAddXP->isVisibleTo(w.get()));

    // The first character is the only one that goes from 1 to 0, and Save and Clear disappear with
    // it, while the notes turn editable. An open window is not asked to follow; a new one reads
    // the changed row.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE VazuzedavUdar SET Profiles = '0001111001'")));
    auto noProfile = open(id);
    EXPECT_FALSE(noProfile->cmdSave->isVisibleTo(noProfile.get()));
    EXPECT_FALSE(noProfile->cmdClear->isVisibleTo(noProfile.get()));
    EXPECT_FALSE(noProfile->txtNotes->isReadOnly());

    gGlobalsLoaded = false;
    StoreLogonFlags(gAuthorized, true);
    auto unloaded = open(id);
    EXPECT_FALSE(unloaded->cmdSave->isVisibleTo(unloaded.get()));
}

// Runs ten edits of different kinds on one window, and each must set the changed flag and make
// Save the default button. The lambdas use the window by reference and run only inside this test.
TEST_P(frmProfileEditTest, EveryEditableFieldMarksTheProfileChanged)
{
    const qint32 id = storedProfile(QStringLiteral("Kim"), QStringLiteral("Lee"));
    auto w = open(id);
    QList<std::pair<QString, std::function<void()>>> edits{
        {QStringLiteral("other phone"), [&] { w->txtOtherPhone->setText(QStringLiteral("1")); }},
        {QStringLiteral("unit"), [&] { w->txtUnit->setText(QStringLiteral("4B")); }},
        {QStringLiteral("assistant"), [&] { w->txtAssociate[3]->setText(QStringLiteral("x")); }},
        {QStringLiteral("private"), [&] { w->chkPubPriv->click(); }},
        {QStringLiteral("colour code"), [&] { w->chkColorCode->click(); }},
        {QStringLiteral("primary address"), [&] { w->chkPrimaryAddr[2]->click(); }},
        {QStringLiteral("do not use"), [&] { w->chkFaxPhone->click(); }},
        {QStringLiteral("colour"), [&] { w->optComplete[2]->click(); }},
        {QStringLiteral("notes"), [&] { w->txtNotes->setPlainText(QStringLiteral("n")); }},
        {QStringLiteral("business city"), [&] { w->txtCity[1]->setText(QStringLiteral("c")); }}};
    for (const auto& [name, edit] : edits) {
        // Both traces of the previous edit are wiped before each step. Without that, the first
        // edit that works would hide all later ones that don't.
        w->mProfileChanged = false;
        w->cmdClose->setDefault(true);
        edit();
        EXPECT_TRUE(w->mProfileChanged) << name.toStdString();
        EXPECT_TRUE(w->cmdSave->isDefault()) << name.toStdString();
    }
    // The colour option was clicked in the loop, and the edits after it left the code it set
    // untouched.
    EXPECT_EQ(w->mProfileColor, QStringLiteral("&H00C00000&"));
}

TEST_P(frmProfileEditTest, PhonesAreLaidOutOnlyForTheNamedCountriesAndNamesProperCasedByOption)
{
    auto w = open(0);
    struct Case
    {
        const char* country;
        const char* typed;
        const char* shown;
    };
    // A ten digit number for USA loses its punctuation and becomes "(312) 555-0100". Seven digits
    // get the default area code, without brackets: "312 555-0100". Eight digits fit neither form
    // and stay exactly as typed, hyphens included. The country must match to the letter, so "usa",
    // an empty country and "USA " with a trailing blank change nothing.
    for (const Case& c : {Case{"USA", "312.555.0100", "(312) 555-0100"}, Case{"Canada", "5550100", "312 555-0100"},
                          Case{"USA", "55501001", "55501001"}, Case{"USA", "555-0100-1", "555-0100-1"}, Case{"usa", "3125550100", "3125550100"},
                          Case{"", "3125550100", "3125550100"}, Case{"USA ", "3125550100", "3125550100"}}) {
        setCountry(QLatin1String(c.country));
        type(w->txtHomePhone, QLatin1String(c.typed));
        EXPECT_EQ(w->txtHomePhone->text(), QLatin1String(c.shown)) << c.country << " " << c.typed;
    }

    w->mProfileChanged = false;
    // With signals blocked the text arrives without marking the profile changed, so the flag
    // checked below can only come from the casing itself.
    w->txtLastName->blockSignals(true);
    w->txtLastName->setText(QStringLiteral("mcdonald-smith"));
    w->txtLastName->blockSignals(false);
    setOption("ProperCaseName", false);
    // The handler is called directly because blocked signals and an unshown window would not lead
    // to it. The option is read at each call: off leaves the name alone, on gives
    // "McDonald-Smith".
    w->nameBox_LostFocus(w->txtLastName);
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("mcdonald-smith"));
    setOption("ProperCaseName", true);
    w->nameBox_LostFocus(w->txtLastName);
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("McDonald-Smith"));
    // Casing a name is not an edit by the user, so on its own it must not lead to a save question.
    EXPECT_FALSE(w->mProfileChanged);
    // A real edit stays marked after the casing.
    type(w->txtFirstName, QStringLiteral("ann"));
    EXPECT_EQ(w->txtFirstName->text(), QStringLiteral("Ann"));
    EXPECT_TRUE(w->mProfileChanged);
}

TEST_P(frmProfileEditTest, DeleteRemovesTheProfileItsListRowAndWritesTheAuditAfterwards)
{
    const qint32 keep = storedProfile(QStringLiteral("Able"), QStringLiteral("A"));
    const qint32 gone = storedProfile(QStringLiteral("Baker"), QStringLiteral("B"));
    // This entry refers to the profile to be deleted. The deletion keeps it and sets its ProfileID
    // to 0, which is counted below.
    Sql::exec(db(), QStringLiteral("INSERT INTO Logbook (LastName, ProfileID) VALUES ('Baker', ?)"), {gone});
    FakeProfileList list;
    // 99 has no stored profile; it only stands behind the deleted row to show that later rows
    // survive.
    list.ids = {keep, gone, 99};
    list.selected = 2;
    auto w = open(gone, &list);

    prompt.answer(Prompt::Answer::No);
    w->cmdDelete_Click();
    EXPECT_EQ(column(gone, "LastName").toString(), QStringLiteral("Baker"));
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("Press <Yes> to confirm that you\rwish to delete this "
                                                    "Entry?\rPress <No> to cancel the request."));

    w->txtCity[1]->setText(QStringLiteral("changed, but not asked about"));
    // The deletion has to find its row by profile id. Going by the selection, now row 1, it would
    // remove the profile that is to be kept.
    list.selected = 1; // the main window's selection moved meanwhile
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDelete_Click();
    EXPECT_FALSE(column(gone, "LastName").isValid());
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE ProfileID = 0")).value_or(0).toInt(),
              1);
    EXPECT_EQ(list.ids, (QList<qint32>{keep, 99}));
    // The count leaves out the heading: three rows less one gives 2.
    EXPECT_EQ(list.countLine, QStringLiteral(" 2 Entries were selected."));
    // The two messages are the delete question answered No and the one answered Yes. The changed
    // business city raises none, since its profile no longer exists.
    EXPECT_EQ(prompt.messages().size(), 2); // no save question on the way out
    // Despite its extension the log is read as plain Latin-1 text. The name is joined straight to
    // gNetworkPath, so that path has to end with a separator.
    QFile log(gNetworkPath + QStringLiteral("TheQRS.mdb"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString audit = QString::fromLatin1(log.readAll());
    // Three blanks stand before "in:": one after the colon, the stored blank address line, and one
    // before the word. The city is the home one, so the edited business city does not appear.
    EXPECT_TRUE(audit.contains(QStringLiteral("User: Ann Desk Deleted the Profile Entry for: B Baker with a Home "
                                              "Address of:   in: Springfield, "))) << "an empty home box is stored as one blank";
    EXPECT_TRUE(audit.contains(QStringLiteral(" at PC Named: DESK1")));

    // The only row goes with its count line.
    FakeProfileList one;
    // Deleting the last profile leaves just the heading, which must give a count of 0.
    one.ids = {keep};
    one.selected = 1;
    auto last = open(keep, &one);
    prompt.answer(Prompt::Answer::Yes);
    last->cmdDelete_Click();
    EXPECT_TRUE(one.ids.isEmpty());
    EXPECT_EQ(one.countLine, QStringLiteral(" 0 Entries were selected."));
}

// The audit takes its address from the boxes, so a card number typed there would reach the log
// without having been saved. Only its last four digits may remain readable.
TEST_P(frmProfileEditTest, TheDeletionAuditShowsNoMoreOfACardThanItsLastFour)
{
    const qint32 gone = storedProfile(QStringLiteral("Baker"), QStringLiteral("B"));
    auto w = open(gone);
    // What the boxes hold as the profile goes, as typed and never saved.
    w->txtAddress[0]->setText(QStringLiteral("Suite 1204 2221 0000 0000 0009"));
    // The seven digit phone number is too short to be masked and stays. The nineteen digits after
    // the slash keep their last four, 4569, although the typed groups break elsewhere.
    w->txtCity[0]->setText(QStringLiteral("call 455 1209 / 6212 3456 7890 1234 569"));
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDelete_Click();
    QFile log(gNetworkPath + QStringLiteral("TheQRS.mdb"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString audit = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(audit.contains(QStringLiteral("Deleted the Profile Entry for: B Baker with a Home Address of: Suite "
                                              "1204 xxxxxxxxxxxx0009 in: call 455 1209 / xxxxxxxxxxxxxxx4569, ")))
        << audit.toStdString();
}

// Repeats stepping and deletion through FlexGridProfileList on a real grid, where the fake list
// can't show whether rows and columns are addressed correctly.
TEST_P(frmProfileEditTest, TheMainWindowGridStepsAndLosesTheDeletedRow)
{
    MSFlexGrid grid;
    // Nine columns, because the profile id sits in column 8.
    grid.setCols(9);
    grid.setRows(1);
    const QList<qint32> ids{storedProfile(QStringLiteral("A"), QStringLiteral("One")),
                            storedProfile(QStringLiteral("B"), QStringLiteral("Two")),
                            storedProfile(QStringLiteral("C"), QStringLiteral("Three"))};
    for (qint32 id : ids) {
        // The row count before growing is the index of the row about to be added, so the first
        // profile lands in row 1 below the heading.
        const int row = grid.Rows();
        grid.setRows(row + 1);
        grid.setTextMatrix(row, 0, column(id, "LastName").toString());
        grid.setTextMatrix(row, 8, QString::number(id));
    }
    grid.setRow(1);
    QString countLine;
    FlexGridProfileList list(&grid, [&](const QString& text) { countLine = text; });
    auto w = open(ids[0], &list);
    w->imgNext_DblClick(0);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("B"));
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDelete_Click();
    // Heading and two profiles. C has moved up from row 3 to row 2, so the middle row was removed
    // and not the last.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("A"));
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("C"));
    EXPECT_EQ(countLine, QStringLiteral(" 2 Entries were selected."));
}

TEST_P(frmProfileEditTest, NextAndPreviousFollowTheListAndAskToSave)
{
    FakeProfileList list;
    // The middle profile has no colour and follows one with option 1 chosen, so stepping to it
    // must clear that choice.
    list.ids = {storedProfile(QStringLiteral("A"), QStringLiteral("One"), QStringLiteral("&H0000C000&")),
                storedProfile(QStringLiteral("B"), QStringLiteral("Two"), QString()),
                storedProfile(QStringLiteral("C"), QStringLiteral("Three"))};
    list.selected = 1;
    auto w = open(list.ids[0], &list);
    EXPECT_TRUE(w->imgNext[0]->isVisibleTo(w.get()));
    // Row 1 has no data row before it, so the arrow back is hidden; in the middle both show, and
    // on the last row only the arrow back.
    EXPECT_FALSE(w->imgNext[1]->isVisibleTo(w.get()));
    EXPECT_TRUE(w->optComplete[1]->isChecked());

    // Index 0 steps forward and index 1 steps back. The step moves the list's selection and loads
    // that row's profile into the same window.
    w->imgNext_DblClick(0);
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("B"));
    EXPECT_EQ(w->lblProfileID->text().toInt(), list.ids[1]);
    EXPECT_FALSE(anyColourChosen(*w));
    EXPECT_EQ(w->mProfileColor, kProfileColorBlack);
    EXPECT_TRUE(w->imgNext[0]->isVisibleTo(w.get()));
    EXPECT_TRUE(w->imgNext[1]->isVisibleTo(w.get()));
    EXPECT_EQ(w->stsPanel[1]->text(), QStringLiteral(" ProfileID: ") + QString::number(list.ids[1]));

    // A refused save keeps the window on this profile.
    w->txtFirstName->setText(QString());
    // Yes answers the save question, Ok the message of the refused save. The queue is used in this
    // order.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    w->imgNext_DblClick(0);
    EXPECT_EQ(prompt.texts(), (QStringList{kSaveQuestion, kFirstNameMessage}));
    // The selection must not move before the save has succeeded, or list and window would show
    // different profiles.
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("B"));
    EXPECT_TRUE(w->mProfileChanged);

    // No drops the change and moves on to the last row.
    prompt.answer(Prompt::Answer::No);
    w->imgNext_DblClick(0);
    EXPECT_EQ(list.selected, 3);
    // The emptied first name was never written; the stored one is still "Two".
    EXPECT_EQ(column(list.ids[1], "FirstName").toString(), QStringLiteral("Two"));
    EXPECT_FALSE(w->imgNext[0]->isVisibleTo(w.get()));
    EXPECT_TRUE(w->imgNext[1]->isVisibleTo(w.get()));

    // Yes stores the change before the move.
    w->txtJobTitle->setText(QStringLiteral("Chef"));
    prompt.answer(Prompt::Answer::Yes);
    w->imgNext_DblClick(1);
    // The title belongs to the profile just left, ids[2], so it was stored under the old id before
    // the next profile was loaded.
    EXPECT_EQ(column(list.ids[2], "Title").toString(), QStringLiteral("Chef"));
    EXPECT_EQ(list.selected, 2);
}

TEST_P(frmProfileEditTest, CloseAsksToSaveOnlyWhereItMayAndARefusedSaveKeepsTheWindowOpen)
{
    const qint32 id = storedProfile(QStringLiteral("Kim"), QStringLiteral("Lee"));
    {
        auto w = open(id);
        w->show();
        // Chosen here to be found again at the end: the page of the lower left tab is remembered
        // for a window opened later.
        w->tabBottomLeft->setCurrentIndex(1);
        w->txtLastName->setText(QString());
        prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
        // False means that the window stays open, here because the save the user agreed to was
        // refused.
        EXPECT_FALSE(w->cmdClose_Click());
        EXPECT_EQ(prompt.texts(), (QStringList{kSaveQuestion, kLastNameMessage}));
        // The close box acts the same.
        prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
        EXPECT_FALSE(w->close());
        EXPECT_TRUE(w->isVisible());
        prompt.answer(Prompt::Answer::No);
        EXPECT_TRUE(w->close());
        EXPECT_EQ(column(id, "LastName").toString(), QStringLiteral("Kim"));
    }
    // Cancel, however the window is closed, keeps it open with what was typed; Yes then stores it.
    int n = 0;
    for (const CloseWay way : {CloseWay::CloseButton, CloseWay::Escape, CloseWay::TitleBar}) {
        SCOPED_TRACE(closeWayName(way));
        // The titles differ per round (Chef 1, Chef 2, Chef 3). Since each round stores its title,
        // a repeated one would make the check after Cancel fail.
        const QString title = QStringLiteral("Chef ") + QString::number(++n);
        auto w = open(id);
        w->show();
        w->txtJobTitle->setText(title);
        // The history is emptied first because the helper below expects exactly one question.
        prompt.clear();
        prompt.answer(Prompt::Answer::Cancel);
        // The lambda serves the close button; the helper gets the way to close and the window for
        // the others.
        closeBy(w.get(), way, [&] { w->cmdClose_Click(); });
        ExpectOneCloseQuestion(prompt);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txtJobTitle->text(), title);
        EXPECT_NE(column(id, "Title").toString(), title);
        prompt.answer(Prompt::Answer::Yes);
        closeBy(w.get(), way, [&] { w->cmdClose_Click(); });
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(column(id, "Title").toString(), title);
    }
    auto reopened = open(id);
    EXPECT_EQ(reopened->tabBottomLeft->currentIndex(), 1);
    EXPECT_TRUE(reopened->cmdUpdatePic->isVisibleTo(reopened.get()));

    struct Case
    {
        bool authorized, restricted, secure, asked;
    };
    // An ordinary user is asked. A restricted user is not, nor is an ordinary one when profiles
    // are secured, while an authorized user is asked even then.
    for (const Case& c : {Case{false, false, false, true}, Case{false, true, false, false},
                          Case{false, false, true, false}, Case{true, false, true, true}}) {
        StoreLogonFlags(c.authorized, c.restricted);
        gSecureProfiles = c.secure;
        prompt.clear();
        auto w = open(id);
        w->txtCompanyName->setText(QStringLiteral("Acme"));
        if (c.asked)
            prompt.answer(Prompt::Answer::No);
        EXPECT_TRUE(w->cmdClose_Click());
        // Where nothing is asked the window still closes and the typed company name is dropped,
        // which the empty column after the loop confirms.
        EXPECT_EQ(prompt.messages().size(), c.asked ? 1 : 0) << c.authorized << c.restricted << c.secure;
    }
    EXPECT_TRUE(column(id, "CompanyName").toString().isEmpty());
}

TEST_P(frmProfileEditTest, AFailedInsertLeavesANewChangedProfileAndAClearEmptiesEverything)
{
    // The failed insert raises an error message for which no answer is queued.
    prompt.allowUnexpected();
    auto w = open(0);
    w->txtLastName->setText(QStringLiteral("Long"));
    w->txtFirstName->setText(QStringLiteral("Mail"));
    // 48 letters and the 12 characters of "@example.com" make 60, too long for the insert to
    // succeed.
    w->txtEmailAddress->setText(QString(48, QLatin1Char('m')) + QStringLiteral("@example.com"));
    w->cmdSave_Click();
    // After the failure the window still holds an unsaved, changed profile, so the user can
    // correct the address and save again.
    EXPECT_TRUE(w->IsNewProfile());
    EXPECT_FALSE(w->mSaveSucceeded);
    EXPECT_TRUE(w->mProfileChanged);
    EXPECT_TRUE(w->fraHideBottom->isVisibleTo(w.get()));
    EXPECT_TRUE(prompt.texts().last().contains(QStringLiteral("InsertProfile")));

    const qint32 id = storedProfile(QStringLiteral("Kim"), QStringLiteral("Lee"), QStringLiteral("&H000000FF&"));
    auto stored = open(id);
    // Moves several controls away from their empty state first; otherwise a clear that forgot them
    // would pass unnoticed.
    stored->chkPrimaryAddr[2]->click();
    stored->chkOtherPhone->click();
    stored->chkColorCode->click();
    stored->txtAssociate[0]->setText(QStringLiteral("Assistant"));
    stored->cboSalutation->setCurrentIndex(1);
    stored->cmdClear_Click();
    // Clearing also drops the id, so the window is back in the state of a new profile, with Delete
    // hidden and the lower part covered.
    EXPECT_TRUE(stored->IsNewProfile());
    EXPECT_FALSE(stored->mProfileChanged);
    EXPECT_TRUE(stored->txtLastName->text().isEmpty());
    EXPECT_TRUE(stored->txtCity[1]->text().isEmpty());
    EXPECT_TRUE(stored->txtAssociate[0]->text().isEmpty());
    EXPECT_TRUE(stored->cboSalutation->currentText().isEmpty());
    EXPECT_FALSE(stored->chkPrimaryAddr[2]->isChecked());
    EXPECT_EQ(stored->mPrimaryAddress, 0);
    EXPECT_FALSE(stored->chkOtherPhone->isChecked());
    EXPECT_FALSE(stored->chkColorCode->isChecked());
    EXPECT_FALSE(anyColourChosen(*stored));
    EXPECT_EQ(stored->mProfileColor, kProfileColorBlack);
    EXPECT_FALSE(stored->cmdDelete->isVisibleTo(stored.get()));
    EXPECT_TRUE(stored->fraHideBottom->isVisibleTo(stored.get()));
}

TEST_P(frmProfileEditTest, PictureLinkTripsAndTabs)
{
    const qint32 id = storedProfile(QStringLiteral("Kim"), QStringLiteral("Lee"));
    // Inserted with the older trip first. The grid is expected to put B2, the later arrival, in
    // row 1.
    for (const char* row : {"'A1', '2025/03/01', '2025/03/04'", "'B2', '2026/07/10', '2026/07/12'"})
        Sql::exec(db(), QStringLiteral("INSERT INTO ProfileTH (ProfileID, Confirmation, ArrivalDate, DepartureDate) "
                                       "VALUES (?, ") + QLatin1String(row) + QLatin1Char(')'),
                  {id});
    const QString folder = gNetworkPath + QStringLiteral("FoundImages/");
    QDir().mkpath(folder);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(folder + QStringLiteral("guest.jpg")));
    // The picker below returns this variable by reference, so assigning to it decides what the
    // next click on the picture button gets.
    PhotoChoice next{PhotoChoice::Kind::Chosen, folder + QStringLiteral("guest.jpg")};
    QString pickerItemId;
    profileWindowOpeners().choosePhoto = [&](QWidget*, const QString& itemId) {
        pickerItemId = itemId;
        return next;
    };

    auto w = open(id);
    // Counts the links stored as guest picture for this profile. A query without a result gives
    // -1, which can't be taken for "no links".
    auto pictureLinks = [&] {
        return Sql::scalar(db(),
                           QStringLiteral("SELECT COUNT(*) FROM ContactDocs WHERE ContactID = ? AND SourceType = 'P' "
                                          "AND Description = 'Guest Picture'"),
                           {id})
            .value_or(-1)
            .toInt();
    };
    w->cmdUpdatePic_Click();
    EXPECT_EQ(pickerItemId, QString::number(id));
    EXPECT_EQ(pictureLinks(), 1);
    // The button's Tag is above 0 while a picture is linked and goes back to "0" once the picture
    // is removed.
    EXPECT_GT(w->cmdUpdatePic->property("Tag").toInt(), 0);
    EXPECT_FALSE(w->imgGuestPic->pixmap().isNull());
    // The next read shows the picture and does not list it among the documents.
    auto reread = open(id);
    EXPECT_EQ(reread->imgGuestPic->property("Tag").toString(), next.path);
    // One row is the heading alone: the picture is stored as a linked document but kept out of the
    // document grid.
    EXPECT_EQ(reread->grdDocument->Rows(), 1);

    next = {PhotoChoice::Kind::NoPhoto, QString()};
    w->cmdUpdatePic_Click();
    EXPECT_EQ(pictureLinks(), 0);
    EXPECT_EQ(w->cmdUpdatePic->property("Tag").toString(), QStringLiteral("0"));
    next = {PhotoChoice::Kind::Chosen, folder + QStringLiteral("guest.jpg")};
    // Linking again after a removal must give one link, which fails if the window still believes
    // in the removed one.
    w->cmdUpdatePic_Click();
    EXPECT_EQ(pictureLinks(), 1);

    w->cmdTrips_Click();
    EXPECT_TRUE(w->grdTrips->isVisibleTo(w.get()));
    EXPECT_FALSE(w->cmdAddXP->isVisibleTo(w.get()));
    ASSERT_EQ(w->grdTrips->Rows(), 3);
    EXPECT_EQ(w->grdTrips->TextMatrix(1, 0), QStringLiteral("B2"));
    EXPECT_EQ(w->cmdTrips->text(), QStringLiteral("Show Profile Indicators"));
    w->cmdTrips_Click();
    EXPECT_FALSE(w->grdTrips->isVisibleTo(w.get()));
    EXPECT_TRUE(w->cmdAddXP->isVisibleTo(w.get()));

    // The cards page shows only its notice where cards are not kept.
    setOption("NoCreditCards", true);
    w->chooseTab(w->tsTab, 5);
    EXPECT_TRUE(w->picHideCC->isVisibleTo(w.get()));
    // The notice has to go when another page is chosen and return with the cards page, so both
    // directions are checked.
    w->chooseTab(w->tsTab, 6);
    EXPECT_FALSE(w->picHideCC->isVisibleTo(w.get()));
    w->chooseTab(w->tsTab, 5);
    EXPECT_TRUE(w->picHideCC->isVisibleTo(w.get()));

    // Address pages put the focus on their first line; the other pages leave it where it is.
    w->show();
    QApplication::setActiveWindow(w.get());
    w->chooseTab(w->tsTab2, 3);
    EXPECT_EQ(QApplication::focusWidget(), w->txtAddress[1]);
    // Moves the focus off the address box first, so that finding it unchanged after the page
    // switch means something.
    w->txtFirstName->setFocus();
    w->chooseTab(w->tsTab2, 6);
    EXPECT_TRUE(w->picFrameA[5]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->txtFirstName);
}

// recordOpened is a plain function and can't capture a test's variable, so what it collects lives
// at namespace scope and is emptied before use.
QStringList gOpenedLinks;
// Returns true to report the link as opened, without starting any viewer.
bool recordOpened(const QString& pathOrUrl)
{
    gOpenedLinks << pathOrUrl;
    return true;
}

TEST_P(frmProfileEditTest, LinkedDocumentsOpenOnlyFromADataRow)
{
    const qint32 id = storedProfile(QStringLiteral("Kim"), QStringLiteral("Lee"));
    // 130 characters in all, to show that a long path is stored and opened without being cut.
    const QString location = QStringLiteral("/docs/") + QString(120, QLatin1Char('p')) + QStringLiteral(".pdf");
    // A result of 0 means that the document was stored.
    ASSERT_EQ(InsertCDocument(DocumentOwner{QStringLiteral("P"), id}, QStringLiteral("Passport"), location), 0);
    int showsOfLinkWindow = 0;
    profileWindowOpeners().showContactDoc = [&](QWidget*, qint32 profileId) {
        EXPECT_EQ(profileId, id);
        ++showsOfLinkWindow;
    };
    auto w = open(id);
    ASSERT_EQ(w->grdDocument->Rows(), 2);
    EXPECT_EQ(w->grdDocument->TextMatrix(1, 0), QStringLiteral("Passport"));
    EXPECT_EQ(w->grdDocument->TextMatrix(1, 1), location);
    w->cmdDocLink_Click();
    EXPECT_EQ(showsOfLinkWindow, 1);

    gOpenedLinks.clear();
    SetUrlOpener(&recordOpened);
    // Row 0 is the heading, and a double click there must open nothing.
    w->grdDocument->setRow(0);
    w->grdDocument_DblClick();
    EXPECT_TRUE(gOpenedLinks.isEmpty());
    w->grdDocument->setRow(1);
    w->grdDocument_DblClick();
    // Put back before the comparison, so that later tests never run with the recorder in place.
    SetUrlOpener(nullptr);
    EXPECT_EQ(gOpenedLinks, QStringList{location});
}

TEST_P(frmProfileEditTest, PicturesOfEveryPage)
{
    const qint32 id = storedProfile(QStringLiteral("Kim"), QStringLiteral("Lee"));
    auto w = open(id);
    w->show();
    // Each picture shows its page with every caption whole.
    for (int tab = 1; tab <= 6; ++tab) {
        SCOPED_TRACE(tab);
        w->chooseTab(w->tsTab2, tab);
        w->chooseTab(w->tsTab, tab);
        SaveWindowShot(w.get(), QStringLiteral("frmProfileEdit_tab") + QString::number(tab));
        EXPECT_EQ(w->tsTab->currentIndex(), tab - 1);
        // An empty list means that no caption is cut off. The check does not stop the test, so the
        // remaining pages still get their pictures.
        EXPECT_EQ(CutTexts(w.get()), QStringList());
    }
    w->tabBottomLeft->setCurrentIndex(1);
    SaveWindowShot(w.get(), QStringLiteral("frmProfileEdit_picture"));
    EXPECT_EQ(CutTexts(w.get()), QStringList());
    prompt.allowUnexpected();
}

// TEST_P bodies run only for the parameters their suite is instantiated with. That is left to this
// line, so it has to name the fixture used above.
QUORVEL_DB_TEST_SUITE(frmProfileEditTest);

} // namespace
