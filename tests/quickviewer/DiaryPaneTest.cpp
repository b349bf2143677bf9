/*
 * Tests the diary pane and the three-month calendar of frmQuickViewer with the clock held at one
 * moment, so that dates, weekdays and the dashboard can be compared with fixed text. A test stores
 * notes or events, opens the diary through the fixture, fills the controls and calls the handlers
 * a click would reach. It then compares the grid, the message boxes and the rows of DayNotes. The
 * window is built on first use, after the data it loads, and the teardown removes the clock, pane
 * and logon settings that would otherwise reach other tests.
 */
#include <quickviewer/DiaryPane.h>
#include <quickviewer/DocumentStore.h>
#include <quickviewer/QuarterCalendar.h>
#include <quickviewer/frmQuickViewer.h>
#include <printing/frmPrintObj.h>

#include "CloseWays.h"
#include "DbTest.h"
#include "QueryRows.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/CalendarPanel.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/Sql.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <functional>
#include <memory>

namespace {

// Expected values hang on this date: the weekly notes fall on Wednesdays, the calendar opens on
// November, and the dashboard counts the notes of 2026/12/09.
const QDateTime kNow(QDate(2026, 12, 9), QTime(9, 30)); // a Wednesday

// Logs on a user without administrator rights, with id 7 and an apostrophe in the name, so that
// ownership checks and quoting are exercised by ordinary use.
class DiaryPaneTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Every box is checked by its text where it matters.
        prompt.allowUnexpected();
        // Set before a window exists, because the form and its panes take today's date while they
        // load.
        Clock::setNow([] { return kNow; });
        InstallNotePanes();
        gConciergeName = QStringLiteral("Ann O'Neil");
        gConciergeInitials = QStringLiteral("AO");
        // The same id as in the rights row below, and the one expected in ConciergeID of the notes
        // this user saves.
        gConciergeID = 7;
        StoreLogonFlags(false, gRestricted);
        // A member who may use the Quick Viewer, whose diary the pane's commands ask for at the click.
        ASSERT_TRUE(InsertRightsRow(db(), 7, QStringLiteral("Globals"), {4}));
        for (const char* group : {"Chef's Table", "Lobby"})
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('Diary', ?)"),
                                  {QLatin1String(group)}));
    }
    void TearDown() override
    {
        // Destroyed before the hooks, the clock and the logon are taken away, so the form does not
        // outlive what it was built with.
        m_window.reset();
        quickViewerPanes() = QuickViewerPanes();
        Clock::setNow(nullptr);
        gSession.clearLogon();
        DbTest::TearDown();
    }
    QStringList rows(const QString& sql) { return QueryRows(db(), sql); }
    frmQuickViewer& window()
    {
        if (!m_window) {
            m_window = std::make_unique<frmQuickViewer>();
            m_window->Form_Load();
        }
        return *m_window;
    }
    DiaryPane& openDiary()
    {
        window().lblFramed_Click(0);
        return *DiaryPane::of(window());
    }
    void chooseGroup(const QString& group)
    {
        QComboBox* box = window().cboDiaryGroup;
        // A group that is not in the list gives -1, which leaves the box without a selection; the
        // test then fails on the stored group and not here.
        box->setCurrentIndex(box->findText(group));
    }
    // Fills the editor as a user would: txtSelect[8] is the Starting date, txtSelect[2] the
    // Through date, which may be empty for a single day. Repeat 0 is daily, 1 weekly on the
    // weekday of the Starting date, and 3 monthly on the day typed in txtDoM.
    void type(DiaryPane& pane, const QString& text, const QString& start, const QString& through, int repeat)
    {
        pane.txtDailyNotes->setPlainText(text);
        window().txtSelect[8]->setText(start);
        window().txtSelect[2]->setText(through);
        pane.optRecurDD[size_t(repeat)]->setChecked(true);
        // setChecked does not emit clicked, so the handler is called by hand. It comes after the
        // dates because the weekday shown is worked out from the Starting date.
        pane.optRecurDD_Click(repeat);
    }
    // Finds a note by its text in column 0, skipping the heading row. The first match wins, and -1
    // means the note is not listed.
    int rowOf(const QString& text)
    {
        for (int row = 1; row < window().grdDaily->Rows(); ++row) {
            if (window().grdDaily->TextMatrix(row, 0) == text)
                return row;
        }
        return -1;
    }
    std::unique_ptr<frmQuickViewer> m_window;
};

