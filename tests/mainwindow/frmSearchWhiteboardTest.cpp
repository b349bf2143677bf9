/*
 * Drives the administrator's whiteboard pages of the search window: editing the board's lines,
 * listing who viewed the board and when, and sending reminders to those who did not. Rows are
 * seeded with SQL, the window's handlers are called directly, and results are read from the
 * widgets as well as from the tables. The clock is pinned to 5 March 2024, 10:00, which fixes the
 * reminder limit and the time stored with a message. Grid row n holds the NewsBook line with id n
 * + 1.
 */
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <mainwindow/CommandIds.h>
#include <platform/db/Sql.h>

#include "CloseWays.h"
#include "MainWindowFixture.h"
#include "MissingTable.h"
#include "WindowShot.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

namespace {

class frmSearchWhiteboardTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); });
    }
    void TearDown() override
    {
        // The clock is shared by the whole test program, so the pinned time has to be taken back
        // here, or tests that run later would still be on 5 March 2024.
        Clock::setNow({});
        MainWindowTest::TearDown();
    }
    // ASSERT_TRUE returns only from this helper: after a failed update the failure is recorded,
    // but the calling test goes on.
    void setLine(int id, const QString& text, const QVariant& color, bool bold)
    {
        ASSERT_TRUE(Sql::exec(
            db(),
            QStringLiteral("UPDATE NewsBook SET NewsItem = ?, DisplayColor = ?, FontBold = ? WHERE NewsBookID = ?"),
            {text, color, bold ? 1 : 0, id}));
    }
    // ASSERT macros cannot be used in a function that returns a value, hence EXPECT_TRUE. If the
    // line is missing, the failure is recorded and the values returned are empty ones.
    std::tuple<QString, QVariant, bool> storedLine(int id)
    {
        QSqlQuery query = Sql::run(
            db(), QStringLiteral("SELECT NewsItem, DisplayColor, FontBold FROM NewsBook WHERE NewsBookID = ?"), {id});
        EXPECT_TRUE(query.next());
        return {query.value(0).toString(), query.value(1), query.value(2).toInt() != 0};
    }
    // The counter is static, so the initials run W1, W2, W3 through all calls in the process and
    // no two viewers added here share a profile. A null lastViewed also stores a null TimeViewed,
    // whatever seconds says.
    void addViewer(const char* name, const QVariant& lastViewed, int seconds = 0, bool restricted = false)
    {
        static int serial = 0;
        const QString initials = QStringLiteral("W%1").arg(++serial);
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, Status, "
                                             "Restricted, LastViewedWB, TimeViewed) VALUES (?, ?, ?, 'A', ?, ?, ?)"),
                              {initials, initials, QString::fromUtf8(name), restricted, lastViewed,
                               lastViewed.isNull() ? QVariant() : QVariant(seconds)}));
    }
    // Row 0 holds the headings, so reading starts at row 1; a grid with only headings gives an
    // empty list.
    QStringList viewerColumn(int col)
    {
        QStringList cells;
        for (int row = 1; row < window->grdWBViewer->Rows(); ++row)
            cells << window->grdWBViewer->TextMatrix(row, col);
        return cells;
    }
};

