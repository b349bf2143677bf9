/*
 * Seeds logbook tables with plain SQL or the fixture's insert, calls the reading and single-column
 * update functions, and compares what they return with the seeded rows. Seeding usually mixes
 * wanted rows with near misses (another date, id or table), so a filter that is too wide changes a
 * count or a list. The fixture's prompt stands in for message boxes: a refusal the test expects is
 * answered in advance, and other tests check that prompt stayed empty.
 */
#include <logbook/DailyLimit.h>
#include <logbook/EntryHistory.h>
#include <logbook/RecordText.h>

#include "EntryFixture.h"

#include <startup/Globals.h>

#include <gtest/gtest.h>

namespace {

class EntryHistoryTest : public EntryFixture
{
protected:
    // The table name is joined into the statement because SQL cannot bind an identifier, while the
    // values are bound, so the apostrophe in a category needs no doubling here. A failing
    // ASSERT_TRUE leaves only this helper; the calling test runs on.
    void addEntry(const char* table, const QString& category, const QString& referDate)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO ") + QLatin1String(table) +
                                  QStringLiteral(" (LogID, EntryType, ReferDate) VALUES (?, ?, ?)"),
                              {++m_nextId, category, referDate}));
    }
    // Raised before use, so the first row gets LogID 501. Live and archived rows draw on the same
    // counter and therefore do not share an id within a test.
    int m_nextId = 500;
};

