// The scheduling-exceptions window driven as a manager does, over the providers tab that opens it.
#include "CloseWays.h"
#include "MissingTable.h"
#include "StaffLogon.h"
#include "TimedServicesFixture.h"

#include <common/ClickLabel.h>
#include <common/MSFlexGrid.h>
#include <options/frmAbout.h>
#include <timedservices/frmTSPSchedule.h>
#include <timedservices/frmTimedService.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Five spaces, as wide as "08:00", so a day without hours fills the same room as a worked day. The
// tests expect it both in the calendar grid's cells and in the slice that stored() cuts from
// StartArray.
const QString kBlank = QStringLiteral("     ");

// Holds one provider, Ann, and up to two windows. The tests call the windows' handlers directly,
// then compare three things: the boxes shown, the widgets' texts and the rows in ProviderSchedule.
// The exceptions window is built on the providers tab, so the tab has to exist first and go last.
class frmTSPScheduleTest : public TimedServicesFixture
{
protected:
    void SetUp() override
    {
        TimedServicesFixture::SetUp();
        gConciergeName = QStringLiteral("Ada Admin");
        StoreLogonFlags(true, gRestricted);
        // Days are numbered from Sunday as 1, so 2 and 3 are Monday and Tuesday. That is the
        // default week the providers tab later shows as "0110000".
        ann =
            addProvider(QStringLiteral("Ann"), MakeWeek({{2, Hours("09:00", "17:00")}, {3, Hours("09:00", "17:00")}}));
    }
    void TearDown() override
    {
        // The window goes before the tab. It holds a reference to the tab and is its child, and a
        // Qt parent deletes its children, so destroying the tab first would leave this pointer to
        // delete the window a second time.
        schedules.reset();
        tab.reset();
        // The logo test replaces this function, which is reached through a static and so outlives
        // the fixture. Putting it back keeps a later test from running under another program name.
        frmTSPSchedule::programName() = [] { return QStringLiteral("Kestal"); };
        gSession.clearLogon();
        TimedServicesFixture::TearDown();
    }
    // The providers tab with Ann chosen, and the exceptions window opened over it.
    frmTSPSchedule& open()
    {
        // Assigning here destroys a tab left from an earlier call. A test that opens twice must
        // therefore reset schedules itself beforehand.
        tab = std::make_unique<frmTimedService>();
        tab->Form_Load();
        tab->tbsTab->setCurrentIndex(3);
        // Ann is the only provider these tests add, so she is row 0. She is chosen before the
        // window is built, because the window shows the provider selected on the tab.
        tab->lstProvider->setCurrentRow(0);
        schedules = std::make_unique<frmTSPSchedule>(*tab, tab.get());
        schedules->Form_Load();
        return *schedules;
    }
    // Row 0 is the heading, so the cells are read from row 1. A grid with nothing listed has
    // Rows() of 1 and gives an empty list.
    static QStringList column(const MSFlexGrid* grid, int col)
    {
        QStringList cells;
        for (int row = 1; row < grid->Rows(); ++row)
            cells << grid->TextMatrix(row, col);
        return cells;
    }
    // The mouse cell is set before the signal goes out, so that the handler finds the row meant.
    // Row 0 stands for a click on the heading.
    static void click(MSFlexGrid* grid, int row)
    {
        grid->setMouseCell(row, 0);
        Q_EMIT grid->Click();
    }
    // The texts of the boxes the action shows, each answered with 'answer'.
    QStringList boxes(const std::function<void()>& action, Prompt::Answer answer = Prompt::Answer::Ok, int count = 1)
    {
        // Texts from earlier actions are dropped first, so the result holds just what this action
        // showed, and an empty list means it showed no box. Answers are queued before the action
        // runs, since the boxes come up inside it.
        prompt.clear();
        for (int i = 0; i < count; ++i)
            prompt.answer(answer);
        action();
        return prompt.texts();
    }
    // "start|end|flags|Monday's start" of Ann's rows of the kind.
    QStringList stored(bool masters)
    {
        // SUBSTR counts from 1 and each day takes five characters, so Sunday is 1 to 5 and Monday
        // starts at 6. Dates stored as yyyy/mm/dd sort by time even as text, with 9999/12/31 last.
        // Masters carry the word Master as StartDate and their name as EndDate, so they come out
        // by name.
        return rows(
            QStringLiteral("SELECT StartDate, EndDate, WorkSchedule, SUBSTR(StartArray, 6, 5) FROM "
                           "ProviderSchedule WHERE ProvidersID = ") +
            QString::number(ann) +
            (masters ? QStringLiteral(" AND StartDate = 'Master'") : QStringLiteral(" AND StartDate <> 'Master'")) +
            QStringLiteral(" ORDER BY StartDate, EndDate"));
    }
    // Ticks Monday and gives it 08:00 to 16:00 through "Set All".
    static void mondayOnly(frmTSPSchedule& w)
    {
        // All seven boxes are set, not just Monday's, so days ticked by a loaded schedule are
        // cleared too. The boxes count from 0 for Sunday, one less than the numbers MakeWeek
        // takes.
        for (int day = 0; day < 7; ++day)
            w.chkOnOff[day]->setChecked(day == 1);
        // The boxes go in pairs of hour and minute: 8 and 0 give the start 08:00, 16 and 0 the end
        // 16:00. The other two pairs stay at their first entry.
        const int picks[] = {8, 0, 16, 0, 0, 0, 0, 0};
        for (int i = 0; i < 8; ++i) {
            w.cboTime[i]->setCurrentIndex(picks[i]);
            // The handler is called by hand because a combo box sends no change signal when it is
            // set to the index it already has, as happens with the zeros.
            w.cboTime_Click(i);
        }
        // Index 1 is "Set All", which gives the picked times to the ticked days in the editor.
        // Nothing reaches the database until index 2 saves an exception or index 3 a master.
        w.cmdSaveP_Click(1);
    }

