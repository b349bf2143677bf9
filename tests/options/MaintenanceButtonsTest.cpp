/*
 * Clicks the maintenance and message-centre buttons of the options window and compares the boxes
 * that follow. One index, 0 to 3, stands for archiving the logbook, deleting the archive, deleting
 * events and deleting profiles; it picks the button, its date field and its entry in the text
 * tables. Answers are queued before a click, because the boxes open and close within it, and the
 * texts are read afterwards. At the end two programs press Create in the same folder at once, to
 * show that a single page comes of it.
 */
#include "ConfigOptFixture.h"

#include "MissingTable.h"
#include "ProgramRace.h"
#include "StaffLogon.h"

#include <common/Files.h>
#include <messages/frmEditMsgCtr.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <startup/MessageCenterPage.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

using Prompt::Answer;

// Box texts are compared character by character, so the lone \r as line break and the double
// spaces are part of what is checked.
const QString kFuture = QStringLiteral("The date selected to be used for archiving the Guest\r"
                                       "Information cannot be a future date.  Thank you.");
// Indexed by button, like the three arrays after it; their order must stay the same.
const char* const kRefusals[4] = {
    "You are not authorized to Archive Logbook Entries.", "You are not authorized to Delete Logbook Archives.",
    "You are not authorized to Delete Events.", "You are not authorized to Delete Guest Profiles."};
// Also the sign that a click got past the rights check: with no usable date, an allowed user is
// shown this text and nothing is purged.
const char* const kRequests[4] = {
    "Please select the date to be used for archiving the CURRENT Logbook Entries.  Thank you.",
    "Please select the date to be used for purging the ARCHIVE file.  Thank you.",
    "Please select the date to be used for purging the Event Entries.  Thank you.",
    "Please select the date to be used for purging the Profile Entries.  Thank you."};
const char* const kSuccesses[4] = {"Your Logbook Entries have been archived.  Thank you.",
                                   "Your Archive Logbook Entries have been deleted.  Thank you.",
                                   "Your Event Entries have been deleted.  Thank you.",
                                   "Your Profile Entries have been deleted.  Thank you."};
// Places in the rights text, counted from 1. They do not rise with the index: button 1 looks at
// place 4, button 2 at place 3.
const qint16 kRightPositions[4] = {2, 4, 3, 6};

class MaintenanceButtonsTest : public ConfigOptTest
{
protected:
    void TearDown() override
    {
        // The logon belongs to the whole session, so it is cleared before the next test can
        // inherit an administrator's rights.
        gSession.clearLogon();
        ConfigOptTest::TearDown();
    }
    // A member whose "Maintenance" rights hold only the given position.
    void memberWithRight(qint16 position)
    {
        // The rights row below is stored under the same number; with different ones the member
        // would have no rights at all.
        gConciergeID = 42;
        // Neither administrator nor restricted, so that the stored rights decide.
        StoreLogonFlags(false, false);
        QString rights(10, QLatin1Char('0'));
        // Position 0 leaves ten zeros, a member without rights. Others count from 1, so position 4
        // sets index 3 and gives "0001000000".
        if (position > 0)
            rights[position - 1] = QLatin1Char('1');
        // The helper runs once per button for the same member, so the row of the previous call has
        // to go first.
        Sql::exec(db(), QStringLiteral("DELETE FROM VazuzedavUdar WHERE ConciergeID = 42"));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Maintenance) VALUES (42, ?)"),
                              {rights}));
    }
};

// MemberWithOtherRights holds nine of the ten rights, lacking just the one the button asks for.
// That shows more than a member with none: no neighbouring right may open the button.
enum class User { Administrator, Restricted, MemberWithRight, MemberWithOtherRights };

struct RightsCase
{
    const char* name;
    User user;
    bool authorizePurge;
    bool allowed;
};