TEST_P(frmSearchWhiteboardTest, EditedLineIsStoredAndShownKeepingItsColourUnlessAnotherIsChosen)
{
    setLine(2, QStringLiteral("Pool closed"), 255, true);
    frmSearch* w = load();
    logOn(UserKind::Administrator);
    w->cmdSelect_Click(4);
    EXPECT_EQ(w->tabControlAdmin->currentIndex(), 4);
    EXPECT_EQ(w->grdNews->item(1, 1)->text(), QStringLiteral("Pool closed"));
    EXPECT_EQ(w->grdNews->item(1, 0)->text(), QStringLiteral("2"));
    EXPECT_FALSE(w->cmdSaveNews->isEnabled());

    w->grdNews_DblClick(1);
    EXPECT_EQ(w->lblWBLineNumber->text(), QStringLiteral("2"));
    EXPECT_EQ(w->txtNewsNote->text(), QStringLiteral("Pool closed"));
    EXPECT_TRUE(w->rbColor[0]->isChecked());
    EXPECT_TRUE(w->chkUseBoldFont->isChecked());
    EXPECT_TRUE(w->cmdSaveNews->isEnabled());
    EXPECT_EQ(w->defaultButton(), w->cmdSaveNews);
    w->show();
    w->resize(1000, 720);
    w->tabControlMain_Select(6);
    w->tabControlAdmin->setCurrentIndex(4);
    EXPECT_FALSE(SaveWindowShot(w, QStringLiteral("frmSearch_admin4")).isEmpty());

    // The grid's cursor moving elsewhere, or the line label's text, does not change which line is
    // saved: the line kept is.
    EXPECT_EQ(w->whiteboard().lineNumber(), 2);
    w->grdNews->setCurrentCell(9, 1);
    w->lblWBLineNumber->setText(QStringLiteral("10"));
    // The ampersand is expected to be stored as the word "and", while the apostrophe passes
    // unchanged.
    w->txtNewsNote->setText(QStringLiteral("Mr O'Hara's car & driver"));
    w->cmdSaveNews_Click();
    EXPECT_EQ(storedLine(2), std::make_tuple(QStringLiteral("Mr O'Hara's car and driver"), QVariant(255), true));
    EXPECT_EQ(w->grdNews->item(1, 1)->text(), QStringLiteral("Mr O'Hara's car and driver"));
    EXPECT_EQ(w->grdNews->item(1, 1)->foreground().color(), MSFlexGrid::toQColor(255));
    EXPECT_TRUE(w->grdNews->item(1, 1)->font().bold());
    EXPECT_EQ(w->grdNews->item(9, 1)->text(), QString());
    // Line number 0 stands for no line chosen. Saving returns to that state, with the box empty
    // and the button disabled, so another line has to be opened before the next save.
    EXPECT_EQ(w->whiteboard().lineNumber(), 0);
    EXPECT_EQ(w->lblWBLineNumber->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->txtNewsNote->text().isEmpty());
    EXPECT_FALSE(w->cmdSaveNews->isEnabled());

    // A line without a colour is saved in Black; a chosen colour and bold are stored as chosen.
    w->grdNews_DblClick(4);
    EXPECT_TRUE(w->rbColor[7]->isChecked());
    // A cleared box is stored as one space, not as an empty string. The button preset for a line
    // without a colour decides what is saved with it: button 7 gives 0.
    w->txtNewsNote->clear();
    w->cmdSaveNews_Click();
    EXPECT_EQ(storedLine(5), std::make_tuple(QStringLiteral(" "), QVariant(0), false));
    w->grdNews_DblClick(5);
    w->rbColor[2]->click();
    w->chkUseBoldFont->click();
    w->txtNewsNote->setText(QStringLiteral("Blue and bold"));
    w->cmdSaveNews_Click();
    // 16711680 is 0xFF0000, the blue the text speaks of, with the blue part in the high byte;
    // toQColor turns it into the colour expected in the cell.
    EXPECT_EQ(storedLine(6), std::make_tuple(QStringLiteral("Blue and bold"), QVariant(16711680), true));
    EXPECT_EQ(w->grdNews->item(5, 1)->foreground().color(), MSFlexGrid::toQColor(16711680));
}