    qint32 ann = 0;
    // Declared before schedules on purpose: members are destroyed in reverse order, so the window
    // goes first even without the resets in TearDown.
    std::unique_ptr<frmTimedService> tab;
    std::unique_ptr<frmTSPSchedule> schedules;
};

TEST_P(frmTSPScheduleTest, OpeningShowsTheProvidersListsAndAnEmptyEditor)
{
    addSchedule(ann, QStringLiteral("Master"), QStringLiteral("Summer"), {});
    addSchedule(ann, QStringLiteral("Master"), QStringLiteral("autumn"), {});
    addSchedule(ann, QStringLiteral("2010/03/01"), QStringLiteral("2010/03/05"), {});
    addSchedule(ann, QStringLiteral("2011/03/01"), kOpenEndDate, {});
    frmTSPSchedule& w = open();
    EXPECT_EQ(w.lblName->text(), QStringLiteral("Ann"));
    // The masters were added with Summer first, and an order by character code would keep it
    // there, since capitals precede small letters. Expecting autumn first pins a sort that ignores
    // case.
    EXPECT_EQ(column(w.grdMPS, 1), TextList({"autumn", "Summer"}));
    // Exceptions run the other way from masters' names: the latest start comes first. Tests that
    // click a row by number depend on this.
    EXPECT_EQ(column(w.grdScheduleDates, 0), TextList({"2011/03/01", "2010/03/01"}));
    EXPECT_EQ(column(w.grdScheduleDates, 1), TextList({"9999/12/31", "2010/03/05"}));
    for (QLabel* time : {w.lblStartP, w.lblEndP, w.lblStartM, w.lblEndM})
        EXPECT_EQ(time->text(), QStringLiteral("00:00"));
    EXPECT_EQ(w.lblWS->text(), QStringLiteral("0000000"));
    EXPECT_EQ(w.lblMPS->text(), QStringLiteral("0"));
    EXPECT_EQ(w.lblPScheduleID->text(), QStringLiteral("0"));
    // With the heading in row 0, a day's row equals its number from Sunday as 1, so Wednesday is
    // row 4.
    EXPECT_EQ(w.grdCalSchedule->TextMatrix(4, 0), QStringLiteral("Wednesday"));
    // Before any click "Set Day" works on Sunday.
    EXPECT_EQ(
        boxes([&] { w.cmdSaveP_Click(0); }),
        QStringList{QStringLiteral("The Provider is not scheduled to work on this day of the week.  Thank you.")});
}

