/*
 * Triggers the search window's ready-made logbook lists (today's entries, those changed today,
 * those due or overdue) against six seeded entries and compares the names that come back. The
 * entries are dated relative to the current day, so the same fixture serves on whatever day it
 * runs. SetUp fills the database, then a test opens the window and calls a list handler, in
 * several cases after moving the controls away from the state it expects.
 */
#include <common/SearchStatus.h>
#include <platform/VbCompat.h>
#include <startup/OptionReaders.h>

#include "SearchFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

class frmSearchTodayTest : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        const QDate today = QDate::currentDate();
        m_today = Vb::dbDate(today);
        Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Bell')"));
        // Today's open, closed and cancelled entries, one changed today but due tomorrow, one
        // open since last year, and an old closed one.
        entry({.lastName = QStringLiteral("Open"), .referDate = m_today, .updatedDate = QStringLiteral("2020/01/01")});
        entry({.lastName = QStringLiteral("Closed"),
               .referDate = m_today,
               .updatedDate = QStringLiteral("2020/01/01"),
               .complete = true});
        // Dropped is due today, changed today and cancelled, so it can turn up in both of today's
        // lists and shows which of them look at the cancelled state.
        entry({.lastName = QStringLiteral("Dropped"), .referDate = m_today, .updatedDate = m_today, .cancelled = true});
        entry({.lastName = QStringLiteral("Tomorrow"),
               .referDate = Vb::dbDate(today.addDays(1)),
               .updatedDate = m_today});
        entry({.lastName = QStringLiteral("Overdue"),
               .referDate = Vb::dbDate(today.addYears(-1)),
               .entryDate = QStringLiteral("2020/01/01"),
               .updatedDate = QStringLiteral("2020/01/01")});
        entry({.lastName = QStringLiteral("Finished"),
               .referDate = Vb::dbDate(today.addYears(-1)),
               .updatedDate = QStringLiteral("2020/01/01"),
               .complete = true});
    }
    // The option name becomes a column name joined into the statement, because a bound parameter
    // can stand only for a value; just the new setting is bound. Without a WHERE clause the update
    // reaches every row of GlobalValues.
    void setOption(const char* name, bool on)
    {
        Sql::exec(db(),
                  QStringLiteral("UPDATE GlobalValues SET ") + BooleanOptionColumn(QLatin1String(name)) +
                      QStringLiteral(" = ?"),
                  {on});
    }
    QString m_today;
};

TEST_P(frmSearchTodayTest, TodayListsTodaysEntriesOpenOrAllAsTheSiteChooses)
{
    frmSearch* w = open();
    choose(2);
    // Category, date option and the Current button are first put in another state. The checks
    // below then prove that lblToday_Click resets them: the category goes from 0 to -1 and the
    // date option from 0 to 2.
    w->cboCategory->setCurrentIndex(0);
    w->selectDateOption(0);
    w->cmdWhich_Click();
    w->lblToday_Click();
    EXPECT_EQ(w->cmdWhich->text(), QStringLiteral("Current"));
    EXPECT_TRUE(w->optAccess[6]->isChecked());
    EXPECT_EQ(w->lblSelect[2]->text(), QStringLiteral("Select Refer Date:"));
    EXPECT_TRUE(w->optStatus[0]->isChecked());
    EXPECT_EQ(w->mDateOption, 2);
    EXPECT_EQ(w->cboCategory->currentIndex(), -1);
    EXPECT_EQ(w->datepickLogTo->date(), QDate::currentDate());
    EXPECT_EQ(logbookNames(), (QStringList{QStringLiteral("Dropped"), QStringLiteral("Open")}));
    EXPECT_EQ(w->mLastLogbookList, QStringLiteral("Search"));

    w->chkNoCancels->setChecked(true);
    w->lblToday_Click();
    EXPECT_EQ(logbookNames(), QStringList{QStringLiteral("Open")});

    // The window stays open, so the next click has to pick up the changed option. With it on, the
    // status moves from button 0 to button 2 and Closed joins the list.
    setOption("StartWithTodayAll", true);
    w->chkNoCancels->setChecked(false);
    w->lblToday_Click();
    EXPECT_TRUE(w->optStatus[2]->isChecked());
    EXPECT_EQ(logbookNames(),
              (QStringList{QStringLiteral("Closed"), QStringLiteral("Dropped"), QStringLiteral("Open")}));
}

TEST_P(frmSearchTodayTest, UpdatedTodayListsEveryEntryChangedTodayInReferenceOrder)
{
    frmSearch* w = open();
    choose(2);
    // The no-cancels box is ticked, yet Dropped is expected in the result: this list does not
    // apply the box.
    w->chkNoCancels->setChecked(true);
    w->cboLogSort->setCurrentIndex(w->cboLogSort->findText(QStringLiteral("Last Name, First Name")));
    w->cboLogSort_Click();
    w->mSelectionText = QStringLiteral("kept");
    w->lblUpToday_Click();
    EXPECT_EQ(logbookNames(), (QStringList{QStringLiteral("Dropped"), QStringLiteral("Tomorrow")}));
    EXPECT_TRUE(w->optStatus[2]->isChecked());
    EXPECT_EQ(w->mSelectionText, QStringLiteral("kept"));
    EXPECT_EQ(gLogbookSearchStatus, QStringLiteral("2 Entries were selected"));
}

