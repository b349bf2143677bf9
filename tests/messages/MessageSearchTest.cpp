/*
 * Checks the listing, naming and purging of stored messages against one small fixed set of rows.
 * Each row is known by a letter, so an expected result is a short string such as "eacbg", whose
 * order counts in the listing tests. SetUp seeds the set, and the purge test seeds it again for
 * each case because a purge changes it. The last test needs no database: it parses the logbook
 * reference back out of a list text.
 */
#include <messages/MessageSearch.h>
#include <messages/MessageStore.h>

#include "MessageFixture.h"

#include <gtest/gtest.h>

namespace {

// Seven messages: unread ones to Ann and to Cy O'Neil, one sent as part of a group send, one
// by a sender whose name only begins with "Bo Diaz", a pending logbook reminder, a read
// message, a closed reminder and an unread message without text.
class MessageSearchTest : public MessageTest
{
protected:
    // The base comes first because seeding needs its open database.
    void SetUp() override
    {
        MessageTest::SetUp();
        seed();
    }
    // Can be called again at any time: it empties both tables and the letter map before storing
    // the rows anew under their new ids.
    void seed()
    {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM MsgText")));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM MsgTimer")));
        ids.clear();
        // The rows are not stored in date order: by id the unread ones would read "abceg", by date
        // they read "eacbg", so a listing sorted by id fails.
        ids['a'] = storeRow(QStringLiteral("Ann Baker"), QStringLiteral("2024/03/04 09:00"), QStringLiteral("Hi Ann"));
        ids['b'] = storeRow(QStringLiteral("Cy O'Neil"), QStringLiteral("2024/03/05 10:00"), QStringLiteral("Team"), 0,
                            QString(), QStringLiteral("Bo Diaz  (2 Group)"));
        ids['c'] = storeRow(QStringLiteral("Ann Baker"), QStringLiteral("2024/03/05 08:00"), QStringLiteral("Other"), 0,
                            QString(), QStringLiteral("Bo Diazz"));
        ids['e'] = storeRow(QStringLiteral("Ann Baker"), QStringLiteral("2024/03/02 12:00"), QString(), 4711);
        ids['d'] = storeRow(QStringLiteral("Bo Diaz"), QStringLiteral("2024/03/01 12:00"), QStringLiteral("Done"), 0,
                            QString(), QStringLiteral("Ann Baker"));
        ids['f'] = storeRow(QStringLiteral("Cy O'Neil"), QStringLiteral("2024/03/03 07:00"), QString(), 0, QString(),
                            QStringLiteral("Di Ek"));
        ids['g'] = storeRow(QStringLiteral("Di Ek"), QStringLiteral("2024/03/06 07:00"), QString());
        // Marking as delivered is what turns a row into a read one; the rest stay unread.
        for (const char done : {'d', 'f'})
            EXPECT_EQ(MarkMessageDelivered(ids[done]), 0);
    }

    // Turns a listing into its letters in list order. An id outside the seeded set shows as "?",
    // so a stray row cannot go unnoticed.
    QString keys(const QList<ListedMessage>& messages)
    {
        QString result;
        for (const ListedMessage& message : messages)
            result += QLatin1Char(ids.key(message.timerId, '?'));
        return result;
    }

    QMap<char, qint32> ids;
};