TEST_P(frmTSPScheduleTest, AnExceptionSaveChecksItsDatesInOrderAndAnEmptyThroughDateMakesOneDay)
{
    struct Case
    {
        const char* start;
        const char* through;
        const char* message; // "" for a save
        const char* stored;  // the dates stored by a save
    };
    // Both dates are empty in the first case, yet the message is about the start, which shows that
    // it is checked first. The blanks around " 3/12/2010 " are trimmed, and a through date of
    // blanks counts as empty, giving 2010/03/12 for both ends.
    const Case cases[] = {
        {"", "", "Please enter a valid Starting Date for this Schedule Exception.  Thank you.", ""},
        {"3/45/2010", "", "Please enter a valid Starting Date for this Schedule Exception.  Thank you.", ""},
        {"3/10/2010", "soon", "Please enter a valid Through Date for this  Schedule Exception.  Thank you.", ""},
        {"3/10/2010", "3/9/2010", "The Through Date must be Equal to or Later than the Starting Date.  Thank you.", ""},
        {"3/10/2010", "3/10/2010", "", "2010/03/10|2010/03/10"},
        {" 3/12/2010 ", "  ", "", "2010/03/12|2010/03/12"},
        {"3/14/2010", "4/2/2010", "", "2010/03/14|2010/04/02"},
    };
    frmTSPSchedule& w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start + std::string(" to ") + c.through);
        // Taken anew for each case, because the cases share one window and one table and the rows
        // of earlier saves stay.
        const QStringList before = stored(false);
        w.txtSelect[0]->setText(QLatin1String(c.start));
        w.txtSelect[1]->setText(QLatin1String(c.through));
        // Needed in every round, since a successful save empties the editor, days and times
        // included.
        mondayOnly(w);
        const QStringList shown = boxes([&] { w.cmdSaveP_Click(2); });
        if (*c.message) {
            EXPECT_EQ(shown, QStringList{QLatin1String(c.message)});
            EXPECT_EQ(stored(false), before);
            EXPECT_EQ(w.txtSelect[0]->text(), QLatin1String(c.start)) << "a refused save keeps the editor";
            continue;
        }
        EXPECT_TRUE(shown.isEmpty());
        // Looks for one row among several, as the saves pile up. The flags 0100000 and the start
        // 08:00 are what mondayOnly() entered.
        EXPECT_TRUE(stored(false).contains(QLatin1String(c.stored) + QStringLiteral("|0100000|08:00")));
        EXPECT_TRUE(w.txtSelect[0]->text().isEmpty()) << "a save clears the editor";
        // One is taken off for the heading row, so that both grids can be compared with the number
        // of stored exceptions.
        EXPECT_EQ(w.grdScheduleDates->Rows() - 1, stored(false).size());
        EXPECT_EQ(tab->grdScheduleDates->Rows() - 1, stored(false).size()) << "the providers tab lists it too";
    }
}

TEST_P(frmTSPScheduleTest, AStoredExceptionIsReSavedWithItsDatesAndAnOpenEndStaysOpen)
{
    addSchedule(ann, QStringLiteral("2010/03/01"), kOpenEndDate, MakeWeek({{4, Hours("10:00", "12:00")}}));
    addSchedule(ann, QStringLiteral("2009/05/02"), QStringLiteral("2009/05/09"), {});
    frmTSPSchedule& w = open();
    // Row 1 is the exception of 2010, because the list puts the latest first although the one of
    // 2009 was added after it.
    click(w.grdScheduleDates, 1);
    EXPECT_EQ(w.txtSelect[0]->text(), QStringLiteral("3/01/2010"));
    // An open end, stored as 9999/12/31, appears as an empty box. For a new exception an empty box
    // means a single day, so the save has to tell a loaded exception from a new one.
    EXPECT_TRUE(w.txtSelect[1]->text().isEmpty());
    EXPECT_TRUE(w.txtSelect[0]->isReadOnly());
    EXPECT_FALSE(w.picDropDown[1]->isEnabled());
    EXPECT_EQ(w.lblWS->text(), QStringLiteral("0001000"));
    EXPECT_EQ(w.grdCalSchedule->TextMatrix(4, 1), QStringLiteral("10:00"));
    mondayOnly(w);
    EXPECT_TRUE(boxes([&] { w.cmdSaveP_Click(2); }).isEmpty());
    // The through box was empty at the save and the end is still 9999/12/31, not 2010/03/01. The
    // row was changed in place, and the exception of 2009 is untouched.
    EXPECT_EQ(stored(false), TextList({"2009/05/02|2009/05/09|0000000|     ", "2010/03/01|9999/12/31|0100000|08:00"}));
    EXPECT_FALSE(w.txtSelect[0]->isReadOnly());

    click(w.grdScheduleDates, 2);
    EXPECT_EQ(w.txtSelect[1]->text(), QStringLiteral("5/09/2009"));
    // "Save Master Schedule" from a loaded exception stores a new master of its pattern.
    EXPECT_TRUE(boxes([&] { w.cmdSaveP_Click(3); }).isEmpty());
    EXPECT_EQ(stored(true), TextList({"Master||0000000|     "}));
    // A click on the heading clears the editor and selects nothing.
    click(w.grdScheduleDates, 0);
    EXPECT_EQ(w.lblPScheduleID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w.txtSelect[0]->text().isEmpty());
}