TEST_P(frmSearchTodayTest, DueAndOverdueListsOpenEntriesUpToTodayAndLeavesTheStatusOnAll)
{
    frmSearch* w = open();
    choose(2);
    w->cmdWhich_Click();
    w->selectAccess(2);
    // Entry id 5 is shown before the list is asked for; the label has to fall back to 0 with the
    // new list.
    w->m_logbookId.show(5);
    w->cmdGetToday_Click();
    EXPECT_EQ(logbookNames(), (QStringList{QStringLiteral("Overdue"), QStringLiteral("Open")}));
    EXPECT_EQ(w->cmdWhich->text(), QStringLiteral("Current"));
    EXPECT_EQ(w->lblLogBookID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->optAccess[7]->isChecked());
    EXPECT_TRUE(w->optStatus[2]->isChecked());
    EXPECT_EQ(w->mStatusOption, 2);
    EXPECT_EQ(w->mLastLogbookList, QStringLiteral("DueAndOver"));
    // The list takes only open entries, as this text says, although the status buttons stand on
    // number 2. Tomorrow, Dropped and Finished are missing from it because one lies ahead, one is
    // cancelled and one is complete.
    EXPECT_EQ(w->mSelectionText, QStringLiteral("Where Status is Open and Reference Date is less than or equal to ") +
                                     Vb::shortDate(QDate::currentDate()));
    EXPECT_FALSE(w->mSettingControls);

    // A new sort order rebuilds the due list, not a search.
    w->cboLogSort->setCurrentIndex(w->cboLogSort->findText(QStringLiteral("Reference Date (Desc) and Name")));
    w->cboLogSort_Click();
    EXPECT_EQ(logbookNames(), (QStringList{QStringLiteral("Open"), QStringLiteral("Overdue")}));

    // The status now empties the grid again.
    w->optStatus[0]->click();
    // One row means that only the heading row is left, since Rows() counts it too.
    EXPECT_EQ(w->grdSearch[2]->Rows(), 1);
}

TEST_P(frmSearchTodayTest, DueAndOverdueRefusesTheGuestViewerAndMembersWithoutTheRight)
{
    // A kind of user, the rights granted and the refusal expected. The guest viewer holds the same
    // right as the permitted member and is still refused, so the kind counts beside the right; the
    // restricted user gets the list without holding it.
    struct Case
    {
        const char* name;
        UserKind kind;
        QStringList rights;
        QString refusal; // empty: the list comes
    };
    const QList<Case> cases = {
        {"guest viewer",
         UserKind::GuestViewer,
         {QStringLiteral("Logbook:2")},
         QStringLiteral("As a Guest Viewer you are not\rauthorized to use this\rfeature.")},
        {"member without the right",
         UserKind::Ordinary,
         {},
         QStringLiteral("You are not authorized to Show the Due and Overdue Entries.")},
        {"member with the right", UserKind::Ordinary, {QStringLiteral("Logbook:2")}, {}},
        {"restricted user", UserKind::Restricted, {}, {}},
    };
    for (const Case& c : cases) {
        window.reset();
        frmSearch* w = open(c.kind, c.rights);
        w->tabControlMain_Select(2);
        prompt.clear();
        if (!c.refusal.isEmpty())
            prompt.answer(Prompt::Answer::Ok);
        w->cmdGetToday_Click();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(prompt.messages().isEmpty()) << c.name;
            EXPECT_EQ(w->mLastLogbookList, QStringLiteral("DueAndOver")) << c.name;
        } else {
            EXPECT_EQ(prompt.texts(), QStringList{c.refusal}) << c.name;
            EXPECT_EQ(w->mLastLogbookList, QStringLiteral("Search")) << c.name;
        }
    }
}

TEST_P(frmSearchTodayTest, TheLogonStartsWithTodaysEntriesWhenTheSiteAsks)
{
    // The option has to be stored before open(), because the list is expected right after the
    // logon, without a click.
    setOption("StartWithToday", true);
    const frmSearch* w = open();
    EXPECT_EQ(gCurrentTab, 2);
    EXPECT_TRUE(w->optAccess[6]->isChecked());
    EXPECT_TRUE(w->optStatus[0]->isChecked());
    EXPECT_EQ(logbookNames(), (QStringList{QStringLiteral("Dropped"), QStringLiteral("Open")}));
}

QUORVEL_DB_TEST_SUITE(frmSearchTodayTest);

} // namespace
