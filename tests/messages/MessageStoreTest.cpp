/*
 * Checks how InsertTheMessage turns one send into stored rows: who receives a copy, how the text
 * is cut into pieces, and what time, type, link and send key each row gets. The tests send through
 * one helper and then read MsgTimer and MsgText back, comparing them with the returned SendResult.
 * The later tests follow a row through its state changes and make a send fail halfway, where all
 * copies must be stored or none.
 */
#include <messages/MessageStore.h>

#include "MessageFixture.h"

#include <gtest/gtest.h>

namespace {

class MessageStoreTest : public MessageTest
{
protected:
    // The requested time is days after now, so a row shows whether it took the requested time or,
    // as an urgent one does, the current minute.
    SendResult send(const QString& recipient, const QString& text, bool urgent = false, qint32 link = 0)
    {
        return InsertTheMessage({gConciergeName, recipient, QStringLiteral("2024/03/09 10:00"), text, urgent, link},
                                now);
    }
    QStringList recipients(const QList<Row>& stored)
    {
        QStringList names;
        for (const Row& row : stored)
            names << row.recipient;
        return names;
    }
};

TEST_P(MessageStoreTest, TextsComeBackFromTheirPiecesAsTyped)
{
    struct Case
    {
        QString typed;
        QString stored;
        QList<qsizetype> pieces;
    };
    // 594 apostrophes and the six characters of "O'Hara" make 600, which is cut into 255 + 255 +
    // 90. So many quotes would change the length if they were doubled on the way in.
    const QString apostrophes = QString(594, QLatin1Char('\'')) + QStringLiteral("O'Hara");
    // 255 characters still fit one piece and 256 need a second one of length 1. In the last case
    // the outer blanks go but the line break stays: 30 characters and "\r\n" give 32.
    const Case cases[] = {
        {apostrophes, apostrophes, {255, 255, 90}},
        {QString(255, QLatin1Char('x')), QString(255, QLatin1Char('x')), {255}},
        {QString(256, QLatin1Char('y')), QString(256, QLatin1Char('y')), {255, 1}},
        // The stored-text rule: blanks trimmed, "&" and "|" replaced, nothing else touched.
        {QStringLiteral("  Mr O'Hara's car & bags | now\r\n  "),
         QStringLiteral("Mr O'Hara's car and bags ! now\r\n"),
         {32}},
    };
    for (const Case& c : cases) {
        const SendResult result = send(QStringLiteral("Bo Diaz"), c.typed);
        ASSERT_EQ(result.error, 0);
        ASSERT_EQ(result.timerIds.size(), 1);
        const qint32 id = result.timerIds.first();
        EXPECT_EQ(textOf(id), c.stored);
        EXPECT_EQ(GetMessageText(id), c.stored);
        QList<qsizetype> lengths;
        QSqlQuery query = Sql::run(
            db(), QStringLiteral("SELECT Sequence, MsgText FROM MsgText WHERE TimerID = ? ORDER BY Sequence"), {id});
        while (query.next()) {
            // Pieces are numbered from 1 without gaps; the order by Sequence is what puts the text
            // together again.
            EXPECT_EQ(query.value(0).toInt(), lengths.size() + 1);
            lengths << query.value(1).toString().size();
        }
        EXPECT_EQ(lengths, c.pieces) << c.typed.left(20).toStdString();
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(MessageStoreTest, AnAllUsersSendGivesEachEligibleUserOneCopyOfOneSend)
{
    addStaff({"Ann Baker", "AB"});
    addStaff({"Bo Diaz", "BD"});
    addStaff({"Cy Restricted", "CR", "", "A", true});
    addStaff({"Di Inhibited", "DI", "", "A", false, true});
    addStaff({"Ed Gone", "EG", "", "I"});
    addStaff({"Support Profile", "SP"});
    addStaff({"tolvane support", "TS"});
    const SendResult result = send(kAllUsersRecipient, QStringLiteral("Staff meeting at four"));
    ASSERT_EQ(result.error, 0);
    const QList<Row> stored = rows();
    // The sender gets a copy too, and so does a manager this test did not add. Restricted,
    // inhibited and inactive staff and the two support profiles are left out.
    EXPECT_EQ(recipients(stored), (QStringList{QStringLiteral("Ann Baker"), QStringLiteral("Bo Diaz"),
                                               QStringLiteral("Zedodidur Manager")}));
    ASSERT_EQ(result.timerIds.size(), 3);
    for (const Row& row : stored) {
        // A send to many marks the sender's name, with two blanks before the bracket; the bare
        // name is stored for a single recipient, as the lookup further down relies on.
        EXPECT_EQ(row.sentFrom, QStringLiteral("Ann Baker  (2 Group)"));
        EXPECT_EQ(row.createDateTime, QStringLiteral("2024/03/05 14:05"));
        EXPECT_EQ(row.msgDateTime, QStringLiteral("2024/03/09 10:00"));
        // The shared key is what ties the copies of one send together.
        EXPECT_EQ(row.sendKey, stored.first().sendKey);
        EXPECT_EQ(row.text, QStringLiteral("Staff meeting at four"));
    }
    EXPECT_FALSE(stored.first().sendKey.isEmpty());

    // The next send has a key of its own.
    send(QStringLiteral("Bo Diaz"), QStringLiteral("Second"));
    EXPECT_NE(rows(QStringLiteral("SentFrom = ?"), {QStringLiteral("Ann Baker")}).first().sendKey,
              stored.first().sendKey);
}

TEST_P(MessageStoreTest, AGroupSendReachesTheActiveMembersListingTheWholeGroup)
{
    addStaff({"Bo Diaz", "BD", "Bell, Valet"});
    addStaff({"Cy Bellman", "CB", "Bellmen"});
    addStaff({"Di Front", "DF", "front desk,BELL"});
    addStaff({"Ed Gone", "EG", "Bell", "I"});
    addStaff({"Fay Restricted", "FR", "Bell", "A", true, true});
    addStaff({"Gus O'Door", "GO", "Door's Men"});
    addStaff({"Support Profile", "SP", "Bell"});
    struct Case
    {
        const char* recipient;
        QStringList expected;
    };
    // The star marks a group. Its name is compared without regard to case against whole entries of
    // the comma list, so "*Bell" finds "front desk,BELL" but not "Bellmen", and "*Bel" finds
    // nobody. Unlike a send to all users, this one reaches the restricted and inhibited Fay. An
    // empty group is no error; it just stores no rows.
    const Case cases[] = {
        {"*Bell", {QStringLiteral("Bo Diaz"), QStringLiteral("Di Front"), QStringLiteral("Fay Restricted")}},
        {"*bellmen", {QStringLiteral("Cy Bellman")}},
        {"*Door's Men", {QStringLiteral("Gus O'Door")}},
        {"*Bel", {}},
        {"*Nobody", {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM MsgTimer")));
        const SendResult result = send(QString::fromUtf8(c.recipient), QStringLiteral("Luggage at the door"));
        EXPECT_EQ(result.error, 0) << c.recipient;
        EXPECT_EQ(recipients(rows()), c.expected) << c.recipient;
        EXPECT_EQ(result.timerIds.size(), c.expected.size()) << c.recipient;
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(MessageStoreTest, LinksNumbersUrgencyAndTheStateChanges)
{
    // A reminder of an entry stores its LogID and no text; a text that is a number stays a message.
    const qint32 reminder = send(QStringLiteral("Bo Diaz"), QStringLiteral("ignored"), false, 4711).timerIds.value(0);
    const qint32 number = send(QStringLiteral("Bo Diaz"), QStringLiteral("4711")).timerIds.value(0);
    const QList<Row> stored = rows();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(0).logbookId, 4711);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgText WHERE TimerID = ?"), {reminder}), 0);
    EXPECT_EQ(stored.at(1).logbookId, 0);
    EXPECT_EQ(stored.at(1).text, QStringLiteral("4711"));

    // A blank text stores nothing and is no failure.
    const SendResult blank = send(QStringLiteral("Bo Diaz"), QStringLiteral("  \t "));
    EXPECT_EQ(blank.error, 0);
    EXPECT_TRUE(blank.timerIds.isEmpty());
    EXPECT_EQ(rows().size(), 2);

    // An urgent send is due at once; reminding it again ends its urgency.
    const SendResult urgent = send(QStringLiteral("Bo Diaz"), QStringLiteral("Fire drill"), true);
    // The requested 2024/03/09 10:00 is replaced by now, and the caller is told the time really
    // used.
    EXPECT_EQ(urgent.deliveryTime, QStringLiteral("2024/03/05 14:05"));
    const qint32 id = urgent.timerIds.value(0);
    Row row = rows(QStringLiteral("TimerID = ?"), {id}).value(0);
    EXPECT_EQ(row.type, QStringLiteral("U"));
    EXPECT_EQ(row.msgDateTime, QStringLiteral("2024/03/05 14:05"));
    ASSERT_TRUE(UpdateTheMessage(id, QStringLiteral("2024/03/06 08:30")));
    row = rows(QStringLiteral("TimerID = ?"), {id}).value(0);
    EXPECT_EQ(row.type, QString());
    EXPECT_EQ(row.msgDateTime, QStringLiteral("2024/03/06 08:30"));

    EXPECT_EQ(MarkMessageDelivered(reminder), 0);
    // The done mark takes the place of the LogID in the same column. The link 4711 is therefore
    // lost, and undoing the mark below gives 0, not 4711.
    EXPECT_EQ(rows(QStringLiteral("TimerID = ?"), {reminder}).value(0).logbookId, kMessageDone);
    EXPECT_EQ(MarkMessageUndelivered(reminder), 0);
    EXPECT_EQ(rows(QStringLiteral("TimerID = ?"), {reminder}).value(0).logbookId, 0);

    // Both the reminder and the number message match these four values; the higher id, the later
    // row, is returned. Without a match the result is 0.
    EXPECT_EQ(GetNewTimerID(QStringLiteral("2024/03/05 14:05"), QStringLiteral("2024/03/09 10:00"), gConciergeName,
                            QStringLiteral("Bo Diaz")),
              number);
    EXPECT_EQ(GetNewTimerID(QStringLiteral("2024/03/05 14:05"), QStringLiteral("2024/03/09 10:00"), gConciergeName,
                            QStringLiteral("Nobody")),
              0);
    EXPECT_EQ(number, reminder + 1);
}

TEST_P(MessageStoreTest, AFailedSendStoresNoCopyAtAll)
{
    addStaff({"Bo Diaz", "BD", "Bell"});
    addStaff({"Di Front", "DF", "Bell"});
    // The failure is expected to raise one message, so its answer has to be queued before the
    // send.
    prompt.answer(Prompt::Answer::Ok);
    {
        // MsgTimer is still there, so rows could be written before the text fails. Finding none
        // afterwards shows that the whole send was taken back. The block ends before rows are read
        // again.
        MissingTable gone(db(), QStringLiteral("MsgText"));
        const SendResult result = send(QStringLiteral("*Bell"), QStringLiteral("Luggage"));
        EXPECT_NE(result.error, 0);
        EXPECT_TRUE(result.timerIds.isEmpty());
    }
    EXPECT_EQ(rows().size(), 0);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("InsertTheMessage")));
}

QUORVEL_DB_TEST_SUITE(MessageStoreTest);

} // namespace