// With gAuthorizePurge off, administrators, restricted users and members holding the right get
// through; with it on, the administrator alone does. The date fields are kept empty, so an allowed
// click ends at the request for a date and the 28 combinations run without a purge.
TEST_P(MaintenanceButtonsTest, EachButtonChecksItsMaintenanceRight)
{
    const RightsCase cases[] = {
        {"administrator", User::Administrator, false, true},
        {"restricted user", User::Restricted, false, true},
        {"member with the right", User::MemberWithRight, false, true},
        {"member with the other rights only", User::MemberWithOtherRights, false, false},
        {"administrator, authorised purge", User::Administrator, true, true},
        {"member with the right, authorised purge", User::MemberWithRight, true, false},
        {"restricted user, authorised purge", User::Restricted, true, false},
    };
    // One window serves all the cases, so the rights have to be judged at the click and not once
    // at loading.
    auto window = open();
    for (const RightsCase& item : cases) {
        for (int index = 0; index < 4; ++index) {
            SCOPED_TRACE(std::string(item.name) + ", button " + std::to_string(index));
            gAuthorizePurge = item.authorizePurge;
            switch (item.user) {
            case User::Administrator:
                StoreLogonFlags(true, false);
                break;
            case User::Restricted:
                StoreLogonFlags(false, true);
                break;
            case User::MemberWithRight:
                memberWithRight(kRightPositions[index]);
                break;
            case User::MemberWithOtherRights:
                // Sets the logon and makes sure a row exists for the update that follows. For
                // button 0, whose right is at place 2, the update stores "1011111111".
                memberWithRight(0);
                Sql::exec(db(), QStringLiteral("UPDATE VazuzedavUdar SET Maintenance = ? WHERE ConciergeID = 42"),
                          {QStringLiteral("1111111111").replace(kRightPositions[index] - 1, 1, QLatin1Char('0'))});
                break;
            }
            prompt.clear();
            window->txtSelect[index]->clear();
            prompt.answer(Answer::Ok);
            window->cmdSQLMaint_Click(index);
            EXPECT_EQ(prompt.texts(), QStringList{QString::fromLatin1(item.allowed ? kRequests[index] : kRefusals[index])});
        }
    }
}

struct DateCase
{
    const char* name;
    QString dateText;
    std::optional<Answer> answer; // the confirmation; nothing: no question
    QString expectedMessage;      // the box after the question, or the only box
};

// Button 1 stands for all four, and 2024/03/05 serves as today. A future date or an unreadable one
// is turned down before the question is asked. Today's date is still accepted, and a No ends the
// matter without a further box.
TEST_P(MaintenanceButtonsTest, TheDateAndTheAnswerDecideWhatRuns)
{
    // Makes the user an administrator and hands the restricted flag back unchanged, so rights do
    // not stand in the way of the date checks.
    StoreLogonFlags(true, gRestricted);
    const QString today = Vb::shortDate(QDate(2024, 3, 5));
    const DateCase cases[] = {
        {"tomorrow", Vb::shortDate(QDate(2024, 3, 6)), std::nullopt, kFuture},
        {"no date", QStringLiteral("soon"), std::nullopt, QString::fromLatin1(kRequests[1])},
        {"today, No", today, Answer::No, QString()},
        {"today, Yes", today, Answer::Yes, QString::fromLatin1(kSuccesses[1])},
    };
    auto window = open();
    for (const DateCase& item : cases) {
        SCOPED_TRACE(item.name);
        prompt.clear();
        window->txtSelect[1]->setText(item.dateText);
        // Queued in the order of the boxes: first the answer to the question, then Ok for the
        // message. With tomorrow's date there is no question, so Ok alone is queued.
        if (item.answer)
            prompt.answer(*item.answer);
        if (!item.expectedMessage.isEmpty())
            prompt.answer(Answer::Ok);
        window->cmdSQLMaint_Click(1);
        QStringList expected;
        if (item.answer)
            expected << QStringLiteral("Press <Yes> to DELETE all Log ARCHIVE Entries prior to ") + today +
                            QStringLiteral(".\rPress <No> if you DO NOT wish to delete the Log ARCHIVE Entries.");
        if (!item.expectedMessage.isEmpty())
            expected << item.expectedMessage;
        EXPECT_EQ(prompt.texts(), expected);
        // An answer left over would mean that an expected box did not open.
        EXPECT_EQ(prompt.pendingAnswers(), 0);
    }
}