TEST_P(frmTSPScheduleTest, AMasterIsSavedAsTypedSelectedWithoutDatesAndAFailedSaveKeepsTheEditor)
{
    frmTSPSchedule& w = open();
    // The apostrophe would end a quoted SQL text early if the name were put into the statement as
    // it is, so this name checks that it is stored and read back whole.
    w.txtMPS->setText(QStringLiteral("O'Brien's week"));
    mondayOnly(w);
    EXPECT_TRUE(boxes([&] { w.cmdSaveP_Click(3); }).isEmpty());
    EXPECT_EQ(stored(true), TextList({"Master|O'Brien's week|0100000|08:00"}));
    EXPECT_EQ(column(w.grdMPS, 1), TextList({"O'Brien's week"}));
    EXPECT_TRUE(w.txtMPS->text().isEmpty());

    click(w.grdMPS, 1);
    EXPECT_EQ(w.txtMPS->text(), QStringLiteral("O'Brien's week"));
    // The row's id, above 0 while a master is loaded; 0 stands for none chosen.
    EXPECT_GT(w.lblMPS->text().toInt(), 0);
    EXPECT_TRUE(w.txtSelect[0]->text().isEmpty());
    EXPECT_TRUE(w.txtSelect[1]->text().isEmpty()) << "a master's name is no through date";
    EXPECT_TRUE(w.txtSelect[1]->isReadOnly());
    // A loaded master leaves both date boxes empty, so saving it as an exception stops at the
    // check of the starting date.
    EXPECT_EQ(
        boxes([&] { w.cmdSaveP_Click(2); }),
        QStringList{QStringLiteral("Please enter a valid Starting Date for this Schedule Exception.  Thank you.")});

    w.txtMPS->setText(QStringLiteral("Winter"));
    {
        // The table is gone just while this object lives. The closing brace brings it back, which
        // is why the same save succeeds further down.
        MissingTable away(db(), QStringLiteral("ProviderSchedule"));
        const QStringList shown = boxes([&] { w.cmdSaveP_Click(3); });
        // An ASSERT, because at(0) on an empty list would abort the whole run instead of failing
        // this test.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.at(0).contains(QStringLiteral("Occurred at:  UpdateMasterSchedule of Module modDatabaseTS")));
    }
    EXPECT_EQ(w.txtMPS->text(), QStringLiteral("Winter"));
    // The id has to survive the failed save. Without it the next save would add a second master
    // instead of renaming the loaded one.
    EXPECT_GT(w.lblMPS->text().toInt(), 0);
    EXPECT_TRUE(boxes([&] { w.cmdSaveP_Click(3); }).isEmpty());
    // A single row is left: O'Brien's week became Winter, so the save after the failure updated
    // the loaded master.
    EXPECT_EQ(stored(true), TextList({"Master|Winter|0100000|08:00"}));
}