TEST_P(DiaryPaneTest, SavesARepeatedNoteAndListsTheDay)
{
    DiaryPane& pane = openDiary();
    frmQuickViewer& w = window();
    EXPECT_EQ(w.shownFrame(), 11);
    EXPECT_EQ(w.lblDiaryDate->text(), QStringLiteral("Wednesday, 12/9/2026"));
    chooseGroup(QStringLiteral("Chef's Table"));
    // Weekly from 12/9 through 12/21 gives 12/9 and 12/16, as 12/23 is past the end. The doubled
    // apostrophe is stored as one and the ampersand as "and".
    type(pane, QStringLiteral("Taste the O''Brien & Co menu"), QStringLiteral("12/9/2026"), QStringLiteral("12/21/2026"), 1);
    EXPECT_EQ(pane.lblDoWD->text(), QStringLiteral("Wednesday"));
    EXPECT_EQ(pane.lblEvery->text(), QStringLiteral("Every"));
    EXPECT_TRUE(w.cmdSave[5]->isDefault());
    pane.chkColorCode->setChecked(true);
    w.cmdSave_Click(5);
    EXPECT_EQ(rows(QStringLiteral("SELECT NoteDate, NoteText, DiaryGroup, ColorCode, ConciergeID FROM DayNotes ORDER BY NoteDate")),
              TextList({"2026/12/09|Taste the O'Brien and Co menu|Chef's Table|1|7",
                        "2026/12/16|Taste the O'Brien and Co menu|Chef's Table|1|7"}));
    // The editor is reset and today's notes of the group are listed.
    EXPECT_EQ(w.mDiaryRepeat, QStringLiteral("Daily"));
    EXPECT_TRUE(w.txtSelect[8]->text().isEmpty());
    EXPECT_FALSE(pane.chkColorCode->isChecked());
    // The heading and today's note; the copy for 12/16 belongs to another day.
    EXPECT_EQ(w.grdDaily->Rows(), 2);
    EXPECT_EQ(w.grdDaily->TextMatrix(1, 2), QStringLiteral("Ann O'Neil"));
    EXPECT_EQ(w.grdDaily->TextMatrix(1, 3), QStringLiteral("12/9/2026"));
    EXPECT_TRUE(w.cmdClose[10]->isDefault());
    // A week on, the second date.
    pane.imgMove_DblClick(3);
    // Six more steps of one day after the first make seven: 12/9 becomes 12/16.
    for (int i = 0; i < 6; ++i)
        pane.imgMove_DblClick(3);
    EXPECT_EQ(w.txtSelect[5]->text(), QStringLiteral("12/16/2026"));
    EXPECT_EQ(w.grdDaily->Rows(), 2);
    SaveWindowShot(&w, QStringLiteral("frmQuickViewer-diary"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// Takes three ways out of an unsaved note with three answers each, nine runs in all. Yes stores
// the note and goes on, No goes on without storing it, and Cancel stays with the text still in the
// editor.
TEST_P(DiaryPaneTest, ANoteTypedAndNotSavedIsAskedAboutBeforeCloseOrTheViewSwitchDropsIt)
{
    // One way of leaving the note: take performs it, and taken tells whether it went through,
    // which must be false after Cancel.
    struct Route
    {
        const char* name;
        std::function<void(frmQuickViewer&, DiaryPane&)> take;
        std::function<bool(frmQuickViewer&, DiaryPane&)> taken;
    };
    const Route routes[] = {
        {"Close", [](frmQuickViewer& w, DiaryPane&) { w.cmdClose_Click(10); },
         [](frmQuickViewer& w, DiaryPane&) { return w.shownFrame() == 1; }},
        {"Group Events", [](frmQuickViewer&, DiaryPane& pane) { pane.cmdDiaryShow_Click(); },
         [](frmQuickViewer&, DiaryPane& pane) { return pane.showingGroupEvents(); }},
        {"Escape", [](frmQuickViewer& w, DiaryPane&) { closeBy(&w, CloseWay::Escape, {}); },
         [](frmQuickViewer& w, DiaryPane&) { return !w.isVisible(); }},
    };
    const QString note = QStringLiteral("Valet at noon");
    for (const Route& route : routes) {
        for (const Prompt::Answer answer : {Prompt::Answer::Yes, Prompt::Answer::No, Prompt::Answer::Cancel}) {
            SCOPED_TRACE(route.name);
            SCOPED_TRACE(int(answer));
            // A run answered Yes leaves its note behind, which would spoil the row check of the
            // next run.
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM DayNotes")));
            // Gives each run a new window, since the run before may have closed it or switched its
            // view.
            m_window.reset();
            DiaryPane& pane = openDiary();
            // The Escape route is judged by the window no longer being visible, which means
            // something only if it was shown first.
            window().show();
            type(pane, note, QStringLiteral("12/9/2026"), QString(), 0);
            // Drops boxes recorded during the setup, so that the check for one question sees those
            // of the route alone.
            prompt.clear();
            prompt.answer(answer);
            route.take(window(), pane);
            ExpectOneCloseQuestion(prompt);
            EXPECT_EQ(rows(QStringLiteral("SELECT NoteText FROM DayNotes")),
                      answer == Prompt::Answer::Yes ? QStringList{note} : QStringList());
            EXPECT_EQ(route.taken(window(), pane), answer != Prompt::Answer::Cancel);
            if (answer == Prompt::Answer::Cancel)
                EXPECT_EQ(pane.txtDailyNotes->toPlainText(), note);
        }
    }
}

TEST_P(DiaryPaneTest, TheDiaryPrintCarriesTheViewItsHeadingGoesBy)
{
    DiaryPane& pane = openDiary();
    // Changes the caption from its opening text, so the print has to carry the current one to
    // pass.
    pane.cmdDiaryShow_Click(); // to the group events
    QString shown;
    // Called with the modal window in place of a user. It copies the caption out of the preview's
    // request while the preview still exists, passes over other windows, and returns 0 as the
    // dialog's result.
    prompt.onModal([&shown](QObject* window) {
        if (auto* preview = qobject_cast<frmPrintObj*>(window))
            shown = preview->request().context.text(QStringLiteral("frmQuickViewer"), QStringLiteral("cmdDiaryShow"));
        return 0;
    });
    window().imgPrint_DblClick(4);
    // Checked on its own because two empty texts would also compare as equal.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown, pane.cmdDiaryShow->text());
}

TEST_P(DiaryPaneTest, DateChecksKeepTheEntries)
{
    DiaryPane& pane = openDiary();
    frmQuickViewer& w = window();
    // A null dayOfMonth leaves txtDoM alone, while an empty one clears it. A null focus stands for
    // txtDoM, the one field here that belongs to the pane and not to the window.
    struct Case
    {
        const char *start, *through;
        int repeat;
        const char* dayOfMonth;
        const char* message;
        QLineEdit* focus;
    };
    // The last case is daily from 1/1/2026 through 1/1/2030: 1,461 days apart, so 1,462 dates with
    // both ends counted, over the limit of 1,000. The third ends one day before it starts, and
    // there the focus goes to the Starting date.
    const Case cases[] = {
        {"soon", "", 0, nullptr, "Please enter a valid date range.", w.txtSelect[8]},
        {"12/9/2026", "later", 0, nullptr, "Please enter a valid date range.", w.txtSelect[2]},
        {"12/9/2026", "12/8/2026", 0, nullptr, "The Through date must be the same as or greater than Starting date.",
         w.txtSelect[8]},
        {"12/9/2026", "3/1/2027", 3, "", "Please enter the day of the month this Daily Diary Note occurs.", nullptr},
        {"1/1/2026", "1/1/2030", 0, nullptr, "A repeated note may cover at most 1,000 dates.  Thank you.", w.txtSelect[2]},
    };
    w.show();
    for (const Case& c : cases) {
        prompt.clear();
        type(pane, QStringLiteral("note"), QLatin1String(c.start), QLatin1String(c.through), c.repeat);
        if (c.dayOfMonth)
            pane.txtDoM->setText(QLatin1String(c.dayOfMonth));
        pane.cmdSave_Click();
        // Stops the test unless there is exactly one box, so first() below has something to read.
        ASSERT_EQ(prompt.messages().size(), 1) << c.message;
        EXPECT_EQ(prompt.messages().first().text, QLatin1String(c.message));
        EXPECT_EQ(w.focusWidget(), c.focus ? static_cast<QWidget*>(c.focus) : pane.txtDoM) << c.message;
        EXPECT_EQ(w.txtSelect[8]->text(), QLatin1String(c.start));
    }
    // One count after the loop covers all the cases: a refused save must not leave part of a
    // series behind.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM DayNotes")), QStringList{QStringLiteral("0")});
    // Only a Starting date: that one day.
    prompt.clear();
    type(pane, QStringLiteral("one day"), QStringLiteral("12/10/2026"), QString(), 0);
    pane.cmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT NoteDate FROM DayNotes")), QStringList{QStringLiteral("2026/12/10")});
}

TEST_P(DiaryPaneTest, OnlyTheAuthorOrAnAdministratorChangesANote)
{
    // Bob's two notes share their text and differ in date, which later shows that a delete goes by
    // the row and not by the words. The third note has no id and the user's name in lower case, so
    // it can be matched by name alone, whatever the case of the letters.
    Sql::exec(db(), QStringLiteral("INSERT INTO DayNotes (Zedodidur, ConciergeID, DiaryGroup, ColorCode, NoteDate, NoteText) "
                                   "VALUES ('Bob King', 8, 'Lobby', 1, '2026/12/09', 'Bob''s note'), "
                                   "('Bob King', 8, 'Lobby', 1, '2026/12/10', 'Bob''s note'), "
                                   "('ann o''neil', 0, '', 0, '2026/12/09', 'Old note')"));
    DiaryPane& pane = openDiary();
    frmQuickViewer& w = window();
    // The heading and the two notes of 12/09, from both groups, as no group is chosen.
    ASSERT_EQ(w.grdDaily->Rows(), 3);
    // Someone else's note.
    w.grdDaily->setMouseCell(rowOf(QStringLiteral("Bob's note")), 0);
    pane.grdDaily_DblClick();
    EXPECT_EQ(pane.lblNoteWho->text(), QStringLiteral("Bob King"));
    EXPECT_TRUE(pane.chkColorCode->isChecked());
    // The author kept decides, not what the hidden label is made to say.
    pane.lblNoteWho->setText(gConciergeName);
    pane.txtDailyNotes->setPlainText(QStringLiteral("mine now"));
    pane.cmdSave_Click();
    // Loads the note again after the refused save, so the delete is tried on a selected note and
    // refused for its author, not for want of a selection.
    w.grdDaily->setMouseCell(rowOf(QStringLiteral("Bob's note")), 0);
    pane.grdDaily_DblClick();
    pane.cmdDelete_Click();
    ASSERT_EQ(prompt.messages().size(), 2) << prompt.messages().first().text.toStdString();
    EXPECT_EQ(prompt.messages().at(0).text, QStringLiteral("You may not change another person's note."));
    EXPECT_EQ(prompt.messages().at(1).text, QStringLiteral("You may not delete another person's note."));
    // An older note of the user's own, known by the name.
    prompt.clear();
    w.grdDaily->setMouseCell(rowOf(QStringLiteral("Old note")), 0);
    pane.grdDaily_DblClick();
    pane.txtDailyNotes->setPlainText(QStringLiteral("Old note, changed"));
    pane.cmdSave_Click();
    EXPECT_TRUE(prompt.messages().isEmpty());
    // An administrator changes Bob's note: group and colour flag stay as they were.
    StoreLogonFlags(true, gRestricted);
    w.grdDaily->setMouseCell(rowOf(QStringLiteral("Bob's note")), 0);
    pane.grdDaily_DblClick();
    pane.txtDailyNotes->setPlainText(QStringLiteral("Bob's note, checked"));
    pane.cmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT NoteText, DiaryGroup, ColorCode FROM DayNotes WHERE NoteDate = '2026/12/09' "
                                  "ORDER BY NoteText")),
              TextList({"Bob's note, checked|Lobby|1", "Old note, changed||0"}));
    // Deleting one date leaves the other.
    w.grdDaily->setMouseCell(rowOf(QStringLiteral("Bob's note, checked")), 0);
    pane.grdDaily_DblClick();
    prompt.answer(Prompt::Answer::Yes);
    pane.cmdDelete_Click();
    EXPECT_EQ(prompt.messages().last().text, QStringLiteral("Do you wish to delete the selected note or event?"));
    EXPECT_EQ(rows(QStringLiteral("SELECT NoteDate, NoteText FROM DayNotes WHERE ConciergeID = 8")),
              QStringList{QStringLiteral("2026/12/10|Bob's note")});
    // The delete has cleared the selection. A second one must ask for a note instead of working on
    // the row that is gone.
    prompt.clear();
    pane.cmdDelete_Click();
    EXPECT_EQ(prompt.messages().last().text, QStringLiteral("Please select the note to delete."));
}

