/*
 * Checks how a presented message is answered: a reply or forward becomes one new stored row that
 * quotes the original, and telling all others rewrites the text in the copies already stored. Each
 * test fills a PresentedMessage by hand, calls the function and reads the rows back through the
 * fixture, which also supplies the database, the clock in now and the recorded prompts. The
 * sender's name and the quoted text drive a reply; a timerId drives the rewrite.
 */
#include <messages/MessageReplies.h>
#include <messages/MessageStore.h>

#include "MessageFixture.h"

#include <gtest/gtest.h>

namespace {

class MessageRepliesTest : public MessageTest
{
protected:
    // Fills just the sender and the note. With the logbook fields left empty, the answer is
    // expected under the plain "YOUR MESSAGE" heading.
    static PresentedMessage plain(const QString& sender, const QString& note)
    {
        PresentedMessage message;
        message.sender = sender;
        message.note = note;
        return message;
    }
};

TEST_P(MessageRepliesTest, AnswersGoToOneUserAtOnceWithTheQuotedMessage)
{
    struct Case
    {
        const char* label;
        PresentedMessage message;
        QString typed;
        bool forward;
        QString recipient;
        QString text;
    };
    // A logbook reminder carries no note. The quote is put together from guest, entry type,
    // reference date and description, and the "&" in the description must come out as "and".
    PresentedMessage reminder;
    reminder.sender = QStringLiteral("Pat Lee");
    reminder.guestName = QStringLiteral("Sean O'Brien");
    reminder.entryType = QStringLiteral("Dinner");
    reminder.referDate = QStringLiteral("3/9/2024");
    reminder.description = QStringLiteral("Table for two & a cake");
    // The expected values hold the rules: the "  (2 Group)" mark is cut from the sender to get the
    // recipient, so a group message is answered to its sender alone; " Done " is trimmed, "|"
    // becomes "!", and apostrophes pass through unchanged.
    const Case cases[] = {
        {"reply to a group message", plain(QStringLiteral("Pat Lee  (2 Group)"), QStringLiteral("Bags for 1204")),
         QStringLiteral(" Done "), false, QStringLiteral("Pat Lee"),
         QStringLiteral("REPLY TO YOUR MESSAGE:\r\nDone\r\n\r\nYOUR MESSAGE:\r\nBags for 1204")},
        {"reply to the quick viewer", plain(QStringLiteral("Quick Viewer  (2 Group)"), QStringLiteral("Task")),
         QStringLiteral("5"), false, QStringLiteral("Quick Viewer"),
         QStringLiteral("REPLY TO YOUR MESSAGE:\r\n5\r\n\r\nYOUR MESSAGE:\r\nTask")},
        {"reply to a reminder", reminder, QStringLiteral("Booked"), false, QStringLiteral("Pat Lee"),
         QStringLiteral("REPLY TO YOUR LOGBOOK MESSAGE:\r\nBooked\r\n\r\nYOUR LOGBOOK MESSAGE:\r\n"
                        "Sean O'Brien - Dinner\r\n3/9/2024\r\n\r\nTable for two and a cake")},
        {"forward with apostrophes", plain(QStringLiteral("Pat Lee"), QStringLiteral("Mr O'Hara's car")),
         QStringLiteral("Can you | take it?"), true, QStringLiteral("Di O'Neil"),
         QStringLiteral("FORWARD A MESSAGE:\r\nCan you ! take it?\r\n\r\nYOUR MESSAGE:\r\nMr O'Hara's car")},
        {"forward a reminder", reminder, QStringLiteral("Yours"), true, QStringLiteral("Bo Diaz"),
         QStringLiteral("FORWARD A LOGBOOK MESSAGE:\r\nYours\r\n\r\nYOUR LOGBOOK MESSAGE:\r\n"
                        "Sean O'Brien - Dinner\r\n3/9/2024\r\n\r\nTable for two and a cake")},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the single row found below must come from this call.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM MsgTimer")));
        // A forward is told its recipient; a reply takes it from the message's sender.
        const qint32 error = c.forward ? ForwardMessage(c.message, c.typed, c.recipient, gConciergeName, now)
                                       : ReplyToMessage(c.message, c.typed, gConciergeName, now);
        EXPECT_EQ(error, 0) << c.label;
        const QList<Row> stored = rows();
        ASSERT_EQ(stored.size(), 1) << c.label;
        const Row& row = stored.first();
        EXPECT_EQ(row.recipient, c.recipient) << c.label;
        EXPECT_EQ(row.sentFrom, gConciergeName) << c.label;
        // Delivery and creation time are both now, so an answer is due at once although its type
        // stays empty rather than urgent.
        EXPECT_EQ(row.msgDateTime, QStringLiteral("2024/03/05 14:05")) << c.label;
        EXPECT_EQ(row.createDateTime, row.msgDateTime) << c.label;
        EXPECT_EQ(row.type, QString()) << c.label;
        EXPECT_EQ(row.logbookId, 0) << c.label;
        EXPECT_EQ(row.text, c.text) << c.label;
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(MessageRepliesTest, TellingAllOthersRewritesEveryCopyOfThatSendOnly)
{
    addStaff({"Ann Baker", "AB", "Bell"});
    addStaff({"Bo Diaz", "BD", "Bell"});
    addStaff({"Cy O'Hara", "CO", "Bell"});
    // Two sends by one sender in one minute stay apart by their send keys.
    const SendResult group =
        InsertTheMessage({QStringLiteral("Pat O'Lee"), QStringLiteral("*Bell"), QStringLiteral("2024/03/05 14:00"),
                          QStringLiteral("Luggage at the door"), false, 0},
                         now);
    const SendResult other =
        InsertTheMessage({QStringLiteral("Pat O'Lee"), QStringLiteral("*Bell"), QStringLiteral("2024/03/05 14:00"),
                          QStringLiteral("Another matter"), false, 0},
                         now);
    ASSERT_EQ(group.timerIds.size(), 3);
    // One copy is already delivered before the completion. It must be rewritten like the others
    // and still count as done afterwards.
    MarkMessageDelivered(group.timerIds.at(1));

    PresentedMessage message = plain(QStringLiteral("Pat O'Lee  (2 Group)"), QStringLiteral("Luggage at the door"));
    // The id of a single copy is enough for the update to find the other copies of the same send.
    message.timerId = group.timerIds.at(0);
    ASSERT_TRUE(UpdateMessage2ALL(message, gConciergeName, now));
    const QString completion = QStringLiteral("NOTE:  All Actions were completed by Ann Baker at Tuesday, March 5, "
                                              "2024\r\n+++++++++++++++++++++\r\nLuggage at the door");
    for (const qint32 id : group.timerIds)
        EXPECT_EQ(textOf(id), completion) << id;
    for (const qint32 id : other.timerIds)
        EXPECT_EQ(textOf(id), QStringLiteral("Another matter")) << id;
    EXPECT_EQ(rows(QStringLiteral("TimerID = ?"), {group.timerIds.at(1)}).value(0).logbookId, kMessageDone);

    // Rows stored without a send key are found by creation time and sender.
    const qint32 old1 =
        storeRow(QStringLiteral("Ann Baker"), QStringLiteral("2024/03/05 09:00"), QStringLiteral("Old"), 0, QString(),
                 QStringLiteral("Pat O'Lee  (2 Group)"), QStringLiteral("2024/03/05 14:05"));
    // Same creation minute and same marked sender as the first old row, which is what ties the two
    // together.
    const qint32 old2 =
        storeRow(QStringLiteral("Bo Diaz"), QStringLiteral("2024/03/05 09:00"), QStringLiteral("Old"), 0, QString(),
                 QStringLiteral("Pat O'Lee  (2 Group)"), QStringLiteral("2024/03/05 14:05"));
    message.timerId = old1;
    message.note = QStringLiteral("Old");
    ASSERT_TRUE(UpdateMessage2ALL(message, gConciergeName, now));
    EXPECT_TRUE(textOf(old2).endsWith(QStringLiteral("+\r\nOld")));
    // These rows were also created at 14:05 by the same marked sender, but they have a send key,
    // so the search by time and sender must pass them by.
    for (const qint32 id : other.timerIds)
        EXPECT_EQ(textOf(id), QStringLiteral("Another matter")) << id;
    EXPECT_TRUE(prompt.messages().isEmpty());
}

QUORVEL_DB_TEST_SUITE(MessageRepliesTest);

} // namespace
