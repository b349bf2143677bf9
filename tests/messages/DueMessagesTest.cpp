/*
 * Checks which stored messages the plain and the urgent check select for one person, in which
 * order, and how many are counted. Rows are stored under readable labels kept by timer id, so the
 * results of DueMessages can be compared as lists of labels.
 */
#include <messages/DueMessages.h>

#include "MessageFixture.h"

#include <gtest/gtest.h>

namespace {

class DueMessagesTest : public MessageTest
{
protected:
    // A failed read and an empty result both give an empty list here, so telling them apart takes
    // a look at the optional itself. An id without a label shows as "?".
    QStringList labels(const std::optional<QList<DueMessage>>& due)
    {
        QStringList result;
        for (const DueMessage& message : due.value_or(QList<DueMessage>()))
            result << m_labels.value(message.timerId, QStringLiteral("?"));
        return result;
    }
    void add(const char* label, const QString& recipient, const char* at, qint32 logbookId, const char* type)
    {
        m_labels.insert(
            storeRow(recipient, QString::fromLatin1(at), QStringLiteral("text"), logbookId, QString::fromLatin1(type)),
            QString::fromLatin1(label));
    }
    QMap<qint32, QString> m_labels;
};

TEST_P(DueMessagesTest, EachCheckTakesItsRowsByDeliveryTimeThenId)
{
    // Now is 2024/03/05 14:05.
    const QString ann = gConciergeName;
    add("due now", ann, "2024/03/05 14:05", 0, "");
    add("next minute", ann, "2024/03/05 14:06", 0, "");
    add("urgent in two minutes", ann, "2024/03/05 14:07", 0, "U");
    add("urgent in three minutes", ann, "2024/03/05 14:08", 0, "U");
    add("urgent, late", ann, "2024/03/05 13:00", 0, "U");
    add("done", ann, "2024/03/05 13:00", -1, "");
    add("done urgent", ann, "2024/03/05 13:00", -1, "U");
    add("reminder", ann, "2024/03/05 12:00", 42, "");
    add("someone else's", QStringLiteral("Bo Diaz"), "2024/03/05 12:00", 0, "U");
    add("yesterday", ann.toUpper(), "2024/03/04 23:59", 0, "");
    add("due now, later id", ann, "2024/03/05 14:05", 0, "");

    // The plain check takes whatever is due up to 14:05, urgent or not. It matches the recipient
    // without regard to case: yesterday's row is stored under the name in capitals.
    EXPECT_EQ(labels(DueMessages(ann, now, false)),
              (QStringList{QStringLiteral("yesterday"), QStringLiteral("reminder"), QStringLiteral("urgent, late"),
                           QStringLiteral("due now"), QStringLiteral("due now, later id")}));
    // Only urgent rows count here, and they may lie up to two minutes ahead: 14:07 is in, 14:08 is
    // out.
    EXPECT_EQ(labels(DueMessages(ann, now, true)),
              (QStringList{QStringLiteral("urgent, late"), QStringLiteral("urgent in two minutes")}));
    EXPECT_EQ(CountDueMessages(ann, now), 5);

    // Nobody logged on has no messages.
    EXPECT_TRUE(labels(DueMessages(QString(), now, true)).isEmpty());
    EXPECT_EQ(CountDueMessages(QString(), now), 0);

    // A failed count is 0; a failed read is nothing.
    MissingTable gone(db(), QStringLiteral("MsgTimer"));
    EXPECT_EQ(CountDueMessages(ann, now), 0);
    EXPECT_FALSE(DueMessages(ann, now, false));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

QUORVEL_DB_TEST_SUITE(DueMessagesTest);

} // namespace