TEST_P(DiaryPaneTest, GroupEventsViewAndDashboardLines)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO GroupName (GroupID, GroupName, Attendees) VALUES "
                                   "(1, 'Harbour Gala', 120), (2, 'Tech Summit', 300)"));
    Sql::exec(db(), QStringLiteral("INSERT INTO GroupSchedule (GroupID, MeetingDate, MeetingTime, MeetingName, Venue) VALUES "
                                   "(1, '2026/12/09', '19:30', 'Welcome Dinner', 'Terrace'), "
                                   "(2, '2026/12/09', '09:00', 'Keynote', 'Ballroom')"));
    Sql::exec(db(), QStringLiteral("INSERT INTO DayNotes (Zedodidur, NoteDate, NoteText) VALUES "
                                   "('Bob', '2026/12/09', 'a'), ('Bob', '2026/12/09', 'b'), ('Bob', '2026/12/10', 'c')"));
    InsertDocument(QStringLiteral("Memo"), QStringLiteral("2026/12/01"), kDocumentNeverExpires, QStringLiteral("/m.pdf"));
    // Built only after the inserts, because the dashboard lines are filled while the form loads.
    // Two of the three notes are dated today, hence "There are 2 Items"; the single memo takes the
    // singular wording.
    frmQuickViewer& w = window();
    EXPECT_EQ(w.lblDashboard[1]->text(), QStringLiteral("There are 2 Items in Today's Daily Diary"));
    EXPECT_EQ(w.lblDashboard[3]->text(), QStringLiteral("There is 1 Memo Waiting to be Read"));
    DiaryPane& pane = openDiary();
    pane.cmdDiaryShow_Click();
    EXPECT_TRUE(pane.showingGroupEvents());
    EXPECT_EQ(pane.cmdDiaryShow->text(), QStringLiteral("Group Events"));
    // Asks about visibility relative to the pane, so the result does not depend on the window
    // being on screen.
    EXPECT_FALSE(w.fraFramerDD->isVisibleTo(w.fraFrame[11]));
    QStringList shown;
    for (int row = 1; row < w.grdDaily->Rows(); ++row)
        shown << w.grdDaily->TextMatrix(row, 0);
    // A blank row stands before each heading and each event. Events are kept under their group and
    // not sorted by time across groups: the dinner stored as 19:30 comes before the keynote at
    // 09:00.
    EXPECT_EQ(shown, TextList({"", "HARBOUR GALA   (120 Attendees)", "", "07:30 pm - Welcome Dinner at Terrace", "",
                               "TECH SUMMIT   (300 Attendees)", "", "09:00 am - Keynote at Ballroom"}));
    SaveWindowShot(&w, QStringLiteral("frmQuickViewer-diary-events"));
    // Row 4 is the Welcome Dinner line: blank, heading, blank, event. Event rows have no note
    // behind them, so a double click ends in this message.
    w.grdDaily->setMouseCell(4, 0);
    pane.grdDaily_DblClick();
    EXPECT_EQ(prompt.messages().last().text,
              QStringLiteral("No additional information is available\nfrom this view.  Thank you."));
    // Reopening the pane shows the notes again.
    w.cmdClose_Click(10);
    w.lblFramed_Click(0);
    EXPECT_FALSE(pane.showingGroupEvents());
    EXPECT_EQ(pane.cmdDiaryShow->text(), QStringLiteral("Daily Diary"));
    // The heading and the two notes of today; the one for 12/10 is left out.
    EXPECT_EQ(w.grdDaily->Rows(), 3);
}

