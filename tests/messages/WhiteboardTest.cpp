/*
 * Checks the whiteboard from its stored lines to the staff who read it: seeding and saving
 * NewsBook rows, showing them in the grid, listing who looked when, reminding the late ones, and
 * opening the board. Rows are mostly set up by direct SQL through the fixture's helpers, then read
 * back through the functions under test. The opening test also sets process-wide user globals and
 * an opener hook, so state must be reset between cases and after a test. Expected dates rest on a
 * test clock standing at 2024/03/05 14:05.
 */
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <messages/MessagesSchema.h>
#include <messages/NewsBook.h>
#include <messages/ShowWhiteboard.h>
#include <messages/frmNewsNote.h>
#include <startup/MessageCenterPage.h>

#include "MessageFixture.h"
#include "WindowShot.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Outlives a single test, so a test that reads it must clear it before each opening.
QStringList openedDocuments;

// Installed in place of the real opener, so a page is noted instead of launched. It captures
// nothing, which is why the paths go to a namespace variable; true reports the opening as done.
bool recordOpening(const QString& path)
{
    openedDocuments << path;
    return true;
}

class WhiteboardTest : public MessageTest
{
protected:
    // The opener and the user id are process-wide. Without this reset the next test would still
    // record openings and act as the last user.
    void TearDown() override
    {
        SetUrlOpener(nullptr);
        gConciergeID = 0;
        MessageTest::TearDown();
    }
    // Lines up to kWhiteboardLines are seeded already and are updated; a higher id, such as 31,
    // has no row yet and is inserted. Colour and weight are variants so that QVariant() can store
    // NULL. A failed ASSERT leaves this helper, not the calling test.
    void setLine(int id, const QString& text, const QVariant& color, const QVariant& bold)
    {
        if (id > kWhiteboardLines) {
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO NewsBook (NewsBookID, NewsItem, DisplayColor, FontBold) "
                                                 "VALUES (?, ?, ?, ?)"),
                                  {id, text, color, bold}));
            return;
        }
        ASSERT_TRUE(Sql::exec(
            db(),
            QStringLiteral("UPDATE NewsBook SET NewsItem = ?, DisplayColor = ?, FontBold = ? WHERE NewsBookID = ?"),
            {text, color, bold, id}));
    }
    // A staff member with a viewing record ("" = never looked, stored as NULL when null).
    qint32 addViewer(const char* name, const QVariant& lastViewed, const char* status = "A", bool restricted = false)
    {
        // Counts on across tests in the same run, so the initials V1, V2 and so on never collide,
        // whatever rows an earlier test left.
        static int serial = 0;
        const QString initials = QStringLiteral("V%1").arg(++serial);
        // TimeViewed follows lastViewed: a null variant stores NULL in both, while any other
        // value, the empty string included, gets 12 seconds.
        const auto id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, Status, Restricted, LastViewedWB, "
                           "TimeViewed) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING ConciergeID"),
            {initials, initials, QString::fromUtf8(name), QString::fromUtf8(status), restricted, lastViewed,
             lastViewed.isNull() ? QVariant() : QVariant(12)});
        // An ASSERT cannot be used in a function that returns a value, so a failed insert is
        // reported here and the caller goes on with id 0.
        EXPECT_TRUE(id);
        return id ? static_cast<qint32>(*id) : 0;
    }
    // A missing row and a NULL date both come back as an empty string, so this cannot tell them
    // apart.
    QString lastViewedOf(qint32 id)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT LastViewedWB FROM Zedodidur WHERE ConciergeID = ?"), {id})
            .value_or(QVariant())
            .toString();
    }
};