TEST_P(MaintenanceButtonsTest, EveryButtonAsksItsQuestionAndReportsSuccess)
{
    StoreLogonFlags(true, gRestricted);
    auto window = open();
    const QString date = Vb::shortDate(QDate(2024, 3, 1));
    // Written out one by one because they differ in more than the noun: the profile question
    // speaks of guests who departed and has two line breaks before <No>, where the others have
    // one.
    const QString questions[4] = {
        QStringLiteral("Press <Yes> to ARCHIVE all Logbook Entries PRIOR to ") + date +
            QStringLiteral(".\rPress <No> if you DO NOT wish to archive the Logbook Entries."),
        QStringLiteral("Press <Yes> to DELETE all Log ARCHIVE Entries prior to ") + date +
            QStringLiteral(".\rPress <No> if you DO NOT wish to delete the Log ARCHIVE Entries."),
        QStringLiteral("Press <Yes> to DELETE all Event Entries prior to ") + date +
            QStringLiteral(".\rPress <No> if you DO NOT wish to delete the Event Entries."),
        QStringLiteral("Press <Yes> to DELETE all Profile Entries who departed PRIOR to ") + date +
            QStringLiteral(".\r\rPress <No> if you DO NOT wish to delete the Guest Profile Entries."),
    };
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        prompt.clear();
        window->txtSelect[index]->setText(date);
        prompt.answer(Answer::Yes).answer(Answer::Ok);
        window->cmdSQLMaint_Click(index);
        EXPECT_EQ(prompt.texts(), (QStringList{questions[index], QString::fromLatin1(kSuccesses[index])}));
    }

    // A chosen profile type is named in upper case; "No Filter" is no choice.
    window->cboProfileType->clear();
    window->cboProfileType->addItems({QStringLiteral("No Filter"), QStringLiteral("Vip Guest")});
    for (const auto& [entry, question] :
         {std::pair{1, QString(QStringLiteral("Press <Yes> to DELETE all Profile Entries of the Profile Type:  \rVIP "
                                              "GUEST who departed PRIOR to ") +
                               date +
                               QStringLiteral(".\r\rPress <No> if you DO NOT wish to delete the Guest Profile Entries."))},
          std::pair{0, questions[3]}}) {
        prompt.clear();
        window->cboProfileType->setCurrentIndex(entry);
        // Only the wording of the question is of interest here, and with No nothing is deleted.
        prompt.answer(Answer::No);
        window->cmdSQLMaint_Click(3);
        EXPECT_EQ(prompt.texts(), QStringList{question});
    }
}

// The archiving button purges messages and diary notes as well as moving entries. With DayNotes
// missing, that later step fails, and its error must come in place of the success text, although
// the user had confirmed.
TEST_P(MaintenanceButtonsTest, AFailedStepOfTheArchivingShowsNoSuccess)
{
    StoreLogonFlags(true, gRestricted);
    auto window = open();
    window->txtSelect[0]->setText(Vb::shortDate(QDate(2024, 3, 1)));
    // Kept alive to the end of the test, so the table is still missing when the button is clicked.
    MissingTable notes(db(), QStringLiteral("DayNotes"));
    prompt.answer(Answer::Yes).answer(Answer::Ok);
    window->cmdSQLMaint_Click(0);
    ASSERT_EQ(prompt.texts().size(), 2);
    EXPECT_TRUE(prompt.texts().at(1).contains(QStringLiteral("Occurred at:  PurgeMessages of Module modDatabase")));
}