TEST_P(frmSearchWhiteboardTest, TypingGoesToAChosenLineAndAnotherLineAsksBeforeTakingItsPlace)
{
    setLine(2, QStringLiteral("Pool closed"), 255, true);
    setLine(3, QStringLiteral("Spa open"), 0, false);
    frmSearch* w = load();
    logOn(UserKind::Administrator);
    w->cmdSelect_Click(4);
    // With no line chosen the box takes no typing: what is typed always has a line to go to.
    EXPECT_TRUE(w->txtNewsNote->isReadOnly());
    for (const Prompt::Answer answer : {Prompt::Answer::No, Prompt::Answer::Yes, Prompt::Answer::Cancel}) {
        SCOPED_TRACE(int(answer));
        // The line as it stood before, whatever an earlier answer stored.
        setLine(2, QStringLiteral("Pool closed"), 255, true);
        const auto before = storedLine(2);
        w->grdNews_DblClick(1);
        EXPECT_FALSE(w->txtNewsNote->isReadOnly());
        w->txtNewsNote->setText(QStringLiteral("Pool closed until noon"));
        prompt.clear();
        prompt.answer(answer);
        w->grdNews_DblClick(2);
        ExpectOneCloseQuestion(prompt);
        const bool stayed = answer == Prompt::Answer::Cancel;
        EXPECT_EQ(std::get<0>(storedLine(2)),
                  answer == Prompt::Answer::Yes ? QStringLiteral("Pool closed until noon") : std::get<0>(before));
        EXPECT_EQ(w->lblWBLineNumber->text(), stayed ? QStringLiteral("2") : QStringLiteral("3"));
        EXPECT_EQ(w->txtNewsNote->text(),
                  stayed ? QStringLiteral("Pool closed until noon") : QStringLiteral("Spa open"));
    }
}

TEST_P(frmSearchWhiteboardTest, UsageListRemindsExactlyThoseWhoHaveNotLookedForThreeDays)
{
    // With today at 5 March, a last viewing on 2 March is three days back and brings a reminder,
    // while 3 March, two days back, does not. Dee Nova has never viewed the board and is reminded
    // too. Rita Restricted has not viewed it either, but her restricted flag keeps her out of both
    // the list and the reminders.
    addViewer("Ann Baker", QStringLiteral("2024/03/05"), 40);
    addViewer("Bob Carr", QStringLiteral("2024/03/03"), 5); // the day before yesterday: no reminder
    addViewer("cy O'Neil", QStringLiteral("2024/03/02"), 9);
    addViewer("Dee Nova", QVariant());
    addViewer("Rita Restricted", QVariant(), 0, true);
    frmSearch* w = load();
    logOn(UserKind::Administrator);
    w->cmdSelect_Click(5);
    // Never-viewed first, then the oldest viewing; the factory manager is not staff.
    EXPECT_EQ(viewerColumn(0), (QStringList{QStringLiteral("Dee Nova"), QStringLiteral("cy O'Neil"),
                                            QStringLiteral("Bob Carr"), QStringLiteral("Ann Baker")}));
    EXPECT_EQ(viewerColumn(1), (QStringList{QString(), QStringLiteral("3/2/2024"), QStringLiteral("3/3/2024"),
                                            QStringLiteral("3/5/2024")}));
    EXPECT_EQ(viewerColumn(2),
              (QStringList{QString(), QStringLiteral("9"), QStringLiteral("5"), QStringLiteral("40")}));
    EXPECT_EQ(w->lblWhiteBoardSort->text(), QStringLiteral("Sorted by Date Last Viewed"));
    // The order kept decides the next one, whatever the caption says.
    w->lblWhiteBoardSort->setText(QStringLiteral("Sorted by Zedodidur Name"));
    w->lblWhiteBoardSort_Click();
    EXPECT_TRUE(w->whiteboard().viewersByName());
    EXPECT_EQ(w->lblWhiteBoardSort->text(), QStringLiteral("Sorted by Zedodidur Name"));
    // Names are ordered without regard to case: by character code the small c of cy O'Neil would
    // come after Dee Nova.
    EXPECT_EQ(viewerColumn(0), (QStringList{QStringLiteral("Ann Baker"), QStringLiteral("Bob Carr"),
                                            QStringLiteral("cy O'Neil"), QStringLiteral("Dee Nova")}));
    w->lblWhiteBoardSort_Click();
    EXPECT_EQ(viewerColumn(0).first(), QStringLiteral("Dee Nova"));
    w->show();
    w->resize(1000, 720);
    w->tabControlMain_Select(6);
    w->tabControlAdmin->setCurrentIndex(5);
    EXPECT_FALSE(SaveWindowShot(w, QStringLiteral("frmSearch_admin5")).isEmpty());

    prompt.answer(Prompt::Answer::Ok);
    w->cmdSendWBMsg_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Sent reminders to:\r\n\r\nDee Nova\r\ncy O'Neil\r\n")});
    // The inner join returns only reminders that have both a MsgTimer row and a MsgText row. Each
    // is flattened into one string with bars, so a single comparison covers recipient, sender,
    // time, entry id and text.
    QSqlQuery sent = Sql::run(db(), QStringLiteral("SELECT t.ConciergeName, t.SentFrom, t.MsgDateTime, t.LogbookID, "
                                                   "x.MsgText FROM MsgTimer t JOIN MsgText x ON x.TimerID = t.TimerID "
                                                   "ORDER BY t.TimerID"));
    QStringList stored;
    while (sent.next()) {
        stored << sent.value(0).toString() + QLatin1Char('|') + sent.value(1).toString() + QLatin1Char('|') +
                      sent.value(2).toString() + QLatin1Char('|') + sent.value(3).toString() + QLatin1Char('|') +
                      sent.value(4).toString();
    }
    EXPECT_EQ(stored, (QStringList{
                          QStringLiteral("Dee Nova|Ann Baker|2024/03/05 10:00|0|You have not checked the Whiteboard "
                                         "since .  Please do so at your earliest convenience.  Thank you."),
                          QStringLiteral("cy O'Neil|Ann Baker|2024/03/05 10:00|0|You have not checked the Whiteboard "
                                         "since 3/2/2024.  Please do so at your earliest convenience.  Thank you."),
                      }));

    // A reminder that cannot be stored is reported and not listed as sent.
    prompt.clear();
    prompt.allowUnexpected();
    {
        MissingTable gone(db(), QStringLiteral("MsgText"));
        w->cmdSendWBMsg_Click();
    }
    // Two people are due, so three messages come: one for each reminder that failed, then the
    // summary with its heading and no names. The size is asserted first because at(2) is invalid
    // on a shorter list.
    ASSERT_EQ(prompt.texts().size(), 3);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("InsertTheWBMessage")));
    EXPECT_EQ(prompt.texts().at(2), QStringLiteral("Sent reminders to:\r\n\r\n"));
}