TEST_P(WhiteboardTest, NewDatabaseHasThirtyEmptyLinesAndSeedingAgainKeepsNotes)
{
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM NewsBook")), kWhiteboardLines);
    setLine(7, QStringLiteral("Valet closes at 11"), 255, 1);
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM NewsBook WHERE NewsBookID = 30")));
    QSqlDatabase connection = db();
    QString error;
    ASSERT_TRUE(MessagesSchema().seed(connection, &error)) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM NewsBook")), kWhiteboardLines);
    // With every line there, the seed reads the lines and writes nothing.
    const qint64 before = Sql::statementCount();
    ASSERT_TRUE(MessagesSchema().seed(connection, &error)) << error.toStdString();
    EXPECT_EQ(Sql::statementCount() - before, 1);
    const auto line = GetNewsItem(7);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->newsItem, QStringLiteral("Valet closes at 11"));
    EXPECT_EQ(line->displayColor, 255);
    EXPECT_TRUE(line->fontBold);
}

TEST_P(WhiteboardTest, EmptyWhiteboardShowsThirtyEmptyLines)
{
    frmNewsNote window;
    window.Form_Load();
    ASSERT_EQ(window.grdNews->rowCount(), 30);
    // Column 0 carries the line number for the code's use and stays out of sight; column 1 carries
    // the text.
    EXPECT_TRUE(window.grdNews->isColumnHidden(0));
    EXPECT_EQ(window.grdNews->columnWidth(1), 480);
    // The form must create an item even for an empty line: item() gives a null pointer for a cell
    // never set, and this loop would crash on it.
    for (int row = 0; row < 30; ++row)
        EXPECT_EQ(window.grdNews->item(row, 1)->text(), QString());
}

TEST_P(WhiteboardTest, ItemsGoToTheirLinesInTheirColourAndWeight)
{
    setLine(1, QStringLiteral("Pool closed until noon"), 255, 1);
    setLine(3, QStringLiteral("Shuttle every 20 minutes"), QVariant(), QVariant());
    // A row beyond the thirty lines must be passed over quietly: no prompt appears and the other
    // lines still load.
    setLine(31, QStringLiteral("no line for this one"), QVariant(), 0);
    frmNewsNote window;
    window.Form_Load();
    EXPECT_TRUE(prompt.texts().isEmpty());
    QTableWidget* grid = window.grdNews;
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Pool closed until noon"));
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid->item(1, 1)->text(), QString());
    EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("Shuttle every 20 minutes"));
    EXPECT_EQ(grid->item(0, 1)->foreground().color(), MSFlexGrid::toQColor(255));
    EXPECT_TRUE(grid->item(0, 1)->font().bold());
    EXPECT_EQ(grid->item(2, 1)->foreground().style(), Qt::NoBrush); // the grid's own colour
    EXPECT_FALSE(grid->item(2, 1)->font().bold());
    SaveWindowShot(&window, QStringLiteral("frmNewsNote"));
}