// The all-staff message-centre page.
TEST_P(MaintenanceButtonsTest, CreateWritesTheTemplatePageOnceAndEditOpensIt)
{
    // The page goes into this folder, and Create does not make it: the next test leaves it out and
    // the writing fails.
    QDir().mkpath(gNetworkPath + QStringLiteral("WebPages"));
    auto window = open();
    EXPECT_TRUE(window->cmdCreateCenter->isEnabled());
    EXPECT_FALSE(window->cmdEditCenter->isEnabled());

    prompt.answer(Answer::Ok);
    // Calling the handler directly gets round the disabled button, so the handler's own check for
    // the page is tested as well.
    window->cmdEditCenter_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You have not created your Zedodidur Message Center.  There "
                                                         "is nothing to edit.  Thank you.")});
    EXPECT_TRUE(prompt.modalWindows().isEmpty());

    prompt.clear();
    prompt.answer(Answer::Ok);
    window->cmdCreateCenter_Click();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().startsWith(QStringLiteral("You should add a link to your ") + gNetworkPath +
                                                  QStringLiteral("WebPages/Index.htm file to access the \r")));
    QFile page(GeneralMessagePagePath());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The page is the template in Latin-1 with one CR LF after it. Comparing all the bytes would
    // also show a template written twice.
    EXPECT_EQ(page.readAll(), MessageCenterTemplate().toLatin1() + QByteArray("\r\n"));
    page.close();
    EXPECT_FALSE(window->cmdCreateCenter->isEnabled());
    EXPECT_TRUE(window->cmdEditCenter->isEnabled());
    EXPECT_TRUE(window->chkReplaceWB->isEnabled());

    prompt.clear();
    QString edited;
    // Stands in for the user in front of the editor window and notes which page it was opened
    // with. If some other window opened, edited would stay empty and the comparison below would
    // fail.
    prompt.onModal([&edited](QObject* opened) {
        if (const auto* editor = qobject_cast<frmEditMsgCtr*>(opened))
            edited = editor->pageFile();
        return 0;
    });
    window->cmdEditCenter_Click();
    EXPECT_EQ(prompt.modalWindows().size(), 1);
    EXPECT_EQ(edited, GeneralMessagePagePath());

    // A page another desk wrote meanwhile is kept with its messages.
    auto second = std::make_unique<frmConfigOpt>();
    // A window loaded when the page already exists starts with Create disabled, so the state is
    // taken from the file and not from this program's own click.
    second->Form_Load();
    EXPECT_FALSE(second->cmdCreateCenter->isEnabled());
    // WriteOnly empties the file first, so the template is gone and only the other desk's text is
    // left. Create must then find a page and keep it, whatever it contains.
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("messages of another desk");
    page.close();
    prompt.clear();
    prompt.answer(Answer::Ok);
    window->cmdCreateCenter_Click();
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), QByteArray("messages of another desk"));
}

// After the failure the buttons must be as before the click: Create enabled, so that it can be
// tried again, and Edit disabled, as there is nothing to open.
TEST_P(MaintenanceButtonsTest, APageThatCannotBeWrittenIsNotReportedAsCreated)
{
    // No WebPages folder in the network data folder.
    auto window = open();
    prompt.answer(Answer::Ok);
    window->cmdCreateCenter_Click();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().startsWith(QStringLiteral("The file: ") + GeneralMessagePagePath() +
                                                  QStringLiteral(" could not be created.")));
    EXPECT_TRUE(window->cmdCreateCenter->isEnabled());
    EXPECT_FALSE(window->cmdEditCenter->isEnabled());
    EXPECT_FALSE(FileExists(GeneralMessagePagePath()));
}

// Two desks pressing Create at once.
const char* const kMaintenanceButtonsRaceDatabase = "QUORVEL_PAGE_RACE_DATABASE";
// Doubles as the switch: without it the program below skips itself.
const char* const kMaintenanceButtonsRaceFolder = "QUORVEL_PAGE_RACE_FOLDER";
const char* const kMaintenanceButtonsRaceTag = "QUORVEL_PAGE_RACE_TAG";
// Each round has a folder of its own, round0 to round5, and so starts without a page.
constexpr int kMaintenanceButtonsRaceRounds = 6;
// The administrator both desks log on as, stored by the test that starts them.
constexpr qint32 kRaceAdministrator = 77;
const QString kRaceAdministratorName = QStringLiteral("Page Race Admin");