TEST_P(frmSearchWhiteboardTest, UsagePageCaptionsFollowTheWhiteboardOption)
{
    frmSearch* w = load();
    for (const bool replaced : {true, false}) {
        SCOPED_TRACE(replaced ? "message center" : "whiteboard");
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET ReplaceWB = ?"), {replaced ? 1 : 0}));
        w->SetUsagePageCaptions();
        const QString board = replaced ? QStringLiteral("message center") : QStringLiteral("whiteboard");
        EXPECT_EQ(w->isCommandVisible(CommandId::Whiteboard), !replaced);
        EXPECT_EQ(w->isCommandVisible(CommandId::MessageCenter), replaced);
        EXPECT_EQ(w->cmdSelect[4]->isEnabled(), !replaced);
        // isHidden() tells whether the box itself was hidden, so the result does not depend on
        // whether the window around it is on screen, as that of isVisible() would.
        EXPECT_EQ(!w->chkWebMessage->isHidden(), replaced);
        EXPECT_EQ(w->cmdSelect[5]->text(),
                  replaced ? QStringLiteral("Check Msg Center Usage") : QStringLiteral("Check Whiteboard Usage"));
        EXPECT_EQ(w->lblCaption[47]->text(),
                  replaced ? QStringLiteral("Last time the Message Center was Viewed by the Zedodidur Staff")
                           : QStringLiteral("Last time the Whiteboard was Viewed by the Zedodidur Staff"));
        EXPECT_EQ(w->cmdSendWBMsg->text(),
                  QStringLiteral("Send Reminder to all staff members who have not viewed the ") + board +
                      QStringLiteral(" in the last three days"));
    }
}

QUORVEL_DB_TEST_SUITE(frmSearchWhiteboardTest);

} // namespace