TEST_P(frmTSPScheduleTest, DeletesAskFirstAndRebuildTheListsHereAndOnTheProvidersTab)
{
    addSchedule(ann, QStringLiteral("Master"), QStringLiteral("A"), {});
    addSchedule(ann, QStringLiteral("2010/03/01"), QStringLiteral("2010/03/05"), {});
    addSchedule(ann, QStringLiteral("2011/03/01"), QStringLiteral("2011/03/05"), {});
    frmTSPSchedule& w = open();
    // With nothing selected the delete stops at a notice and asks no question, so the default
    // answer of Ok is enough.
    EXPECT_EQ(
        boxes([&] { w.cmdDelete_Click(0); }),
        QStringList{QStringLiteral("No Schedule Exception has been selected for deletion.\rNo action will occur.  "
                                   "Thank you.")});
    EXPECT_EQ(boxes([&] { w.cmdDelete_Click(1); }),
              QStringList{QStringLiteral("No Master Schedule has been selected for deletion.\rNo action will occur.  "
                                         "Thank you.")});

    // Row 2 is the exception of 2010/03/01, the older of the two, so the one of 2011 must remain
    // after the delete.
    click(w.grdScheduleDates, 2);
    EXPECT_EQ(boxes([&] { w.cmdDelete_Click(0); }, Prompt::Answer::No),
              QStringList{QStringLiteral("Press <Yes> to DELETE this Schedule Exception.\rPress <No> if you DO NOT "
                                         "wish to delete.")});
    EXPECT_EQ(stored(false).size(), 2);
    boxes([&] { w.cmdDelete_Click(0); }, Prompt::Answer::Yes);
    EXPECT_EQ(column(w.grdScheduleDates, 0), TextList({"2011/03/01"}));
    EXPECT_EQ(column(tab->grdScheduleDates, 0), TextList({"2011/03/01"}));
    // The editor forgets the id along with the row, so pressing delete again cannot aim at a
    // schedule that is gone.
    EXPECT_EQ(w.lblPScheduleID->text(), QStringLiteral("0"));

    click(w.grdMPS, 1);
    EXPECT_EQ(boxes([&] { w.cmdDelete_Click(1); }, Prompt::Answer::Yes),
              QStringList{QStringLiteral("Press <Yes> to DELETE this Master Schedule.\rPress <No> if you DO NOT "
                                         "wish to delete.")});
    // Just the heading row is left.
    EXPECT_EQ(w.grdMPS->Rows(), 1);
    EXPECT_TRUE(stored(true).isEmpty());
    EXPECT_EQ(stored(false).size(), 1);

    // A delete that fails says so.
    click(w.grdScheduleDates, 1);
    {
        MissingTable away(db(), QStringLiteral("ProviderSchedule"));
        // The first answer confirms the delete and the other two are there for the boxes that
        // report the failure. The report is looked for at index 1, after the question.
        const QStringList shown = boxes([&] { w.cmdDelete_Click(0); }, Prompt::Answer::Yes, 3);
        ASSERT_GE(shown.size(), 2);
        EXPECT_TRUE(
            shown.at(1).contains(QStringLiteral("Occurred at:  DeleteProviderSchedule of Module modDatabaseTS")));
    }
    EXPECT_EQ(stored(false).size(), 1);
}

TEST_P(frmTSPScheduleTest, TheWindowSavesAndDeletesTheScheduleItKeptWhateverItsHiddenLabelsSay)
{
    // The window keeps the exception or master chosen, the ticked days and the picked times as
    // values; its hidden labels are then made to name the other rows, every day and other hours.
    // The exceptions list the latest first: row 1 is 2011's.
    const qint32 decoy = addSchedule(ann, QStringLiteral("2010/03/01"), QStringLiteral("2010/03/05"), {});
    addSchedule(ann, QStringLiteral("2011/03/01"), QStringLiteral("2011/03/05"), {});
    addSchedule(ann, QStringLiteral("Master"), QStringLiteral("A"), {});
    const qint32 decoyMaster = addSchedule(ann, QStringLiteral("Master"), QStringLiteral("B"), {});
    frmTSPSchedule& w = open();
    // The ids are those of real rows, so a save or delete that read the labels would hit the decoy
    // and show up in the stored rows, where a made-up id might go unnoticed.
    const auto sayDecoy = [&] {
        w.lblPScheduleID->setText(QString::number(decoy));
        w.lblMPS->setText(QString::number(decoyMaster));
        w.lblWS->setText(QStringLiteral("1111111"));
        for (QLabel* time : {w.lblStartP, w.lblEndP, w.lblStartM, w.lblEndM})
            time->setText(QStringLiteral("01:00"));
    };
    const QString decoyRow = QStringLiteral("2010/03/01|2010/03/05|0000000|") + kBlank;

    // The order matters: the click and mondayOnly() fill the labels themselves, so the decoy
    // values go in last, right before the action under test.
    click(w.grdScheduleDates, 1);
    mondayOnly(w);
    sayDecoy();
    // "Set All" is pressed again with the labels claiming every day and 01:00. Monday still shows
    // 08:00, so the times come from the values kept and not from the labels.
    w.cmdSaveP_Click(1);
    EXPECT_EQ(w.grdCalSchedule->TextMatrix(2, 1), QStringLiteral("08:00"));
    EXPECT_TRUE(boxes([&] { w.cmdSaveP_Click(2); }).isEmpty());
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(stored(false), (QStringList{decoyRow, QStringLiteral("2011/03/01|2011/03/05|0100000|08:00")}));

    click(w.grdMPS, 1);
    ASSERT_EQ(w.txtMPS->text(), QStringLiteral("A"));
    mondayOnly(w);
    sayDecoy();
    w.txtMPS->setText(QStringLiteral("A2"));
    EXPECT_TRUE(boxes([&] { w.cmdSaveP_Click(3); }).isEmpty());
    EXPECT_EQ(stored(true), TextList({"Master|A2|0100000|08:00", "Master|B|0000000|     "}));

    // Each save or delete rebuilds the lists and clears the editor, so the row is clicked again,
    // and the labels are falsified again after the click.
    click(w.grdScheduleDates, 1);
    sayDecoy();
    boxes([&] { w.cmdDelete_Click(0); }, Prompt::Answer::Yes);
    EXPECT_EQ(stored(false), QStringList{decoyRow});
    click(w.grdMPS, 1);
    sayDecoy();
    boxes([&] { w.cmdDelete_Click(1); }, Prompt::Answer::Yes);
    EXPECT_EQ(stored(true), TextList({"Master|B|0000000|     "}));
}