TEST_P(MessageSearchTest, ListsTheChosenMessagesInTheChosenOrder)
{
    struct Case
    {
        bool read;
        int kind; // 0 all, 1 sent to, 2 sent by, 3 before the day
        const char* value;
        const char* sortKey;
        const char* expected;
    };
    // Rows a, e and g are stored without naming a sender and are expected under "Bo Diaz". Names
    // match regardless of case, as "ann baker" shows, and equal names are ordered by date.
    const Case cases[] = {
        {false, 0, "", "Date", "eacbg"},
        {false, 0, "", "Name", "eacbg"},
        {true, 0, "", "Date", "df"},
        {true, 0, "", "Name", "df"},
        {false, 1, "Cy O'Neil", "Date", "b"},
        {false, 1, "ann baker", "Name", "eac"},
        {true, 1, "Cy O'Neil", "Date", "f"},
        {false, 2, "Bo Diaz", "Date", "eabg"}, // the name alone and with the group mark, not "Bo Diazz"
        {false, 2, "Bo Diazz", "Date", "c"},
        {false, 3, "2024/03/05", "Date", "ea"}, // strictly before the day
        {true, 3, "2024/03/03", "Date", "d"},
    };
    for (const Case& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        const QString sortKey = QString::fromUtf8(c.sortKey);
        SCOPED_TRACE(
            QStringLiteral("read %1, kind %2, %3, %4").arg(c.read).arg(c.kind).arg(value, sortKey).toStdString());
        QList<ListedMessage> listed;
        if (c.kind == 0)
            listed = GetMessagesAll(sortKey, c.read);
        else if (c.kind == 3)
            listed = GetMessagesByDate(sortKey, c.read, value);
        else
            listed = GetMessagesBy(sortKey, c.read, c.kind, value);
        EXPECT_EQ(keys(listed), QString::fromUtf8(c.expected));
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(MessageSearchTest, ListTextsNameReferencesAndStandIns)
{
    QMap<qint32, QString> texts;
    for (const ListedMessage& message :
         GetMessagesAll(QStringLiteral("Date"), false) + GetMessagesAll(QStringLiteral("Date"), true))
        texts[message.timerId] = message.listText;
    EXPECT_EQ(texts[ids['a']], QStringLiteral("Hi Ann"));
    EXPECT_EQ(texts[ids['e']], QStringLiteral("Refers to Logbook Entry #: 4711"));
    EXPECT_EQ(texts[ids['f']], QStringLiteral("Was a Logbook Message."));
    EXPECT_EQ(texts[ids['g']], QStringLiteral("No Message Recorded."));
    const QList<ListedMessage> sentBy = GetMessagesBy(QStringLiteral("Date"), false, 2, QStringLiteral("Bo Diaz"));
    ASSERT_EQ(sentBy.size(), 4);
    // Index 2 of "eabg" is b. The listed sender keeps its group mark although the search was for
    // the bare name, and conciergeName holds the recipient.
    EXPECT_EQ(sentBy.at(2).sentFrom, QStringLiteral("Bo Diaz  (2 Group)"));
    EXPECT_EQ(sentBy.at(2).conciergeName, QStringLiteral("Cy O'Neil"));
    EXPECT_EQ(sentBy.at(2).msgDateTime, QStringLiteral("2024/03/05 10:00"));
}

TEST_P(MessageSearchTest, NamesComeFromTheChosenStateAndEachSenderOnce)
{
    EXPECT_EQ(GetMessagesNames(QStringLiteral("NameTo"), false),
              (QStringList{QStringLiteral("Ann Baker"), QStringLiteral("Cy O'Neil"), QStringLiteral("Di Ek")}));
    // Row b, sent as "Bo Diaz  (2 Group)", must fall together with the unmarked rows into one
    // name, while "Bo Diazz" stays separate.
    EXPECT_EQ(GetMessagesNames(QStringLiteral("NameBy"), false),
              (QStringList{QStringLiteral("Bo Diaz"), QStringLiteral("Bo Diazz")}));
    EXPECT_EQ(GetMessagesNames(QStringLiteral("NameTo"), true),
              (QStringList{QStringLiteral("Bo Diaz"), QStringLiteral("Cy O'Neil")}));
    EXPECT_EQ(GetMessagesNames(QStringLiteral("NameBy"), true),
              (QStringList{QStringLiteral("Ann Baker"), QStringLiteral("Di Ek")}));
}

TEST_P(MessageSearchTest, PurgesDeleteTheChosenMessagesWithTheirTexts)
{
    struct Case
    {
        const char* mode;
        const char* value;
        bool read;
        const char* left; // the messages kept, by key
    };
    // "All" removes the read rows d and f even with read false, and "InactiveStaff" removes both b
    // and f whatever their state. The other known modes keep to the given state: "Date" with
    // 2024/03/05 and false drops a and e, but not c, which falls on that day. An unknown mode
    // deletes nothing and still returns 0.
    const Case cases[] = {
        {"All", " ", false, "abceg"},           {"Date", "2024/03/05", false, "bcdfg"},
        {"Date", "2024/03/02", true, "abcefg"}, {"NameTo", "Cy O'Neil", false, "acdefg"},
        {"NameBy", "Bo Diaz", false, "cdf"},   {"InactiveStaff", "Cy O'Neil", true, "acdeg"},
        {"Everything", "", false, "abcdefg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 read %3")
                         .arg(QString::fromUtf8(c.mode), QString::fromUtf8(c.value))
                         .arg(c.read)
                         .toStdString());
        seed();
        EXPECT_EQ(DeleteMessages(QString::fromUtf8(c.mode), QString::fromUtf8(c.value), c.read), 0);
        QString left;
        for (const Row& row : rows())
            left += QLatin1Char(ids.key(row.timerId, '?'));
        // Row e was stored before d, so the letters are sorted to compare which rows are left, not
        // their order.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, QString::fromUtf8(c.left));
        // No text piece may outlive the message it belongs to.
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM MsgText WHERE TimerID NOT IN (SELECT TimerID FROM MsgTimer)")),
            0);
    }
}

TEST(LogbookReferenceTest, OnlyThePrefixFollowedByDigitsIsAReference)
{
    EXPECT_EQ(LogbookReference(QStringLiteral("Refers to Logbook Entry #: 4711")), 4711);
    // An empty number, a trailing letter, a minus sign and a prefix in other case are each
    // refused, so ordinary text is not taken for a link.
    for (const char* text : {"Refers to Logbook Entry #: ", "Refers to Logbook Entry #: 47a", "Was a Logbook Message.",
                             "Refers to Logbook Entry #: -3", "refers to logbook entry #: 12"})
        EXPECT_FALSE(LogbookReference(QString::fromUtf8(text))) << text;
}

QUORVEL_DB_TEST_SUITE(MessageSearchTest);

} // namespace