TEST(MessagePageRaceProgram, CreatesThePageEachRoundWhenStartedAsARaceProgram)
{
    const QString folder = qEnvironmentVariable(kMaintenanceButtonsRaceFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as a program of the page creation race test";
    ScriptedPrompt prompt;
    // Which box a desk gets depends on who comes first, so none can be scripted and any is
    // accepted.
    prompt.allowUnexpected();
    QString error;
    ASSERT_TRUE(Db::open(qEnvironmentVariable(kMaintenanceButtonsRaceDatabase), Db::kMain, &error))
        << error.toStdString();
    gConciergeID = kRaceAdministrator;
    gConciergeName = kRaceAdministratorName;
    const QString tag = qEnvironmentVariable(kMaintenanceButtonsRaceTag);
    for (int round = 0; round < kMaintenanceButtonsRaceRounds; ++round) {
        gNetworkPath = folder + QStringLiteral("round") + QString::number(round) + QLatin1Char('/');
        frmConfigOpt window;
        // Loaded before the meeting, while neither desk has pressed Create in this round. Both
        // windows therefore start from a folder without a page, which is the state the race needs.
        window.Form_Load();
        ASSERT_TRUE(MeetOtherProgram(folder, round, tag));
        window.cmdCreateCenter_Click();
        // Holds for the winner and the loser alike, since a page exists for both by now.
        EXPECT_TRUE(window.cmdEditCenter->isEnabled());
        // The winner's messages arrive before the other desk looks again.
        MessagePageLock lock(MessagePagesFolder());
        // Under the lock the mark cannot fall into the middle of the other desk's work on the
        // page. The file is declared after the lock and so is closed first, which puts the mark on
        // disk before the lock is let go.
        ASSERT_TRUE(lock.isLocked());
        QFile page(GeneralMessagePagePath());
        ASSERT_TRUE(page.open(QIODevice::Append));
        page.write(tag.toLatin1());
    }
}

TEST_P(MaintenanceButtonsTest, TwoDesksCreatingThePageAtOnceMakeOnePage)
{
    const QString folder = TestScratchFolder(QStringLiteral("page-race"));
    // Made before the programs start, because without its WebPages folder a round could not create
    // a page at all.
    for (int round = 0; round < kMaintenanceButtonsRaceRounds; ++round)
        QDir().mkpath(folder + QStringLiteral("round") + QString::number(round) + QStringLiteral("/WebPages"));
    LogOnStored(kRaceAdministrator, kRaceAdministratorName, QStringLiteral("PR"), true);
    RunTwoRacePrograms(QStringLiteral("MessagePageRaceProgram.*"), kMaintenanceButtonsRaceDatabase, gConnectString,
                       kMaintenanceButtonsRaceFolder, folder, kMaintenanceButtonsRaceTag);
    // A desk that wrote the template again over a marked page would wipe out the other's mark,
    // leaving one letter instead of two. Which letter comes first is open, so both orders are
    // accepted.
    const QByteArray created = MessageCenterTemplate().toLatin1() + QByteArray("\r\n");
    for (int round = 0; round < kMaintenanceButtonsRaceRounds; ++round) {
        QFile page(folder + QStringLiteral("round") + QString::number(round) + QStringLiteral("/WebPages/Messages.htm"));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QByteArray bytes = page.readAll();
        // One template, then both desks' marks: neither desk replaced the other's page.
        EXPECT_TRUE(bytes == created + "AB" || bytes == created + "BA") << bytes.toStdString();
    }
}

// Instantiates the TEST_P cases above; the race program is a plain TEST and does not depend on it.
QUORVEL_DB_TEST_SUITE(MaintenanceButtonsTest);

} // namespace