TEST_P(WhiteboardTest, SavedLineKeepsItsTextUnderTheDataRuleWithColourAndBold)
{
    struct Case
    {
        const char* typed;
        const char* stored;
        qint32 color;
        bool bold;
    };
    // The data rule as these cases pin it: "&" becomes "and", "|" becomes "!", outer blanks go,
    // and an empty text is stored as a single blank. The apostrophe in O'Hara must come through
    // unchanged.
    const Case cases[] = {
        {"Mr O'Hara's car & driver", "Mr O'Hara's car and driver", 8388736, true},
        {"", " ", 0, false},
        {"  Bar | lounge  ", "Bar ! lounge", 16711680, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto read = GetNewsItem(4);
        ASSERT_TRUE(read);
        const auto stored = UpdateNewsBook(4, read->rowVersion, QString::fromUtf8(c.typed), c.color, c.bold);
        ASSERT_TRUE(stored);
        // The save gives back the text as stored, not as typed. The second read below checks that
        // the database holds the same.
        EXPECT_EQ(*stored, QString::fromUtf8(c.stored));
        const auto line = GetNewsItem(4);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->newsItem, QString::fromUtf8(c.stored));
        EXPECT_EQ(line->displayColor, c.color);
        EXPECT_EQ(line->fontBold, c.bold);
    }
    // A line without a row is not saved, and says so by giving nothing back.
    EXPECT_FALSE(UpdateNewsBook(44, 0, QStringLiteral("nowhere"), 0, false));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(WhiteboardTest, UsageListPutsNeverViewedFirstThenOldestAndLeavesOutBuiltInAndRestricted)
{
    addViewer("Zoe Never", QVariant());
    addViewer("Amy Blank", QStringLiteral(""));
    addViewer("Bob Recent", QStringLiteral("2024/03/04"));
    addViewer("Carl Old", QStringLiteral("2024/02/01"));
    addViewer("Ann Old", QStringLiteral("2024/02/01"));
    // These four must not be listed: one restricted, one with status "I", and two support accounts
    // whose names differ in case.
    addViewer("Rita Restricted", QVariant(), "A", true);
    addViewer("Ivan Inactive", QVariant(), "I");
    addViewer("Support Profile", QVariant());
    addViewer("TOLVANE SUPPORT", QVariant());
    const auto viewers = GetWhiteBoardViewLog(); // the seeded factory manager never viewed either
    ASSERT_TRUE(viewers);
    QStringList names;
    for (const WhiteboardViewer& viewer : *viewers)
        names << viewer.name;
    // NULL and the empty string both count as never viewed and sort together by name, so Amy
    // precedes Zoe. Next comes 2024/02/01, where Ann precedes Carl, again by name, and last
    // 2024/03/04 with Bob.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Amy Blank"), QStringLiteral("Zoe Never"), QStringLiteral("Ann Old"),
                                  QStringLiteral("Carl Old"), QStringLiteral("Bob Recent")}));
    // Index 1 is Zoe, whose NULL date and time must arrive as empty strings. Index 4 is Bob, with
    // the 12 seconds that addViewer wrote.
    EXPECT_EQ(viewers->at(1).lastViewed, QString());
    EXPECT_EQ(viewers->at(1).secondsViewed, QString());
    EXPECT_EQ(viewers->at(4).lastViewed, QStringLiteral("2024/03/04"));
    EXPECT_EQ(viewers->at(4).secondsViewed, QStringLiteral("12"));
}

// A plain TEST, since the rule works on a date passed in and needs neither database nor clock.
TEST(WhiteboardReminderRule, OnlyUsersWhoHaveNotLookedForThreeDaysAreDue)
{
    const QDate today(2024, 3, 5);
    // The cutoff lies two days before today and is itself not due: on 5 March a last look on 3
    // March passes, one on 2 March is due. An empty date counts as never looked.
    EXPECT_EQ(WhiteboardReminderCutoff(today), QStringLiteral("2024/03/03"));
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"2024/03/02", true},
        {"2023/12/31", true},
        {"2024/03/03", false},
        {"2024/03/04", false},
        {"2024/03/05", false},
    };
    for (const auto& [lastViewed, due] : cases)
        EXPECT_EQ(NeedsWhiteboardReminder(QString::fromLatin1(lastViewed), today), due) << lastViewed;
    EXPECT_EQ(WhiteboardReminderText(QString()), QStringLiteral("You have not checked the Whiteboard since .  Please "
                                                                "do so at your earliest convenience.  Thank you."));
}

TEST_P(WhiteboardTest, ReminderIsAPlainMessageDueNowWithItsText)
{
    // Zero means the message was stored; the failing call further down must return something else.
    EXPECT_EQ(InsertTheWBMessage(QStringLiteral("Ann Baker"), QStringLiteral("Cy O'Neil"), QStringLiteral("Look"), now),
              0);
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].recipient, QStringLiteral("Cy O'Neil"));
    EXPECT_EQ(stored[0].sentFrom, QStringLiteral("Ann Baker"));
    // The due time equals the creation time, which is what makes the reminder due at once.
    EXPECT_EQ(stored[0].msgDateTime, QStringLiteral("2024/03/05 14:05"));
    EXPECT_EQ(stored[0].createDateTime, QStringLiteral("2024/03/05 14:05"));
    EXPECT_EQ(stored[0].type, QString());
    EXPECT_EQ(stored[0].logbookId, 0);
    EXPECT_EQ(stored[0].text, QStringLiteral("Look"));

    prompt.allowUnexpected();
    // With the text table missing the insert must fail and name itself in one error message.
    MissingTable gone(db(), QStringLiteral("MsgText"));
    EXPECT_NE(InsertTheWBMessage(QStringLiteral("Ann Baker"), QStringLiteral("Bo"), QStringLiteral("Look"), now), 0);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("InsertTheWBMessage")));
    // Still the single row of the first call: a message whose text could not be stored must leave
    // no timer entry behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer")), 1);
}