// The scroll bar's value counts months from the one before today, so 0 is November 2026, 6 is May
// 2027 and 120 is November 2036. A single step moves one month and a page step three.
TEST_P(DiaryPaneTest, CalendarShowsThreeMonthsAndScrolls)
{
    frmQuickViewer& w = window();
    QuarterCalendar& calendar = *QuarterCalendar::of(w);
    EXPECT_EQ(calendar.lblTitle[0]->text(), QStringLiteral("November 2026"));
    EXPECT_EQ(calendar.lblTitle[2]->text(), QStringLiteral("January 2027"));
    SaveWindowShot(&w, QStringLiteral("frmQuickViewer-calendar"));
    calendar.hsbScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(calendar.lblTitle[0]->text(), QStringLiteral("December 2026"));
    calendar.hsbScroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // March 2027 first; February 2027 is the month before it.
    EXPECT_EQ(calendar.lblTitle[0]->text(), QStringLiteral("March 2027"));
    calendar.hsbScroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(calendar.lblTitle[0]->text(), QStringLiteral("February 2027"));
    EXPECT_EQ(calendar.Picture1[0]->daysShown(), 28);
    // Cells are counted from 0, so cell 28 would be the 29th, which must be hidden in a February
    // of 28 days.
    EXPECT_FALSE(calendar.Picture1[0]->cell(28)->isVisibleTo(calendar.Picture1[0]));
    // May 2027 starts on a Saturday: 31 days over six rows.
    EXPECT_EQ(calendar.lblTitle[2]->text(), QStringLiteral("April 2027"));
    calendar.hsbScroll->setValue(6);
    EXPECT_EQ(calendar.lblTitle[0]->text(), QStringLiteral("May 2027"));
    const CalendarPanel* may = calendar.Picture1[0];
    EXPECT_EQ(may->daysShown(), 31);
    // Columns run from 1 to 7 with Saturday last. The 1st stands alone in its row, four full weeks
    // take the 2nd to the 29th, and the 30th and 31st fall in the sixth row, five below the first.
    EXPECT_EQ(may->columnOf(0), 7);
    EXPECT_EQ(may->rowOf(30) - may->rowOf(0), 5);
    // A slider limits setValue to its range, so reaching November 2036 also shows that the range
    // goes at least 120 months ahead.
    calendar.hsbScroll->setValue(120);
    EXPECT_EQ(calendar.lblTitle[0]->text(), QStringLiteral("November 2036"));
}

// Installing the note panes keeps a build hook that is already there and runs it along with their
// own. A second install must not wrap it again, or the other panes would be built twice for one
// window.
TEST_P(DiaryPaneTest, InstallingAgainKeepsTheOtherPanesBuildOnce)
{
    int built = 0;
    // Removes the hooks installed in SetUp, so the counting hook is in place before the first
    // install of this test.
    quickViewerPanes() = QuickViewerPanes();
    quickViewerPanes().build = [&built](frmQuickViewer&) { ++built; };
    InstallNotePanes();
    InstallNotePanes();
    // The build hook runs here, while the counter it refers to is still alive.
    window();
    EXPECT_EQ(built, 1);
    // The diary pane must still be built as well, so the kept hook has not replaced it.
    EXPECT_TRUE(DiaryPane::of(window())->cmdDiaryShow);
}

} // namespace

QUORVEL_DB_TEST_SUITE(DiaryPaneTest);