TEST_P(frmTSPScheduleTest, TheRotationChecksMastersWeeksAndStartThenWritesTheWeeksOrNamesTheConflict)
{
    const QString weeksMessage = QStringLiteral("Please select the Number of Weeks.");
    const QString startMessage = QStringLiteral("Please enter a valid date for Weeks Starting On.  Thank you.");
    frmTSPSchedule& w = open();
    // Weeks and start are valid here, so the missing masters are the one thing left to refuse.
    w.txtWeeks->setText(QStringLiteral("2"));
    w.txtSelect[2]->setText(QStringLiteral("2010/03/07"));
    EXPECT_EQ(boxes([&] { w.cmdSaveP_Click(4); }),
              QStringList{QStringLiteral("There are no Master Schedules defined.")});

    // The two masters differ in their start, 08:00 for A and 09:00 for B, so each stored week
    // tells which master it came from.
    addSchedule(ann, QStringLiteral("Master"), QStringLiteral("A"), MakeWeek({{2, Hours("08:00", "16:00")}}));
    addSchedule(ann, QStringLiteral("Master"), QStringLiteral("B"), MakeWeek({{2, Hours("09:00", "16:00")}}));
    // The masters were written straight to the table after the window had opened, so its lists
    // must be loaded again before the rotation can find them.
    w.GetProviderSchedules(ann);
    struct Case
    {
        const char* weeks;
        const char* start;
        QString message;
    };
    // Each row has one wrong value beside a good one, so the message can be tied to it. Three
    // weeks fail because two masters cannot share them evenly; four pass that check and get as far
    // as the start date.
    const Case refusals[] = {
        {"", "2010/03/07", weeksMessage},
        {"0", "2010/03/07", weeksMessage},
        {"two", "2010/03/07", weeksMessage},
        {"2.5", "2010/03/07", weeksMessage},
        {"522", "2010/03/07", weeksMessage},
        {"3", "2010/03/07",
         QStringLiteral("The Number of Weeks must be a multiple of the number of Master Schedules.")},
        {"4", "", startMessage},
        {"4", "next week", startMessage},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(std::string(c.weeks) + " weeks from " + c.start);
        w.txtWeeks->setText(QLatin1String(c.weeks));
        w.txtSelect[2]->setText(QLatin1String(c.start));
        EXPECT_EQ(boxes([&] { w.cmdSaveP_Click(4); }), QStringList{c.message});
        EXPECT_TRUE(stored(false).isEmpty());
    }

    w.txtWeeks->setText(QStringLiteral("4"));
    // 10 March 2010 is a Wednesday. Setting the text is enough to move the box back to Sunday the
    // 7th, before any button is pressed.
    w.txtSelect[2]->setText(QStringLiteral("3/10/2010"));
    EXPECT_EQ(w.txtSelect[2]->text(), QStringLiteral("2010/03/07"));
    EXPECT_TRUE(boxes([&] { w.cmdSaveP_Click(4); }).isEmpty());
    // Four weeks over two masters run A, B, A, B, each from Sunday to Saturday: the first is 7 to
    // 13 March, the next starts on the 14th.
    EXPECT_EQ(stored(false), TextList({"2010/03/07|2010/03/13|0100000|08:00", "2010/03/14|2010/03/20|0100000|09:00",
                                       "2010/03/21|2010/03/27|0100000|08:00", "2010/03/28|2010/04/03|0100000|09:00"}));
    EXPECT_EQ(column(w.grdScheduleDates, 0).first(), QStringLiteral("2010/03/28"));
    // Four weeks and the heading row.
    EXPECT_EQ(tab->grdScheduleDates->Rows(), 5);
    EXPECT_EQ(w.txtWeeks->text(), QStringLiteral("4")) << "the rotation clears nothing";

    // Again over the same period: the first row from the top lying inside is the last week.
    EXPECT_EQ(boxes([&] { w.cmdSaveP_Click(4); }),
              QStringList{QStringLiteral("There is an Exception to the Default Schedule defined during the selected "
                                         "time frame.  Please see row number 1 in the grid above.")});
    // Still four, so the conflict is found before any week is written and a refused rotation
    // leaves no part of itself behind.
    EXPECT_EQ(stored(false).size(), 4);
}