TEST_P(EntryHistoryTest, DailyLimitWarnsAtTheMaximumCountingLiveEntriesOnly)
{
    // The doubled apostrophe is SQL quoting and stores Chef's Table. DayLogs holds the daily
    // maximum: 3 here, while Bell's 0 means that no maximum applies.
    ASSERT_TRUE(Sql::exec(
        db(), QStringLiteral("INSERT INTO LogType (LogType, DayLogs) VALUES ('Chef''s Table', 3), ('Bell', 0)")));
    const QString category = QStringLiteral("Chef's Table");
    const QString day = QStringLiteral("2024/03/09");
    for (int i = 0; i < 2; ++i)
        addEntry("Logbook", category, day);
    // None of these fifteen rows may count: five are archived, five have another type and five
    // fall on the next day. Letting in just one of the groups would turn the expected 2 into 7.
    for (int i = 0; i < 5; ++i) {
        addEntry("LogbookArch", category, day);
        addEntry("Logbook", QStringLiteral("Bell"), day);
        addEntry("Logbook", category, QStringLiteral("2024/03/10"));
    }
    EXPECT_EQ(CountDailyEntries(category, QDate(2024, 3, 9)), 2);
    // Two entries against a maximum of 3 give no warning. The date is passed month first, although
    // the rows store it year first, so the function has to convert it before counting.
    EXPECT_FALSE(DailyLimitWarning(category, QStringLiteral("3/9/2024")));

    // With the third entry the count equals the maximum, and the warning starts there, not at the
    // first entry beyond it.
    addEntry("Logbook", category, day);
    const QString warning = QStringLiteral("There are a maximum of 3 entries for Chef's Table on this date.  "
                                           "We have already logged 3 entries.");
    EXPECT_EQ(DailyLimitWarning(category, QStringLiteral("3/9/2024")), warning);
    // The category matches whatever its case, and the year-first form of the date is accepted as
    // well.
    EXPECT_TRUE(DailyLimitWarning(QStringLiteral("CHEF'S TABLE"), day));
    // A fourth entry shows that the text reports the real count and does not stop at the maximum.
    // If no warning came back, value_or would supply an empty text and the check would fail
    // without reading an empty optional.
    addEntry("Logbook", category, day);
    EXPECT_TRUE(DailyLimitWarning(category, day).value_or(QString()).endsWith(QStringLiteral("logged 4 entries.")));

    // No category, no valid date, or no maximum: no count and no warning.
    EXPECT_FALSE(DailyLimitWarning(QString(), day));
    EXPECT_FALSE(DailyLimitWarning(category, QStringLiteral("3/45/2024")));
    EXPECT_FALSE(DailyLimitWarning(category, QString()));
    // Bell already has five live entries on this day, so it is the maximum of 0 that keeps the
    // warning away, not a count of zero.
    EXPECT_FALSE(DailyLimitWarning(QStringLiteral("Bell"), day));
    // The warning goes back to the caller as a value; the function shows nothing itself.
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(EntryHistoryTest, MessagesListEachRecipientOldestFirst)
{
    const QString insert = QStringLiteral("INSERT INTO MsgTimer (MsgDateTime, SentFrom, ConciergeName, CreateDateTime, "
                                          "LogbookID) VALUES (?, ?, ?, ?, ?)");
    // Three recipients share one time and are inserted out of alphabetical order, so the expected
    // Al, Mia, Zoe can only come from sorting by name within the same MsgDateTime.
    for (const char* name : {"Zoe", "Al", "Mia"})
        ASSERT_TRUE(Sql::exec(db(), insert,
                              {QStringLiteral("2024/03/06 09:00"), QStringLiteral("Ann  (2 Group)"),
                               QLatin1String(name), QStringLiteral("2024/03/05 14:00"), 42}));
    // The earliest message is inserted after the later ones, so insertion order cannot pass for
    // time order.
    ASSERT_TRUE(Sql::exec(db(), insert,
                          {QStringLiteral("2024/03/05 18:00"), QStringLiteral("Bo"), QStringLiteral("Ann"),
                           QStringLiteral("2024/03/05 14:00"), 42}));
    // Same message under LogbookID 43; it would show up as a second Ann line if the filter on the
    // id were lost.
    ASSERT_TRUE(Sql::exec(db(), insert,
                          {QStringLiteral("2024/03/05 18:00"), QStringLiteral("Bo"), QStringLiteral("Ann"),
                           QStringLiteral("2024/03/05 14:00"), 43}));

    QStringList shown;
    for (const LogbookMessageRow& row : GetTheLogbookMessages(42))
        shown << row.msgDateTime + QLatin1Char('|') + row.conciergeName + QLatin1Char('|') + row.sentFrom;
    // Time sorts first, then the recipient. The two blanks inside the sender's text must survive
    // the reading.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("2024/03/05 18:00|Ann|Bo"),
                                  QStringLiteral("2024/03/06 09:00|Al|Ann  (2 Group)"),
                                  QStringLiteral("2024/03/06 09:00|Mia|Ann  (2 Group)"),
                                  QStringLiteral("2024/03/06 09:00|Zoe|Ann  (2 Group)")}));
    EXPECT_TRUE(GetTheLogbookMessages(41).isEmpty());
}

TEST_P(EntryHistoryTest, HistoryCountSkipsRowsWithoutInitialsAndNullsListAsEmpty)
{
    const QString insert =
        QStringLiteral("INSERT INTO LogbookHistory (LogbookID, Initials, LogDateTime, Reason) VALUES (?, ?, ?, ?)");
    ASSERT_TRUE(
        Sql::exec(db(), insert, {8, QStringLiteral("AO"), QStringLiteral("2024/03/05 10:00"), QStringLiteral("a")}));
    // This row has neither initials nor reason: CountLogHistory leaves it out, yet
    // GetTheLogbookHistory still lists it, hence 1 against 2 below.
    ASSERT_TRUE(Sql::exec(db(), insert, {8, QVariant(), QStringLiteral("2024/03/06 10:00"), QVariant()}));
    EXPECT_EQ(CountLogHistory(8), 1);
    EXPECT_EQ(CountLogHistory(9), 0);
    const QList<LogbookHistoryRow> rows = GetTheLogbookHistory(8);
    // Must be an ASSERT, since at(0) and at(1) below need both rows to exist.
    ASSERT_EQ(rows.size(), 2) << "a NULL does not end the list";
    // The newest row comes first, so the row of 03/06 with its NULLs is at 0 and the one of 03/05
    // at 1. NULL reads back as empty text.
    EXPECT_EQ(rows.at(0).initials, QString());
    EXPECT_EQ(rows.at(1).reason, QStringLiteral("a"));
}