TEST_P(WhiteboardTest, OpeningRecordsTheViewingOfRealUsersOnly)
{
    const qint32 ann = addViewer("Ann Baker", QStringLiteral("2024/01/01"));
    struct Case
    {
        const char* user;
        bool authorized;
        bool restricted;
        bool right;
        bool replaced; // the site shows the general message page instead
        bool opens;
        bool records;
    };
    // Being authorized, being restricted or holding the right is each enough to open; the first
    // case has none of them and is refused. The last two users get in, but their viewing is not
    // recorded.
    const Case cases[] = {
        {"Ann Baker", false, false, false, false, false, false},
        {"Ann Baker", false, false, true, false, true, true},
        {"Ann Baker", false, true, false, false, true, true},
        {"Ann Baker", true, false, false, true, true, true},
        {"Guest Viewer", false, false, true, false, true, false},
        {"Support Profile", true, false, false, false, true, false},
    };
    SetUrlOpener(recordOpening);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + (c.right ? " with right" : "") + (c.replaced ? " page" : ""));
        // Sets the date back for each case, so a viewing recorded by an earlier case cannot pass
        // for one recorded by this case.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET LastViewedWB = '2024/01/01'")));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET ReplaceWB = ?"), {c.replaced ? 1 : 0}));
        gConciergeName = QString::fromUtf8(c.user);
        gConciergeID = ann; // whoever logs on, only the real user's row may change
        gAuthorized = c.authorized;
        gRestricted = c.restricted;
        openedDocuments.clear();
        prompt.clear();
        // Replies are queued before the call because the prompt or modal form is answered while
        // ShowWhiteboard is still running. The replacement page shows neither, so it queues
        // nothing.
        if (!c.opens)
            prompt.answer(Prompt::Answer::Ok);
        else if (!c.replaced)
            prompt.onModal([](QObject* window) {
                EXPECT_EQ(window->objectName(), QStringLiteral("frmNewsNote"));
                return 1;
            });
        QStringList asked;
        // Notes each right asked for as "area:position" and answers with the case's own value.
        ShowWhiteboard(nullptr, [&](const QString& area, int position) {
            asked << area + QLatin1Char(':') + QString::number(position);
            return c.right;
        });
        if (!c.opens) {
            EXPECT_EQ(prompt.texts(),
                      QStringList{QStringLiteral("You are not authorized to view the Whiteboard/Message Center.")});
        } else {
            EXPECT_TRUE(prompt.texts().isEmpty());
        }
        EXPECT_EQ(prompt.modalWindows().size(), c.opens && !c.replaced ? 1 : 0);
        EXPECT_EQ(openedDocuments, c.opens && c.replaced ? QStringList{GeneralMessagePagePath()} : QStringList());
        EXPECT_EQ(lastViewedOf(ann), c.records ? QStringLiteral("2024/03/05") : QStringLiteral("2024/01/01"));
        // For an authorized or restricted user the decision is made without consulting the rights
        // callback.
        if (c.authorized || c.restricted)
            EXPECT_TRUE(asked.isEmpty());
    }
}

// TEST_P bodies run only once their suite is instantiated; the plain reminder rule test does not
// depend on this.
QUORVEL_DB_TEST_SUITE(WhiteboardTest);

} // namespace