TEST_P(frmTSPScheduleTest, WeeksStartingOnTurnsAFinishedDateIntoItsSundayAndLeavesTypingAlone)
{
    frmTSPSchedule& w = open();
    // A Saturday goes back six days and a Sunday stays where it is. "3/1" and "3/10/20" are steps
    // on the way to typing 3/10/2010; changing them would overwrite the box while the user is
    // still at the keys.
    const std::pair<const char*, const char*> cases[] = {
        {"3/10/2010", "2010/03/07"},
        {"2010/03/13", "2010/03/07"},
        {"2010/03/07", "2010/03/07"},
        {"3/1", "3/1"},
        {"3/10/20", "3/10/20"},
        {"2010/3/1", "2010/3/1"},
        {"soon", "soon"},
    };
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed);
        w.txtSelect[2]->setText(QLatin1String(typed));
        EXPECT_EQ(w.txtSelect[2]->text(), QLatin1String(shown));
    }
    w.txtSelect[0]->setText(QStringLiteral("3/10/2010"));
    EXPECT_EQ(w.txtSelect[0]->text(), QStringLiteral("3/10/2010")) << "only the rotation's box moves to a Sunday";
}

TEST_P(frmTSPScheduleTest, TheLogoOpensTheAboutWindowOnlyInKestal)
{
    frmTSPSchedule& w = open();
    // The spellings "kestal" and "Kestal2" show that the whole name must match, capitals included.
    for (const char* name : {"Kestal", "kestal", "Vantor", "Kestal2"}) {
        SCOPED_TRACE(name);
        frmTSPSchedule::programName() = [name] { return QLatin1String(name); };
        prompt.clear();
        const bool kestal = QLatin1String(name) == QLatin1String("Kestal");
        bool about = false;
        if (kestal)
            prompt.onModal([&](QObject* window) {
                // The handler stands in for the user at a modal window. The cast gives null for a
                // window of another class, so about becomes true just for the about window.
                about = qobject_cast<frmAbout*>(window) != nullptr;
                return 0;
            });
        w.imgLogo_Click();
        EXPECT_EQ(prompt.modalWindows().size(), kestal ? 1 : 0);
        EXPECT_EQ(about, kestal);
    }
}