TEST_P(EntryHistoryTest, SingleColumnUpdatesKeepApostrophes)
{
    LogbookEntry entry = sampleEntry();
    const qint32 id = insert(entry);
    // UpdateBulkNotify receives only the id; the text it stores comes from this global option,
    // which must be set before the call.
    UpdateGlobalString(QStringLiteral("Guest's copy sent by the bell desk, confirmed twice over"),
                       StringOptionName(QStringLiteral("BulkPrintNotify")));
    ASSERT_TRUE(UpdateBulkNotify(id));
    ASSERT_TRUE(UpdateWebLogBookName(id, QStringLiteral("Dee O'Neil"), QStringLiteral("D'O")));
    const auto read = GetTheLogEntry(id, LogSource::Current);
    ASSERT_TRUE(read);
    // The option has 56 characters and the first 50 are kept, ending in "twic". The apostrophe
    // counts once towards the 50, so the cut applies to the plain text, not to a quoted form.
    EXPECT_EQ(read->notified, QStringLiteral("Guest's copy sent by the bell desk, confirmed twic"));
    EXPECT_EQ(read->enteredBy, QStringLiteral("Dee O'Neil"));
    EXPECT_EQ(read->initials, QStringLiteral("D'O"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(EntryHistoryTest, RecordTextListsTheRowAndHidesTheCard)
{
    LogbookEntry entry = sampleEntry(QStringLiteral("Short note"));
    const qint32 id = insert(entry, CardInput::of(QStringLiteral("4111111111111111")));
    // Makes sure there is an encrypted value to look for. An empty one would be found in any text
    // and upset the contains check below.
    ASSERT_FALSE(entry.encCC.isEmpty());

    const QString text = GetLogbookRecordText(QStringLiteral("Logbook"), QStringLiteral("LogID"), id);
    // Each column becomes one name:value line in the order of the table, after a heading built
    // from the table name and a blank line.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Logbook Entry\r\n\r\nLogID:") + QString::number(id) +
                                QStringLiteral("\r\nGuestID:G-100\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nLastName:O'Brien\r\n")));
    // The column keeps its line, but a fixed word replaces the stored value.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nEncCC:(encrypted)\r\n")));
    EXPECT_FALSE(text.contains(entry.encCC));
    EXPECT_TRUE(text.endsWith(QStringLiteral("WebDNP:\r\n")));

    // Table and column names match whatever their case, and the heading repeats the caller's
    // spelling. An id without a row gives a text saying so, not an empty string, which is kept for
    // refusals.
    EXPECT_EQ(GetLogbookRecordText(QStringLiteral("logbook"), QStringLiteral("logid"), id + 1),
              QStringLiteral("logbook Entry\r\n\r\nNo records found"));

    // Only tables and key columns that the schema knows.
    const QString refused[][2] = {{QStringLiteral("Nowhere"), QStringLiteral("LogID")},
                                  {QStringLiteral("Logbook"), QStringLiteral("Nope")},
                                  {QStringLiteral("Logbook WHERE 1=1 --"), QStringLiteral("LogID")},
                                  {QStringLiteral("Logbook"), QStringLiteral("LogID = LogID OR 1")}};
    // The last two pairs begin with a known name and go on, so the whole name has to match, not
    // just its beginning. Each refusal raises one message, whose answer is queued before the call.
    for (const auto& pair : refused) {
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_EQ(GetLogbookRecordText(pair[0], pair[1], id), QString()) << pair[0].toStdString();
    }
    // Four refusals, one message each; the ASSERT also keeps the index 0 below within range.
    ASSERT_EQ(prompt.messages().size(), 4);
    EXPECT_TRUE(prompt.texts().at(0).endsWith(QStringLiteral("Procedure: GetLogbookRecordText of Module modDatabase")));
}

QUORVEL_DB_TEST_SUITE(EntryHistoryTest);

} // namespace