TEST_P(frmTSPScheduleTest, TheProvidersTabPreviewsAnExceptionWithoutTouchingTheDefaultWeekAndOpensTheWindow)
{
    // The exception works on Saturday alone and Ann's default week on Monday and Tuesday. With no
    // day in common, a cell shows at once which of the two it came from.
    addSchedule(ann, QStringLiteral("2010/03/01"), QStringLiteral("2010/03/31"),
                MakeWeek({{7, Hours("10:00", "14:00", "12:00", "12:30")}}));
    tab = std::make_unique<frmTimedService>();
    tab->Form_Load();
    tab->tbsTab->setCurrentIndex(3);
    // No provider is chosen yet, so the button answers with a notice instead of opening the
    // window.
    EXPECT_EQ(boxes([&] { tab->cmdSaveP_Click(3); }), QStringList{QStringLiteral("Please select the Provider.")});

    tab->lstProvider->setCurrentRow(0);
    EXPECT_EQ(tab->lblWS->text(), QStringLiteral("0110000"));
    click(tab->grdScheduleDates, 1);
    EXPECT_EQ(tab->grdCalSchedule->TextMatrix(7, 1), QStringLiteral("10:00"));
    EXPECT_EQ(tab->grdCalSchedule->TextMatrix(7, 3), QStringLiteral("12:00"));
    EXPECT_EQ(tab->grdCalSchedule->TextMatrix(2, 1), kBlank);
    // A colour of -1 means the cell has none of its own, so any other value marks the day as
    // greyed.
    EXPECT_NE(tab->grdCalSchedule->cellForeColorAt(2, 0), -1) << "a day off is greyed";
    EXPECT_EQ(tab->grdCalSchedule->cellForeColorAt(7, 0), -1);
    EXPECT_EQ(tab->lblWS->text(), QStringLiteral("0110000")) << "the default week's days stay";
    EXPECT_TRUE(tab->chkOnOff[1]->isChecked());
    EXPECT_FALSE(tab->chkOnOff[6]->isChecked());
    // "Save" then stores the default week as it was.
    tab->optGender[0]->setChecked(true);
    tab->cmdSaveP_Click(2);
    // The preview of a Saturday exception must not leak into the provider's row: the saved flags
    // are still Monday and Tuesday.
    EXPECT_EQ(rows(QStringLiteral("SELECT WorkSchedule FROM Providers")), TextList({"0110000"}));

    tab->lstProvider->setCurrentRow(0);
    QString opened;
    // What the test needs is copied into a string while the window is up, so nothing depends on
    // the window still existing after the call returns.
    prompt.onModal([&](QObject* window) {
        if (auto* schedules = qobject_cast<frmTSPSchedule*>(window))
            opened =
                schedules->lblName->text() + QLatin1Char('|') + QString::number(schedules->grdScheduleDates->Rows());
        return 0;
    });
    tab->cmdSaveP_Click(3);
    // Two rows: the heading and Ann's one exception.
    EXPECT_EQ(opened, QStringLiteral("Ann|2"));
}

} // namespace

TEST_P(frmTSPScheduleTest, ClosingWithATypedExceptionAsksAndEachAnswerDoesWhatItSays)
{
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        schedules.reset(); // the window belongs to the tab the next opening replaces
        frmTSPSchedule& w = open();
        w.show();
        w.txtSelect[0]->setText(QStringLiteral("3/10/2010"));
        mondayOnly(w);
        closeAnswering(prompt, &w, way, answer, [&] { w.cmdClose_Click(); });
        // Yes saves through the same path as the button, so the empty through date again makes a
        // one-day exception. No and Cancel must store nothing.
        EXPECT_EQ(stored(false),
                  answer == Prompt::Answer::Yes ? TextList({"2010/03/10|2010/03/10|0100000|08:00"}) : QStringList());
        EXPECT_EQ(w.isVisible(), answer == Prompt::Answer::Cancel);
        // Only a save empties the editor. After No the window is closed, but its box still holds
        // the typed date.
        EXPECT_EQ(w.txtSelect[0]->text(), answer == Prompt::Answer::Yes ? QString() : QStringLiteral("3/10/2010"));
        // Each round expects its own row or none at all, so the table is emptied before the next
        // way of closing is tried.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM ProviderSchedule")));
    });

    // A master's name alone is saved as a master; a loaded exception looked at asks nothing.
    addSchedule(ann, QStringLiteral("2010/03/01"), QStringLiteral("2010/03/05"), WeekSchedule());
    schedules.reset();
    frmTSPSchedule& w = open();
    w.show();
    click(w.grdScheduleDates, 1);
    // Drops the questions asked in the rounds above, so that the check for no messages covers this
    // close alone.
    prompt.clear();
    w.reject();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
    schedules.reset();
    frmTSPSchedule& again = open();
    again.show();
    again.txtMPS->setText(QStringLiteral("Winter"));
    prompt.answer(Prompt::Answer::Yes);
    again.reject();
    // No day was ticked, so the master is stored with seven zeros and a blank Monday: a name by
    // itself counts as something to save.
    EXPECT_EQ(stored(true), TextList({"Master|Winter|0000000|     "}));
    EXPECT_FALSE(again.isVisible());
}

// TEST_P bodies run only once their suite is instantiated, so this line has to stay and name the
// same fixture class.
QUORVEL_DB_TEST_SUITE(frmTSPScheduleTest);
